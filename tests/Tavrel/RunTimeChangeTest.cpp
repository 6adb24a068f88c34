// After any sequence of run-time changes, a form's picture equals a fresh render of a form whose
// stored properties are the final state. The fresh form is the changed one written as a form
// file and read back; both are painted on the same headless screen and compared pixel by pixel.
//
// The seeded property test runs TAVREL_CHANGES_TRIALS random stacks (500 by default), and a
// sixteenth as many crowded ones, from seed TAVREL_CHANGES_SEED (1 by default); a failure prints
// its seed and the shortest list of its changes that still shows it.

#include "Host/FormLoader.h"
#include "Host/HeadlessRender.h"
#include "LayerFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/StdCtrls/Panel.h"
#include "Platform/Windows/Paint.h"
#include "RandomStacks.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>

using namespace LayerFixture;
using namespace RandomStacks;

namespace {

// Where and how much two pictures differ; nothing when they are the same.
std::optional<std::string> Difference(const TDibSection& Live, const TDibSection& Fresh) {
  if (Live.Width() != Fresh.Width() || Live.Height() != Fresh.Height() ||
      Live.BitCount() != Fresh.BitCount())
    return "the pictures differ in size or depth";
  const int Bytes = Live.BitCount() / 8;
  int Count = 0;
  TPoint First;
  for (Integer Y = 0; Y < Live.Height(); ++Y)
    for (Integer X = 0; X < Live.Width(); ++X)
      if (std::memcmp(Live.ScanLine(Y) + X * Bytes, Fresh.ScanLine(Y) + X * Bytes,
                      static_cast<std::size_t>(Bytes)) != 0 &&
          Count++ == 0)
        First = {X, Y};
  if (Count == 0) return std::nullopt;
  auto Colour = [&](const TDibSection& D) {
    const Byte* P = D.ScanLine(First.Y) + First.X * Bytes;
    return Format("%02X%02X%02X", P[2], P[1], P[0]);
  };
  return Format("%d pixels differ from a fresh render, the first at (%d, %d): %s, fresh %s", Count,
                First.X, First.Y, Colour(Live).c_str(), Colour(Fresh).c_str());
}

// The mouse goes away and every fade ends; then the form's picture is compared with a fresh
// render of the form as it stores itself.
std::optional<std::string> CompareWithFreshRender(TForm& Form, THeadlessBackend& Backend) {
  Backend.MouseMove(TStack::Away());
  Backend.AdvanceClock(500);
  PumpMessages();
  PaintWindowTree(Form.Handle());
  const std::unique_ptr<TDibSection> Live = Backend.Snapshot(Form.Handle());
  TMemoryStream Stored;
  WriteComponent(Stored, &Form);
  TavrelHost::TLoadedForm Fresh = TavrelHost::LoadFormBytes(Stored.Bytes());
  const std::unique_ptr<TDibSection> Picture = TavrelHost::RenderFormHeadless(*Fresh.Form, Backend);
  return Difference(*Live, *Picture);
}

// A borderless form at the screen's corner, named so that it stores itself.
std::unique_ptr<TForm> NewForm() {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetName("F");
  Form->SetBorderStyle(bsNone);
  Form->SetBounds(0, 0, 160, 120);
  return Form;
}

// A seed's stack, crowded or not.
struct TTrial {
  unsigned Seed;
  bool Crowded;
};

// The stack of Trial with Changes applied after it is shown; Log, if given, receives what each
// change did.
std::optional<std::string> RunTrial(const TTrial& Trial, const std::vector<TChange>& Changes,
                                    std::vector<std::string>* Log = nullptr) {
  THeadlessBackend Backend(GoodScreen());
  TUnitScope Unit;
  TavrelHost::RegisterFormClasses();
  std::unique_ptr<TForm> Form = NewForm();
  TStack Stack(*Form, Trial.Seed, Trial.Crowded);
  Form->Show();
  PumpMessages();
  for (const TChange& Change : Changes) {
    const std::string Done = Stack.Apply(Change, Backend);
    if (Log != nullptr) Log->push_back(Done);
  }
  std::optional<std::string> Result = CompareWithFreshRender(*Form, Backend);
  Form.reset();
  PumpMessages();
  return Result;
}

// The shortest list found by leaving out ever smaller runs of changes while the failure stays.
std::vector<TChange> Shrink(const TTrial& Trial, std::vector<TChange> Changes) {
  for (std::size_t Run = std::max<std::size_t>(Changes.size() / 2, 1); Run > 0; Run /= 2) {
    for (std::size_t At = 0; At + Run <= Changes.size();) {
      std::vector<TChange> Shorter = Changes;
      Shorter.erase(Shorter.begin() + static_cast<std::ptrdiff_t>(At),
                    Shorter.begin() + static_cast<std::ptrdiff_t>(At + Run));
      if (RunTrial(Trial, Shorter))
        Changes = std::move(Shorter);
      else
        At += Run;
    }
  }
  return Changes;
}

unsigned Setting(const char* Name, unsigned Default) {
  const char* Text = std::getenv(Name);
  if (Text == nullptr || *Text == '\0') return Default;
  char* End = nullptr;
  const unsigned long Value = std::strtoul(Text, &End, 10);
  return *End == '\0' ? static_cast<unsigned>(Value) : Default;
}

// Stacks that once failed, kept whatever range the settings choose.
const TTrial FixedTrials[] = {
    {1263, false}, // a panel's caption in the ground of a layer above it kept the form's old font
};

// Runs Trial; a failure reports its seed and the shortest list of its changes that still shows
// it.
void CheckTrial(const TTrial& Trial) {
  // The changes come from a stream of their own, so that the stack of a seed never depends on
  // them.
  TRandom Random(Trial.Seed ^ 0x9E3779B9u);
  const std::vector<TChange> Changes = RandomChanges(Random, 12);
  if (!RunTrial(Trial, Changes)) return;
  const std::vector<TChange> Shortest = Shrink(Trial, Changes);
  std::vector<std::string> Log;
  const std::optional<std::string> Problem = RunTrial(Trial, Shortest, &Log);
  std::ostringstream Report;
  Report << (Trial.Crowded ? "crowded " : "") << "seed " << Trial.Seed
         << " (rerun with TAVREL_CHANGES_SEED=" << Trial.Seed
         << " TAVREL_CHANGES_TRIALS=1): " << Problem.value_or("fails only with all changes")
         << "\nafter the " << Shortest.size() << " of " << Changes.size() << " changes:";
  for (const std::string& Step : Log)
    Report << "\n  " << Step;
  ADD_FAILURE() << Report.str();
}

// Runs Trials seeded trials from TAVREL_CHANGES_SEED, up to the first failure.
void CheckSeededTrials(bool Crowded, unsigned Trials) {
  const unsigned First = Setting("TAVREL_CHANGES_SEED", 1);
  for (unsigned Seed = First; Seed < First + Trials && !::testing::Test::HasFailure(); ++Seed)
    CheckTrial({Seed, Crowded});
}

constexpr unsigned DefaultTrials = 500;

} // namespace

TEST(RunTimeChanges, PictureEqualsAFreshRenderOfTheFinalState) {
  for (const TTrial& Trial : FixedTrials)
    CheckTrial(Trial);
  CheckSeededTrials(false, Setting("TAVREL_CHANGES_TRIALS", DefaultTrials));
}

// A hundred or so small siblings, which the windows and the layers find by place.
TEST(RunTimeChanges, CrowdedPictureEqualsAFreshRenderOfTheFinalState) {
  CheckSeededTrials(true, std::max(Setting("TAVREL_CHANGES_TRIALS", DefaultTrials) / 16, 1u));
}

namespace {

// A fault once seen, as a stack built on the scene's form and the change that showed it.
struct TScenario {
  const char* Fault;
  std::function<void(LayerTest&, std::vector<TLayer*>&)> Build;
  std::function<void(std::vector<TLayer*>&)> Change;
};

// A layer that paints through its cache and shows its ground half through.
void Veil(TLayer& L) {
  L.SetColor(clNone);
  L.SetMask(FilledChannel(Channels::cmAlphaChannel, 4, 4, 160).get());
  L.SetMaskAlign(Channels::aTile);
}

// A red layer under a veil that overlaps it by 20 x 20.
void RedUnderVeil(LayerTest& Scene, std::vector<TLayer*>& L) {
  L.push_back(Scene.Add<TLayer>(Scene.Form.get(), Bounds(10, 10, 40, 40)));
  L[0]->SetColor(clRed);
  L.push_back(Scene.Add<TLayer>(Scene.Form.get(), Bounds(30, 30, 50, 50)));
  Veil(*L[1]);
}

const TScenario Scenarios[] = {
    {"a layer hidden at run time stayed visible inside the layers above it", RedUnderVeil,
     [](std::vector<TLayer*>& L) { L[0]->SetVisible(false); }},
    {"a layer moved under another layer did not show there", RedUnderVeil,
     [](std::vector<TLayer*>& L) {
       L[0]->SetBounds(100, 80, 40, 30);
       PumpMessages();
       L[0]->SetBounds(60, 60, 40, 30);
     }},
    {"a layer sent to the back stayed over the one it went under", RedUnderVeil,
     [](std::vector<TLayer*>& L) {
       Veil(*L[0]);
       PumpMessages();
       L[1]->SendToBack();
     }},
    {"a layer brought to the front stayed under the one it came over", RedUnderVeil,
     [](std::vector<TLayer*>& L) {
       Veil(*L[0]);
       PumpMessages();
       L[0]->BringToFront();
     }},
    {"a cached layer kept the form's old colour in its ground",
     [](LayerTest& Scene, std::vector<TLayer*>& L) {
       L.push_back(Scene.Add<TLayer>(Scene.Form.get(), Bounds(10, 10, 40, 40)));
       Veil(*L[0]);
       L[0]->SetParentColor(false);
     },
     [](std::vector<TLayer*>& L) { dynamic_cast<TForm*>(L[0]->Parent())->SetColor(clBlue); }},
    {"a glyph button resized after its glyph came back at the glyph's size",
     [](LayerTest& Scene, std::vector<TLayer*>& L) {
       auto* B = Scene.Add<TButtonLayer>(Scene.Form.get(), Bounds(10, 10, 5, 5));
       B->SetGlyph(FilledChannel(Channels::cmColorChannel, 12, 12, 0).get());
       B->SetMaskAlign(Channels::aRightDown);
       L.push_back(B);
     },
     [](std::vector<TLayer*>& L) { L[0]->SetBounds(10, 10, 50, 40); }},
    {"a glyph button without a mask kept its glyph where its old alignment put it",
     [](LayerTest& Scene, std::vector<TLayer*>& L) {
       auto* B = Scene.Add<TButtonLayer>(Scene.Form.get(), Bounds(10, 10, 5, 5));
       B->SetGlyph(FilledChannel(Channels::cmColorChannel, 12, 12, 0).get());
       B->SetBounds(10, 10, 50, 40);
       L.push_back(B);
     },
     [](std::vector<TLayer*>& L) { L[0]->SetMaskAlign(Channels::aLeftUp); }},
    {"a panel's new font did not reach the layer above it that shows it",
     [](LayerTest& Scene, std::vector<TLayer*>& L) {
       auto* Panel = Scene.Add<TPanel>(Scene.Form.get(), Bounds(10, 10, 80, 40));
       Panel->SetName("P");
       Panel->SetCaption("Panel");
       // A font of its own: the form's new font changes nothing in the layer itself.
       L.push_back(Scene.Add<TLayer>(Scene.Form.get(), Bounds(0, 0, 120, 80)));
       Veil(*L[0]);
       L[0]->Font()->SetColor(clRed);
     },
     [](std::vector<TLayer*>& L) {
       TFont* Font = dynamic_cast<TForm*>(L[0]->Parent())->Font();
       Font->SetSize(16);
       Font->SetStyle({fsBold});
     }},
};

} // namespace

TEST_F(LayerTest, RunTimeChangesOnceFaultyEqualAFreshRender) {
  TavrelHost::RegisterFormClasses();
  for (const TScenario& S : Scenarios) {
    Form = NewForm();
    std::vector<TLayer*> Layers;
    S.Build(*this, Layers);
    ShowAndPaint();
    S.Change(Layers);
    EXPECT_EQ(CompareWithFreshRender(*Form, Backend), std::nullopt) << "Regression: " << S.Fault;
  }
}
