// The host's calls: a form file loads with every class known and its unanswered events listed,
// and renders headless after steps applied in order.
#include "Host/FormLoader.h"
#include "Host/HeadlessRender.h"
#include "Host/PropertyText.h"
#include "Host/SetStep.h"
#include "Platform/Core/Exceptions.h"
#include "Support/TestPaths.h"
#include "Tavrel/Tavrel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Platform;
using namespace TavrelHost;

// Copies the characters alone, without a terminating zero, as the bytes of a form file would
// arrive.
std::vector<Byte> Bytes(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

// The sizes are compared first, and && stops there if they differ, so memcmp never runs over two
// pictures of unlike dimensions.
bool SamePixels(const TDibSection& A, const TDibSection& B) {
  return A.Width() == B.Width() && A.Height() == B.Height() &&
         std::memcmp(A.Bits(), B.Bits(), A.DataSize()) == 0;
}

std::string Example(const std::string& Name) {
  return TestSupport::SourceDir() + "/examples/" + Name;
}

TEST(FormLoader, ReadsAnyRootAndListsTheEventsNothingAnswers) {
  const TLoadedForm Loaded = LoadFormBytes(Bytes(R"(object Form1: TSomeDesignersForm
  ClientHeight = 40
  ClientWidth = 60
  OnCreate = FormCreate
  OnClick = FormClick
  object Layer1: TLayer
    Width = 20
    Height = 10
    OnMouseEnter = LayerEnter
  end
end
)"));
  ASSERT_NE(Loaded.Form, nullptr);
  EXPECT_EQ(Loaded.Form->Name(), "Form1");
  EXPECT_NE(dynamic_cast<Tavrel::TLayer*>(Loaded.Form->FindComponent("Layer1")), nullptr);
  // The handlers come sorted by name, not in file order: FormCreate stands before FormClick in the
  // text. The nested layer's handler is in the same list as the form's.
  EXPECT_EQ(Loaded.UnboundEvents,
            (std::vector<std::string>{"FormClick", "FormCreate", "LayerEnter"}));
}

// An invalid value names itself and what the property takes, and in a text form its line.
TEST(FormLoader, InvalidValuesNameTheValueWhatIsAllowedAndTheLine) {
  const std::string Text = "object F: TForm\n"
                           "  object B1: TButtonLayer\n"
                           "    Left = 4\n"
                           "    GlyphActive = 300\n"
                           "  end\n"
                           "  object L1: TLayer\n"
                           "    CaptionFX = tfxGlow\n"
                           "  end\n"
                           "end\n";
  struct TCase {
    std::string Form;
    const char* Message;
  } Cases[] = {
      {Text, "Error reading F.B1.GlyphActive: 300 is not a value from 0 to 255 on line 4"},
      {Text.substr(0, Text.find("    GlyphActive")) + Text.substr(Text.find("  end")),
       "Error reading F.L1.CaptionFX: tfxGlow is not one of tfxNone, tfxShadow, tfxEmboss on line "
       "6"},
  };
  for (const TCase& C : Cases) {
    try {
      LoadFormBytes(Bytes(C.Form));
      // Reached only if no exception came. It records the failure without leaving the loop, so the
      // other case still runs.
      ADD_FAILURE() << "loaded";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST(FormLoader, RefusesWhatIsNoFormFile) {
  EXPECT_THROW(LoadFormBytes(Bytes("not a form at all")), Exception);
  EXPECT_THROW(LoadFormFile("/nonexistent/form.dfm"), Exception);
}

// A picture given where a form file belongs is named, with what it looks like.
TEST(FormLoader, APictureIsNamedAsNoFormFileWithWhatItLooksLike) {
  const struct {
    std::string File;
    const char* Looks;
  } Cases[] = {
      {Example("pictures/landscape.jpg"), "a JPEG picture"},
      {Example("pictures/emblem.emf"), "an enhanced metafile"},
      {Example("masks/soft-disc.bmp"), "a bitmap picture"},
  };
  for (const auto& Case : Cases) {
    try {
      LoadFormFile(Case.File);
      ADD_FAILURE() << Case.File << " loaded as a form";
    } catch (const Exception& E) {
      // The message opens with the path just as the caller gave it.
      EXPECT_EQ(E.Message(), Case.File + " is not a form file (it looks like " + Case.Looks + ")");
    }
  }
}

TEST(HeadlessRender, AppliesStepsInOrder) {
  const std::string Demo = TestSupport::SourceDir() + "/examples/demo.dfm";
  const TPoint OnButton{184, 284}, Away{10, 10};
  const auto AtRest = RenderFormFileHeadless(Demo);
  const auto Lit = RenderFormFileHeadless(Demo, std::nullopt, {TMouseStep{OnButton}});
  // The pointer enters the button and leaves it, then 400 ms pass, enough for eight steps of 50 ms
  // to bring the button back to rest.
  const auto Faded = RenderFormFileHeadless(
      Demo, std::nullopt, {TMouseStep{OnButton}, TMouseStep{Away}, TAfterStep{400}});
  const auto Small = RenderFormFileHeadless(Demo, TPoint{120, 90});
  // Shows that the button does light up; without this, the next check would also pass for a button
  // that never changed.
  EXPECT_FALSE(SamePixels(*AtRest, *Lit));
  EXPECT_TRUE(SamePixels(*AtRest, *Faded)) << "eight 50 ms steps end at rest";
  EXPECT_EQ(Small->Width(), 120);
  EXPECT_EQ(Small->Height(), 90);
}

} // namespace

namespace {

// L1 is given neither Left nor Top nor a colour, so the tests set what they need. The form is
// white, which keeps a coloured layer distinguishable from its background.
constexpr const char* SetForm = R"(object F: TForm
  ClientHeight = 60
  ClientWidth = 80
  Color = clWhite
  object L1: TLayer
    Width = 20
    Height = 10
  end
  object I: TImageLayer
    Left = 30
    Width = 40
    Height = 40
  end
end
)";

} // namespace

TEST(SetStep, SetsPublishedPropertiesAsATextFormWouldAtRunTime) {
  const TLoadedForm Loaded = LoadFormBytes(Bytes(SetForm));
  TForm& F = *Loaded.Form;
  auto& L1 = dynamic_cast<Tavrel::TLayer&>(*F.FindComponent("L1"));
  auto& I = dynamic_cast<Tavrel::TImageLayer&>(*F.FindComponent("I"));
  ApplySetStep(F, {"L1", "Visible", "False"});
  EXPECT_FALSE(L1.Visible());
  ApplySetStep(F, {"L1", "Color", "clBlue"});
  EXPECT_EQ(L1.Color(), clBlue);
  ApplySetStep(F, {"L1", "Left", "40"});
  EXPECT_EQ(L1.Left(), 40);
  // Quoted as in a text form, where a doubled apostrophe inside the quotes stands for one.
  ApplySetStep(F, {"L1", "Caption", "'It''s here'"});
  EXPECT_EQ(L1.Caption(), "It's here");
  ApplySetStep(F, {"L1", "MaskAlign", "aTile"});
  EXPECT_EQ(L1.MaskAlign(), Channels::aTile);
  ApplySetStep(F, {"l1", "font.color", "clRed"}); // names as the reader takes them
  EXPECT_EQ(L1.Font()->Color(), clRed);
  // A $ number has blue, green and red from high to low: here blue 33, green 66, red 99.
  ApplySetStep(F, {"F", "Color", "$00336699"});
  EXPECT_EQ(F.Color(), 0x00336699);
  // A value starting with @ names a file whose contents are loaded into the property.
  ApplySetStep(F, {"L1", "Mask", "@" + Example("masks/soft-disc.bmp")});
  EXPECT_TRUE(L1.Mask()->Active());
  EXPECT_EQ(L1.Mask()->Mode(), Channels::cmAlphaChannel);
  ApplySetStep(F, {"I", "Image", "@" + Example("pictures/landscape.jpg")});
  // The picture's class follows from the file: a JPEG arrives as a TJPEGImage.
  EXPECT_NE(dynamic_cast<TJPEGImage*>(I.Image()->Graphic()), nullptr);
}

// A string value pastes back as the inspector prints it, or is written as a text form writes it;
// a colour takes every form a colour is written in. The designer's inspector text and a set step
// give the same value.
TEST(SetStep, ValuesAreReadAlikeForSetStepsAndTheInspector) {
  const TLoadedForm Loaded = LoadFormBytes(Bytes(SetForm));
  auto& L1 = dynamic_cast<Tavrel::TLayer&>(*Loaded.Form->FindComponent("L1"));
  // A text that is a complete literal is decoded: #39 is the character with code 39, an
  // apostrophe, and 'a'#39'b' joins three pieces into a'b. Anything else is taken as it stands,
  // including the unclosed 'open and the bare It's.
  const std::pair<std::string, std::string> Strings[] = {
      {"Hello world", "Hello world"},
      {"Hello", "Hello"},
      {"42", "42"},
      {"'It''s'", "It's"},
      {"#39", "'"},
      {"'a'#39'b'", "a'b"},
      {"'Q'", "Q"},
      {"It's", "It's"},
      {"'open", "'open"},
      {"", ""},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& [Text, Expected] : Strings) {
    ApplySetStep(*Loaded.Form, {"L1", "Caption", Text});
    EXPECT_EQ(L1.Caption(), Expected) << Text;
    EXPECT_EQ(InspectorPropertyText(tkString, Text), Expected) << Text;
  }
  // # is followed by red, green, blue, but $ by blue, green, red, so #336699 becomes 0x996633. The
  // negative number and $FF00000F are the same 32 bits: -16777216 + 15 = -16777201.
  const std::pair<std::string, TColor> Colors[] = {
      {"clRed", clRed},         {"clbtnface", clBtnFace},
      {"#FF0000", clRed},       {"#336699", 0x996633},
      {"$000000FF", clRed},     {"255", clRed},
      {"-16777201", -16777201}, {"$FF00000F", static_cast<TColor>(0xFF00000F)},
  };
  for (const auto& [Text, Expected] : Colors) {
    ApplySetStep(*Loaded.Form, {"L1", "Color", Text});
    EXPECT_EQ(L1.Color(), Expected) << Text;
    // Starts from a colour that is not among the expected ones, so a conversion that leaves it
    // unset is noticed.
    TColor Inspected = clNone;
    // The inspector's side yields text, not a colour, so it is converted before the two can be
    // compared.
    ASSERT_TRUE(TextToColor(InspectorPropertyText(tkColor, Text), Inspected)) << Text;
    EXPECT_EQ(Inspected, Expected) << Text;
  }
  // Refused on both paths: too few digits, digits that are not hexadecimal, a name without its cl,
  // a $ with nothing after it, a fraction, C notation, and 2^32, one more than 32 bits can hold.
  for (const char* Bad : {"#FF00", "#GG0000", "red", "$", "1.5", "0x10", "4294967296"}) {
    EXPECT_THROW(ApplySetStep(*Loaded.Form, {"L1", "Color", Bad}), Exception) << Bad;
    EXPECT_THROW(InspectorPropertyText(tkColor, Bad), Exception) << Bad;
  }
}

TEST(SetStep, RefusesWhatItCannotSetWithAMessageNamingIt) {
  const TLoadedForm Loaded = LoadFormBytes(Bytes(SetForm));
  struct TCase {
    TSetStep Step;
    const char* Named; // what the message must name
  };
  // The cases go from unknown names to values of the wrong kind. A line break in a value must not
  // smuggle in a second property, as "1\n  Top = 2" would in a text form. L1 does exist, but a
  // layer cannot serve as a PopupMenu. A mask given as {00} is answered with a pointer to the
  // @FILE way of writing it.
  const TCase Cases[] = {
      {{"L9", "Visible", "False"}, "L9"},
      {{"L1", "Visibel", "False"}, "Visibel"},
      {{"L1", "Font.Colour", "clRed"}, "Colour"},
      {{"L1", "Left.X", "1"}, "Left"},
      {{"L1", "MaskAlign", "aStretch"}, "aStretch"},
      {{"L1", "Left", "'forty'"}, "forty"},
      {{"L1", "Color", "clNoSuchColour"}, "clNoSuchColour"},
      {{"L1", "Left", "1\n  Top = 2"}, "Left"},
      {{"L1", "Mask", "@/nonexistent/mask.bmp"}, "/nonexistent/mask.bmp"},
      {{"L1", "Mask", "@" + Example("pictures/landscape.jpg")}, "landscape.jpg"},
      {{"L1", "Mask", "{00}"}, "@FILE"},
      {{"L1", "Font", "@" + Example("masks/soft-disc.bmp")}, "file"},
      {{"L1", "Left", "@" + Example("masks/soft-disc.bmp")}, "file"},
      {{"L1", "PopupMenu", "L1"}, "PopupMenu"},
  };
  for (const TCase& Case : Cases) {
    try {
      // All cases run against one form, so a refused step must leave it usable for the next.
      ApplySetStep(*Loaded.Form, Case.Step);
      ADD_FAILURE() << Case.Step.Property << "=" << Case.Step.Value << " was accepted";
    } catch (const Exception& E) {
      EXPECT_NE(E.Message().find(Case.Named), std::string::npos) << E.Message();
      // One line, also for a value of several (its line breaks shown as \n).
      EXPECT_EQ(E.Message().find('\n'), std::string::npos) << E.Message();
    }
  }
}

TEST(HeadlessRender, SetStepsChangeTheShownFormInOrderWithTheOthers) {
  // Declared before the form, so it is destroyed after the form that was shown on it.
  THeadlessBackend Headless;
  const TLoadedForm Loaded = LoadFormBytes(Bytes(SetForm));
  // Steps of different kinds share one list and run in its order, so the blue set after the wait
  // replaces the red.
  const auto Picture = RenderFormHeadless(
      *Loaded.Form, Headless, std::nullopt,
      {TSetStep{"L1", "Color", "clRed"}, TAfterStep{10}, TSetStep{"L1", "Color", "clBlue"}});
  // Row 5, column 5 lies inside the 20 x 10 layer. At three bytes a pixel the column starts at
  // byte 15, and the bytes are stored blue, green, red, which is why they are handed to RGB in
  // reverse.
  const Byte* P = Picture->ScanLine(5) + 5 * 3;
  EXPECT_EQ(RGB(P[2], P[1], P[0]), clBlue);
}
