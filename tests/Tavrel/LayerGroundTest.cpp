// The clipped ground walk against the full one: seeded scenes of stacked layer controls of every
// kind (cached and direct, tinted and clear, with offsets of both signs, captions, children,
// pictures of every kind and windows of other kinds) must paint the same bytes after every change.

#include "LayerFixture.h"
#include "Platform/StdCtrls/Panel.h"
#include "RandomStacks.h"

#include <random>
#include <string>

using namespace LayerFixture;

namespace {

// A windowed control of another kind, which the ground shows through PaintTo.
class TFilledWindow : public TCustomControl {
public:
  using TCustomControl::TCustomControl;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(0x2080F0);
    Canvas()->FillRect(Rect(0, 0, ClientWidth() / 2, ClientHeight()));
  }
};

Byte BiasedByte(std::mt19937& Random) {
  static const Byte Special[4] = {0, 127, 128, 255};
  return Random() % 2 ? Special[Random() % 4] : static_cast<Byte>(Random());
}

std::unique_ptr<TChannel> RandomChannel(std::mt19937& Random, Channels::TChannelMode Mode) {
  const int W = 3 + static_cast<int>(Random() % 30), H = 3 + static_cast<int>(Random() % 30);
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    for (int X = 0; X < W; ++X)
      *C->Seek(X, Y) = BiasedByte(Random);
  for (std::size_t I = 0; I < Channels::PaletteBytes; ++I)
    C->Palette()[I] = static_cast<Byte>(Random());
  return C;
}

TColor RandomColor(std::mt19937& Random) {
  const TColor Colors[] = {clNone, clNone, clRed, clWhite, 0x40C080, 0x102030};
  return Colors[Random() % std::size(Colors)];
}

class GroundWalk : public LayerTest {
protected:
  TRect RandomBounds(std::mt19937& Random, const TControl* Parent) {
    const int W = Parent->ClientWidth(), H = Parent->ClientHeight();
    const int X = static_cast<int>(Random() % W) - 10, Y = static_cast<int>(Random() % H) - 10;
    return Bounds(X, Y, 10 + static_cast<int>(Random() % W), 10 + static_cast<int>(Random() % H));
  }

  // An image layer with one of the scene's pictures at any alignment and scale, clear or
  // coloured, sized to its picture or not.
  TImageLayer* AddImageLayer(std::mt19937& Random, TWinControl* Parent) {
    auto* L = Add<TImageLayer>(Parent, RandomBounds(Random, Parent));
    L->SetColor(RandomColor(Random));
    L->Image()->SetGraphic(Graphics[Random() % Graphics.size()].get());
    L->SetImageAlign(RandomImageAlign(Random));
    L->SetScale(static_cast<TJPEGScale>(Random() % 4));
    if (Random() % 3 == 0) L->SetAutoSize(true);
    Images.push_back(L);
    return L;
  }

  // A panel with a caption in the form's font, which the grounds above it show.
  void AddPanel(std::mt19937& Random, TWinControl* Parent) {
    auto* Panel = Add<TPanel>(Parent, RandomBounds(Random, Parent));
    Panel->SetCaption("Panel");
    Panel->SetColor(Random() % 2 ? clBtnFace : 0x40C080);
    Panels.push_back(Panel);
  }

  static Channels::TAligns RandomImageAlign(std::mt19937& Random) {
    return static_cast<Channels::TAligns>(Channels::aCenter +
                                          Random() % (Channels::aStretch - Channels::aCenter + 1));
  }

  // One change that reaches every overlay it shows in: a layer's offset, colour or bounds, a
  // panel's bounds, colour or visibility, the form's font (which the panels' captions and the
  // layers' follow), or an image layer's alignment, scale or AutoSize.
  void Change(std::mt19937& Random, const std::vector<TLayer*>& Layers) {
    TLayer* L = Layers.empty() ? nullptr : Layers[Random() % Layers.size()];
    const unsigned Kind = Random() % 10;
    TPanel* Panel = Panels.empty() ? nullptr : Panels[Random() % Panels.size()];
    TImageLayer* Image = Images.empty() ? nullptr : Images[Random() % Images.size()];
    if (L == nullptr) {
      Form->SetColor(Random() % 2 ? clWhite : clYellow);
    } else if (Kind == 0) {
      L->SetOffset(static_cast<int>(Random() % 4), static_cast<int>(Random() % 13) - 6);
    } else if (Kind == 1 && Panel != nullptr) {
      Panel->SetBoundsRect(RandomBounds(Random, Panel->Parent()));
    } else if (Kind == 2 && Panel != nullptr) {
      Panel->SetColor(Random() % 2 ? clYellow : 0x2080F0);
    } else if (Kind == 3 && Panel != nullptr) {
      Panel->SetVisible(!Panel->Visible());
    } else if (Kind == 4) {
      Form->Font()->SetSize(6 + static_cast<int>(Random() % 14));
      Form->Font()->SetColor(Random() % 2 ? clBlue : clRed);
    } else if (Kind == 5 && Image != nullptr) {
      Image->SetImageAlign(RandomImageAlign(Random));
    } else if (Kind == 6 && Image != nullptr) {
      Image->SetScale(static_cast<TJPEGScale>(Random() % 4));
    } else if (Kind == 7 && Image != nullptr) {
      Image->SetAutoSize(!Image->AutoSize());
    } else if (Kind == 8) {
      L->SetBoundsRect(RandomBounds(Random, L->Parent()));
    } else {
      L->SetColor(RandomColor(Random));
    }
  }

  // Half of them cached through a mask, the others a glyph button, a clear layer that paints
  // its ground directly or a coloured one with offsets of either sign.
  TLayer* AddLayer(std::mt19937& Random, TWinControl* Parent) {
    const unsigned Kind = Random() % 8;
    if (Kind == 0) {
      auto* Button = Add<TButtonLayer>(Parent, RandomBounds(Random, Parent));
      Button->SetGlyph(RandomChannel(Random, Channels::cmColorChannel).get());
      Button->SetPower(BiasedByte(Random));
      return Button;
    }
    TLayer* L = Add<TLayer>(Parent, RandomBounds(Random, Parent));
    if (Kind <= 4) {
      L->SetColor(RandomColor(Random));
      L->SetMaskAlign(static_cast<Channels::TAligns>(Random() % (Channels::aTile + 1)));
      L->SetMask(RandomChannel(Random, Channels::cmAlphaChannel).get());
    } else if (Kind <= 6) {
      L->SetColor(clNone);
    } else {
      // Negative offsets alone leave it opaque, its fill reaching beyond its client area.
      L->SetColor(0x40C080);
      const int Highest = Random() % 2 ? 6 : 0;
      for (int Side = 0; Side < 4; ++Side)
        L->SetOffset(Side, static_cast<int>(Random() % (7 + Highest)) - 6);
    }
    if (Random() % 4 == 0) L->SetCaption("A&b");
    return L;
  }

  // Builds the seeded scene, then paints it after each of a few seeded changes; the form's
  // pixels after every paint.
  std::vector<std::vector<Byte>> Run(unsigned Seed, TRenderPath Path) {
    std::mt19937 Random(Seed);
    Graphics = RandomStacks::RandomPictures(Random);
    Panels.clear();
    Images.clear();
    std::vector<TLayer*> Layers;
    TWinControl* Root = Form.get();
    if (Random() % 3 != 0) {
      TLayer* Container = Add<TLayer>(Form.get(), Rect(5, 5, 190, 140));
      Container->SetColor(Random() % 3 == 0 ? clNone : 0x806040);
      if (Random() % 2) Container->SetMask(RandomChannel(Random, Channels::cmAlphaChannel).get());
      Container->SetMaskAlign(Channels::aTile);
      Root = Container;
      Layers.push_back(Container);
    }
    const int Count = 4 + static_cast<int>(Random() % 8);
    for (int I = 0; I < Count; ++I) {
      const unsigned Kind = Random() % 7;
      if (Kind == 0) {
        Add<TFilledWindow>(Root, RandomBounds(Random, Root));
        continue;
      }
      if (Kind == 1) {
        AddPanel(Random, Root);
        continue;
      }
      TLayer* L = Kind == 2 ? AddImageLayer(Random, Root) : AddLayer(Random, Root);
      Layers.push_back(L);
      if (Random() % 4 == 0) Layers.push_back(AddLayer(Random, L));
    }
    ShowAndPaint(Path);
    std::vector<std::vector<Byte>> Pictures{Picture()};
    for (int Step = 0; Step < 4; ++Step) {
      Change(Random, Layers);
      Pump();
      Pictures.push_back(Picture());
    }
    return Pictures;
  }

  std::vector<Byte> Picture() const {
    const auto Shot = Backend.Snapshot(Form->Handle());
    return {Shot->Bits(), Shot->Bits() + Shot->DataSize()};
  }

  std::vector<std::unique_ptr<TGraphic>> Graphics;
  std::vector<TPanel*> Panels;
  std::vector<TImageLayer*> Images;

  void Reset() {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetColor(clWhite);
    Form->SetBounds(0, 0, 200, 150);
  }
};

TEST_F(GroundWalk, PaintsWhatTheFullWalkPaintsOnSeededScenes) {
  for (unsigned Seed = 1; Seed <= 400; ++Seed) {
    Reset();
    const auto Full = Run(Seed, TRenderPath::Reference);
    Reset();
    const auto Clipped = Run(Seed, TRenderPath::Fast);
    ASSERT_EQ(Full.size(), Clipped.size());
    for (std::size_t Step = 0; Step < Full.size(); ++Step)
      ASSERT_TRUE(Full[Step] == Clipped[Step]) << "seed " << Seed << ", after change " << Step;
  }
}

// Clear layers (Color = clNone) many deep: nested each in the one before, or stacked as
// siblings over one another, some with a shadowed caption that reads the ground it lies on and
// one with a mask, so every level shows. Each paints what lies below it from the windows under
// it; the fast path must leave the reference path's pixels, after the first paint and after the
// lowest layer changes. The reference path paints each stacked layer's ground again for every
// layer above it, in time exponential in the depth, so its stack is less deep.
struct TDeepCase {
  const char* Name;
  bool Nested;
  int Depth;
};

class DeepClearLayers : public GroundWalk, public ::testing::WithParamInterface<TDeepCase> {
protected:
  std::vector<std::vector<Byte>> Run(TRenderPath Path) {
    const int Depth = GetParam().Depth;
    TLayer* Bottom = Add<TLayer>(Form.get(), Rect(2, 2, 198, 148));
    Bottom->SetColor(0x806040);
    TWinControl* Parent = Form.get();
    for (int I = 0; I < Depth; ++I) {
      const bool Nested = GetParam().Nested;
      const int Step = Nested ? 1 : I;
      TLayer* L = Add<TLayer>(Parent, Rect(Step * 3, Step * 2, 196 - Step * 3, 146 - Step * 2));
      L->SetColor(clNone);
      if (I % 4 == 1) {
        L->SetCaption("Ab");
        L->SetCaptionFX(tfxShadow);
      }
      if (I == Depth / 2) L->SetMask(FilledChannel(Channels::cmAlphaChannel, 20, 20, 200).get());
      if (Nested) Parent = L;
    }
    ShowAndPaint(Path);
    std::vector<std::vector<Byte>> Pictures{Picture()};
    Bottom->SetColor(0x2040C0);
    Pump();
    Pictures.push_back(Picture());
    return Pictures;
  }
};

TEST_P(DeepClearLayers, PaintWhatTheFullWalkPaints) {
  Reset();
  const auto Full = Run(TRenderPath::Reference);
  Reset();
  const auto Fast = Run(TRenderPath::Fast);
  ASSERT_EQ(Full.size(), Fast.size());
  for (std::size_t Step = 0; Step < Full.size(); ++Step)
    EXPECT_TRUE(Full[Step] == Fast[Step]) << "after change " << Step;
  EXPECT_FALSE(Fast.front() == Fast.back()) << "the change shows";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeepClearLayers,
                         ::testing::Values(TDeepCase{"Nested", true, 22},
                                           TDeepCase{"Stacked", false, 12}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
