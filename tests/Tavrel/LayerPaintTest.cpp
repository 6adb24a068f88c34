#include "LayerFixture.h"
#include "Platform/Controls/GraphicControl.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Windows/Paint.h"
#include "Support/PixelRules.h"

#include <algorithm>

using namespace LayerFixture;
using TestSupport::PixelRules::Tint;

namespace {

// A windowed control of another kind that fills itself with one colour.
class TSolidControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  TColor Fill = clBlue;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect(ClientRect());
  }
};

// A graphic control of the parent, which a layer control never shows in its ground.
class TSolidGraphic : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clLime);
    Canvas()->FillRect(ClientRect());
  }
};

// A layer that counts its renders and can be told to fail in the middle of one.
class TProbeLayer : public TLayer {
public:
  using TLayer::TLayer;
  int Renders = 0;
  bool Fail = false;

protected:
  void PrePaint(TCanvas*, const TRect&, TRect&) override {
    ++Renders;
    if (Fail) throw Exception("render failed");
  }
};

// A layer that adds to the window's painting, as a program's own layer class would.
class TCountingLayer : public TLayer {
public:
  using TLayer::TLayer;
  int WindowPaints = 0;

protected:
  void PaintWindow(HDC DC) override {
    ++WindowPaints;
    TLayer::PaintWindow(DC);
  }
};

} // namespace

TEST_F(LayerTest, ASubclassPaintsThroughTheLayersWindowPainting) {
  auto* Plain = Add<TLayer>(Form.get(), Bounds(0, 0, 40, 30));
  auto* Counting = Add<TCountingLayer>(Form.get(), Bounds(50, 0, 40, 30));
  for (TLayer* L : {Plain, static_cast<TLayer*>(Counting)}) {
    L->SetColor(clRed);
    L->SetCaption("Ab");
  }
  ShowAndPaint();
  EXPECT_GT(Counting->WindowPaints, 0);
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X)
      ASSERT_EQ(Pixel(X + 50, Y), Pixel(X, Y)) << X << "," << Y;
}

TEST_F(LayerTest, TransparentLayerShowsExactlyItsGround) {
  auto* Below = Add<TSolidControl>(Form.get(), Bounds(0, 0, 30, 30));
  auto* BelowLayer = Add<TLayer>(Form.get(), Bounds(30, 0, 30, 30));
  BelowLayer->SetColor(clRed);
  auto* Graphic = Add<TSolidGraphic>(Form.get(), Bounds(60, 0, 30, 30));
  (void)Graphic;
  auto* Hidden = Add<TSolidControl>(Form.get(), Bounds(90, 0, 30, 30));
  Hidden->SetVisible(false);
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 150, 30));
  L->SetColor(clNone);
  ShowAndPaint();
  (void)Below;
  EXPECT_EQ(Pixel(10, 10), clBlue);   // the windowed sibling below
  EXPECT_EQ(Pixel(40, 10), clRed);    // the layer sibling below
  EXPECT_EQ(Pixel(70, 10), clWhite);  // a graphic control does not show through
  EXPECT_EQ(Pixel(100, 10), clWhite); // nor does an invisible sibling
  EXPECT_EQ(Pixel(140, 10), clWhite); // the parent's brush
}

TEST_F(LayerTest, OpaqueColourCoversTheGroundExceptPositiveOffsets) {
  Form->SetColor(clYellow);
  auto* Plain = Add<TLayer>(Form.get(), Bounds(0, 0, 40, 40));
  Plain->SetColor(clRed);
  auto* Inset = Add<TLayer>(Form.get(), Bounds(50, 0, 40, 40));
  Inset->SetColor(clRed);
  for (int I = 0; I < 4; ++I)
    Inset->SetOffset(I, 5);
  auto* Outset = Add<TLayer>(Form.get(), Bounds(100, 0, 40, 40));
  Outset->SetColor(clRed);
  Outset->SetOffset(0, -5); // a negative offset leaves no margin
  ShowAndPaint();
  EXPECT_FALSE(Plain->NeedParent());
  EXPECT_FALSE(Outset->NeedParent());
  EXPECT_TRUE(Inset->NeedParent());
  EXPECT_EQ(Pixel(0, 0), clRed);
  EXPECT_EQ(Pixel(39, 39), clRed);
  EXPECT_EQ(Pixel(54, 20), clYellow); // the 5-pixel margin shows the ground
  EXPECT_EQ(Pixel(55, 20), clRed);
  EXPECT_EQ(Pixel(84, 20), clRed);
  EXPECT_EQ(Pixel(85, 20), clYellow);
  EXPECT_EQ(Pixel(100, 0), clRed);
}

TEST_F(LayerTest, ChildLayerShowsItsParentLayersImage) {
  auto* Parent = Add<TLayer>(Form.get(), Bounds(10, 10, 100, 60));
  Parent->SetColor(clNavy);
  auto* Child = Add<TLayer>(Parent, Bounds(5, 5, 40, 20));
  Child->SetColor(clNone);
  Child->SetCaption("");
  ShowAndPaint();
  EXPECT_EQ(Pixel(20, 20), clNavy);
}

TEST_F(LayerTest, CaptionEffectsDrawShadowAndHighlight) {
  auto Count = [&](TColor Colour) {
    int N = 0;
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 60; ++X)
        N += Pixel(X, Y) == Colour;
    return N;
  };
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 60, 40));
  L->SetColor(clGray);
  L->Font()->SetHeight(-24);
  L->Font()->SetColor(clRed);
  L->SetCaption("H");
  ShowAndPaint();
  EXPECT_GT(Count(clRed), 0);
  EXPECT_EQ(Count(clBlack), 0);
  L->SetCaptionFX(tfxShadow);
  Pump();
  EXPECT_GT(Count(clBlack), 0);
  EXPECT_EQ(Count(clWhite), 0);
  L->SetCaptionFX(tfxEmboss);
  Pump();
  EXPECT_GT(Count(clBlack), 0);
  EXPECT_GT(Count(clWhite), 0);
  EXPECT_GT(Count(clRed), 0); // the text in its colour stays on top
}

TEST_F(LayerTest, CachedLayerRendersOnlyWhenDirtyOrResized) {
  auto* L = Add<TProbeLayer>(Form.get(), Bounds(0, 0, 40, 40));
  auto M = FilledChannel(Channels::cmAlphaChannel, 8, 8, 128);
  L->SetMask(M.get());
  ShowAndPaint();
  ASSERT_TRUE(L->NeedCache());
  const int AfterShow = L->Renders;
  EXPECT_GE(AfterShow, 1);
  EXPECT_EQ(L->CacheDirty(), 0);
  // A paint with a clean cache only copies it.
  InvalidateRect(L->Handle(), nullptr, FALSE_);
  Pump();
  EXPECT_EQ(L->Renders, AfterShow);
  // A new size re-creates the surface: one full render, whatever the counter said.
  L->SetBounds(0, 0, 50, 40);
  Pump();
  EXPECT_EQ(L->Renders, AfterShow + 1);
  EXPECT_EQ(L->Cache()->Size(), (TPoint{50, 40}));
}

TEST_F(LayerTest, PaintToRectRestoresTheOriginAndSkipsMisses) {
  auto* L = Add<TProbeLayer>(Form.get(), Bounds(20, 20, 40, 40));
  L->SetColor(clRed);
  ShowAndPaint();
  TRGBChannel Target;
  Target.SetSize({100, 100});
  Target.SetActive(true);
  TCanvas* Canvas = Target.Canvas();
  SetWindowOrgEx(Canvas->Handle(), 3, 4, nullptr);
  const int Before = L->Renders;
  // A rectangle that misses the control touches nothing.
  L->PaintToRect(Canvas, Rect(0, 0, 10, 10), {20, 20}, true);
  EXPECT_EQ(L->Renders, Before);
  L->Fail = true;
  EXPECT_THROW(L->PaintToRect(Canvas, Rect(0, 0, 100, 100), {20, 20}, true), Exception);
  TPoint Org;
  GetWindowOrgEx(Canvas->Handle(), Org);
  EXPECT_EQ(Org, (TPoint{3, 4}));
  // A failed render leaves the cache dirty for the next attempt.
  L->Fail = false;
  L->PaintToRect(Canvas, Rect(0, 0, 100, 100), {20, 20}, true);
  GetWindowOrgEx(Canvas->Handle(), Org);
  EXPECT_EQ(Org, (TPoint{3, 4}));
}

TEST_F(LayerTest, UpdateCachesVisitsInvisibleChildren) {
  auto* Parent = Add<TLayer>(Form.get(), Bounds(0, 0, 80, 80));
  auto* Child = Add<TProbeLayer>(Parent, Bounds(0, 0, 20, 20));
  auto M = FilledChannel(Channels::cmAlphaChannel, 4, 4, 200);
  Child->SetMask(M.get());
  ShowAndPaint();
  Child->SetVisible(false);
  // While designing, a change of a hidden control still marks its cache.
  Form->SetDesigning(true);
  auto Other = FilledChannel(Channels::cmAlphaChannel, 4, 4, 10);
  Child->SetMask(Other.get());
  ASSERT_GT(Child->CacheDirty(), 0);
  Pump();
  const int Before = Child->Renders; // a hidden control is not painted
  Parent->UpdateCaches();
  EXPECT_EQ(Child->Renders, Before + 1);
  EXPECT_EQ(Child->CacheDirty(), 0);
}

TEST_F(LayerTest, TintedCentredMaskBlendsTheColourIntoTheGround) {
  Form->SetColor(clGray);
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 20, 10));
  L->SetColor(clRed);
  L->SetMaskAlign(Channels::aCenter);
  auto Mask = MakeChannel(Channels::cmAlphaChannel, {{0, 64, 128, 255}, {255, 200, 100, 1}});
  L->SetMask(Mask.get());
  ShowAndPaint();
  // The 4 x 2 mask lies at the centre of the 20 x 10 layer, from (8, 4); each of its pixels mixes
  // red (255, 0, 0) into the grey ground (128, 128, 128) by the tint rule, and the rest of the
  // layer is its red fill.
  const TRect Placed = Bounds(8, 4, 4, 2);
  for (int Y = 0; Y < 10; ++Y)
    for (int X = 0; X < 20; ++X) {
      TColor Want = clRed;
      if (PtInRect(Placed, {X, Y})) {
        const Byte M = *Mask->Seek(X - Placed.Left, Y - Placed.Top + 1);
        const Byte Red = Tint(255, 128, M, 255), Other = Tint(0, 128, M, 255);
        Want = RGB(Red, Other, Other);
      }
      ASSERT_EQ(Pixel(X, Y), Want) << X << "," << Y;
    }
}

TEST_F(LayerTest, WhiteAlphaMaskOnANoneLayerDarkensAndLightens) {
  Form->SetColor(RGB(100, 100, 100));
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 3, 1));
  L->SetColor(clNone);
  L->SetMaskAlign(Channels::aLeftUp);
  auto Mask = MakeChannel(Channels::cmAlphaChannel, {{0, 127, 255}});
  L->SetMask(Mask.get());
  ShowAndPaint();
  EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(1, 0), RGB(100, 100, 100));
  EXPECT_EQ(Pixel(2, 0), RGB(253, 253, 253)); // 100 + (155 * 127 >> 7)
}

TEST_F(LayerTest, TopCaptionsBreakLinesAndOthersDrawOneCentredLine) {
  // The rows where the caption's colour appears, top and bottom.
  auto InkRows = [&](int W, int H) {
    int Top = H, Bottom = -1;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        if (Pixel(X, Y) == clRed) {
          Top = std::min(Top, Y);
          Bottom = std::max(Bottom, Y);
        }
    return std::pair{Top, Bottom};
  };
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 120, 100));
  L->SetColor(clWhite);
  L->Font()->SetHeight(-16);
  L->Font()->SetColor(clRed);
  L->SetCaption("Top\r\nBottom");
  L->SetCaptionAlign(Channels::aUp);
  ShowAndPaint();
  const auto [UpTop, UpBottom] = InkRows(120, 100);
  EXPECT_LT(UpTop, 8);                 // at the top
  EXPECT_GT(UpBottom - UpTop, 16 + 8); // more than one line of ink
  L->SetCaptionAlign(Channels::aCenter);
  Pump();
  const auto [MidTop, MidBottom] = InkRows(120, 100);
  EXPECT_LT(MidBottom - MidTop, 20);            // one line
  EXPECT_NEAR((MidTop + MidBottom) / 2, 50, 6); // centred vertically
}

// A masked layer repainted only because what lies below it changed composes its image straight
// onto the form and lets its cache go; one that changes by itself renders its cache again, which
// the paints that follow copy. Both show the reference path's pixels.
TEST_F(LayerTest, ALayerOverAChangedGroundComposesInPlaceAndLetsItsCacheGo) {
  struct TOutcome {
    std::vector<Byte> AfterGround, AfterOwn;
    bool CachedAfterGround = false, CachedAfterOwn = false;
  };
  auto Run = [&](TRenderPath Path) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 60, 40);
    auto* Below = Add<TLayer>(Form.get(), Bounds(0, 0, 60, 40));
    Below->SetColor(clRed);
    auto* Over = Add<TLayer>(Form.get(), Bounds(10, 5, 41, 29));
    Over->SetColor(clNone);
    Over->SetMask(FilledChannel(Channels::cmAlphaChannel, 9, 7, 40).get());
    Over->SetMaskAlign(Channels::aCenter);
    ShowAndPaint(Path);
    TOutcome Outcome;
    auto Pixels = [this] {
      const auto Shot = Backend.Snapshot(Form->Handle());
      return std::vector<Byte>(Shot->Bits(), Shot->Bits() + Shot->DataSize());
    };
    Below->SetColor(clBlue);
    Pump();
    Outcome.AfterGround = Pixels();
    Outcome.CachedAfterGround = Over->Cache()->Active();
    Over->SetColor(clYellow);
    Pump();
    Outcome.AfterOwn = Pixels();
    Outcome.CachedAfterOwn = Over->Cache()->Active();
    return Outcome;
  };
  const TOutcome Fast = Run(TRenderPath::Fast), Reference = Run(TRenderPath::Reference);
  EXPECT_FALSE(Fast.CachedAfterGround);
  EXPECT_TRUE(Reference.CachedAfterGround);
  EXPECT_TRUE(Fast.CachedAfterOwn);
  EXPECT_EQ(Fast.AfterGround, Reference.AfterGround);
  EXPECT_EQ(Fast.AfterOwn, Reference.AfterOwn);
}
