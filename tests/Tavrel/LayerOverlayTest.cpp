#include "LayerFixture.h"
#include "Platform/StdCtrls/Panel.h"
#include "Platform/Windows/Paint.h"

using namespace LayerFixture;

namespace {

// The bounding box of what the control's window has to repaint, empty when nothing.
TRect UpdateBox(TWinControl* C) {
  TRect R;
  if (GetUpdateRect(C->Handle(), &R, FALSE_) == FALSE_) return {};
  return R;
}

LRESULT HitTest(TControl* C, const TPoint& ClientPoint) {
  return C->Perform(WM_NCHITTEST, 0, PointToLParam(C->ClientToScreen(ClientPoint)));
}

} // namespace

class OverlayTest : public LayerTest {
protected:
  // Two transparent siblings, A below B, overlapping by 10 x 10.
  void SetUpPair() {
    A = Add<TLayer>(Form.get(), Bounds(0, 0, 40, 40));
    B = Add<TLayer>(Form.get(), Bounds(30, 30, 40, 40));
    A->SetColor(clNone);
    B->SetColor(clNone);
    ShowAndPaint();
    ASSERT_TRUE(IsRectEmpty(UpdateBox(A)));
    ASSERT_TRUE(IsRectEmpty(UpdateBox(B)));
  }
  TLayer* A = nullptr;
  TLayer* B = nullptr;
};

TEST_F(OverlayTest, ChangeBelowInvalidatesExactlyTheSharedArea) {
  SetUpPair();
  const Integer DirtyB = B->CacheDirty();
  A->NotifyOverlays(true);
  EXPECT_EQ(UpdateBox(B), Rect(0, 0, 10, 10)); // B's client coordinates
  EXPECT_GT(B->CacheDirty(), DirtyB);
  EXPECT_EQ(UpdateBox(A), Rect(0, 0, 40, 40)); // asked to redraw itself
  Pump();
  B->NotifyOverlays(true);
  EXPECT_TRUE(IsRectEmpty(UpdateBox(A))); // what lies below is never touched
}

TEST_F(OverlayTest, AnOpaqueOverlayEndsTheChain) {
  SetUpPair();
  B->SetColor(clRed);
  auto* Inner = Add<TLayer>(B, Bounds(0, 0, 20, 20));
  Inner->SetColor(clNone);
  Pump();
  ASSERT_FALSE(B->NeedParent());
  A->NotifyOverlays(false);
  EXPECT_TRUE(IsRectEmpty(UpdateBox(B)));
  EXPECT_TRUE(IsRectEmpty(UpdateBox(Inner)));
  EXPECT_TRUE(IsRectEmpty(UpdateBox(A))); // no redraw asked
}

TEST_F(OverlayTest, ChildrenThatNeedTheirParentAreInvalidatedWhole) {
  auto* Parent = Add<TLayer>(Form.get(), Bounds(0, 0, 100, 100));
  Parent->SetColor(clRed);
  auto* Child = Add<TLayer>(Parent, Bounds(10, 10, 50, 50));
  Child->SetColor(clNone);
  auto* Grandchild = Add<TLayer>(Child, Bounds(5, 5, 20, 20));
  Grandchild->SetColor(clNone);
  auto* OpaqueChild = Add<TLayer>(Parent, Bounds(70, 70, 20, 20));
  OpaqueChild->SetColor(clBlue);
  ShowAndPaint();
  Parent->NotifyOverlays(false);
  EXPECT_EQ(UpdateBox(Child), Rect(0, 0, 50, 50));
  EXPECT_EQ(UpdateBox(Grandchild), Rect(0, 0, 20, 20));
  EXPECT_TRUE(IsRectEmpty(UpdateBox(OpaqueChild)));
}

TEST_F(OverlayTest, OverlaysElsewhereAreLeftAlone) {
  SetUpPair();
  auto* Far = Add<TLayer>(Form.get(), Bounds(120, 100, 30, 30));
  Far->SetColor(clNone);
  auto* FarChild = Add<TLayer>(Far, Bounds(0, 0, 10, 10));
  FarChild->SetColor(clNone);
  Pump();
  A->NotifyOverlays(false);
  EXPECT_TRUE(IsRectEmpty(UpdateBox(Far)));
  EXPECT_TRUE(IsRectEmpty(UpdateBox(FarChild)));
}

TEST_F(OverlayTest, MovingRepaintsTheOverlaysOverTheOldPlace) {
  SetUpPair();
  A->SetBounds(100, 100, 40, 40);
  EXPECT_EQ(UpdateBox(B), Rect(0, 0, 10, 10));
  EXPECT_EQ(UpdateBox(A), Rect(0, 0, 40, 40)); // the moved control is drawn whole
}

// A layer moved under another layer shows there: the overlays over its new rectangle are told,
// not only those over its old one.
TEST_F(OverlayTest, MovingTellsTheOverlaysOfTheNewPlaceToo) {
  SetUpPair();
  A->SetBounds(100, 100, 40, 40);
  Pump();
  const Integer DirtyB = B->CacheDirty();
  A->SetBounds(50, 45, 40, 40); // under B again, elsewhere
  EXPECT_EQ(UpdateBox(B), Rect(20, 15, 40, 40));
  EXPECT_GT(B->CacheDirty(), DirtyB);
}

// A layer hidden at run time is gone from inside the layers above it, and back when shown.
TEST_F(OverlayTest, HidingAndShowingInvalidateTheOverlaysThatShowIt) {
  SetUpPair();
  const Integer DirtyB = B->CacheDirty();
  A->SetVisible(false);
  EXPECT_EQ(UpdateBox(B), Rect(0, 0, 10, 10));
  EXPECT_GT(B->CacheDirty(), DirtyB);
  Pump();
  A->SetVisible(true);
  EXPECT_EQ(UpdateBox(B), Rect(0, 0, 10, 10));
  Pump();
  // While designing the hidden control stays on show, and is not invalidated itself.
  Form->SetDesigning(true);
  A->SetVisible(false);
  EXPECT_EQ(UpdateBox(B), Rect(0, 0, 10, 10));
  EXPECT_TRUE(IsRectEmpty(UpdateBox(A)));
}

TEST_F(OverlayTest, EraseBackgroundAnswersOneAndDrawsNothing) {
  SetUpPair();
  EXPECT_EQ(A->Perform(WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(OverlayTest, HitTestThroughTheMask) {
  auto* L = Add<TLayer>(Form.get(), Bounds(10, 10, 20, 10));
  L->SetColor(clNone);
  ShowAndPaint();
  EXPECT_EQ(HitTest(L, {5, 5}), HTTRANSPARENT); // no mask: transparent everywhere
  auto Mask = MakeChannel(Channels::cmAlphaChannel, {{63, 64, 128, 192, 193}});
  L->SetMask(Mask.get());
  L->SetMaskAlign(Channels::aFrame);
  EXPECT_EQ(HitTest(L, {10, 5}), HTTRANSPARENT); // a framed mask is seen through
  L->SetMaskAlign(Channels::aCenter);
  const TRect A = Channels::AlignRect(L->ClientRect(), Mask->Size(), Channels::aCenter);
  const LRESULT Expected[] = {HTCLIENT, HTTRANSPARENT, HTTRANSPARENT, HTTRANSPARENT, HTCLIENT};
  for (int I = 0; I < 5; ++I)
    EXPECT_EQ(HitTest(L, {A.Left + I, A.Top}), Expected[I]) << "mask column " << I;
  EXPECT_EQ(HitTest(L, {A.Left - 1, A.Top}), HTTRANSPARENT); // outside the placed mask
  // An opaque colour, or the designer, gets the inherited answer everywhere.
  L->SetColor(clRed);
  EXPECT_EQ(HitTest(L, {A.Left + 1, A.Top}), HTCLIENT);
  L->SetColor(clNone);
  Form->SetDesigning(true);
  EXPECT_EQ(HitTest(L, {A.Left + 1, A.Top}), HTCLIENT);
}

TEST_F(OverlayTest, TiledMaskIsSampledWhereItRepeats) {
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 10, 4));
  L->SetColor(clNone);
  auto Mask = MakeChannel(Channels::cmAlphaChannel, {{255, 128}, {128, 0}});
  L->SetMask(Mask.get());
  L->SetMaskAlign(Channels::aTile);
  ShowAndPaint();
  EXPECT_EQ(HitTest(L, {0, 0}), HTCLIENT);
  EXPECT_EQ(HitTest(L, {1, 0}), HTTRANSPARENT);
  EXPECT_EQ(HitTest(L, {8, 2}), HTCLIENT); // (0, 0) of a later tile
  EXPECT_EQ(HitTest(L, {9, 3}), HTCLIENT); // (1, 1): value 0, far from the middle
  EXPECT_EQ(HitTest(L, {9, 2}), HTTRANSPARENT);
}

TEST_F(OverlayTest, MouseFallsThroughTransparentParts) {
  int BelowClicks = 0, AboveClicks = 0;
  auto* Below = Add<TLayer>(Form.get(), Bounds(0, 0, 50, 50));
  Below->SetColor(clRed);
  Below->OnClick = [&](TObject*) { ++BelowClicks; };
  auto* Above = Add<TLayer>(Form.get(), Bounds(0, 0, 50, 50));
  Above->SetColor(clNone);
  Above->SetMaskAlign(Channels::aLeftUp);
  auto Mask = FilledChannel(Channels::cmAlphaChannel, 10, 10, 255);
  Above->SetMask(Mask.get());
  Above->OnClick = [&](TObject*) { ++AboveClicks; };
  ShowAndPaint();
  Backend.Click(Form->ClientToScreen({5, 5}));
  EXPECT_EQ(AboveClicks, 1);
  Backend.Click(Form->ClientToScreen({30, 30}));
  EXPECT_EQ(BelowClicks, 1);
}

// A windowed control of another kind under a layer tells the layer when it changes, so the
// layer's kept copy of the ground never shows the panel where it was (a resize to Width 10 would
// leave 400 stale pixels). Each change below leaves the transparent layer over a plain panel
// showing the panel where it now is and the form everywhere else.
TEST_F(OverlayTest, APanelsChangesReachTheLayersAboveIt) {
  Form->SetColor(clBlue);
  auto* Panel = new TPanel(Form.get());
  Panel->SetBevelOuter(bvNone);
  Panel->SetCaption("");
  Panel->SetColor(clLime);
  Panel->SetBoundsRect(Bounds(10, 10, 40, 40));
  Panel->SetParent(Form.get());
  auto* Over = Add<TLayer>(Form.get(), Bounds(0, 0, 100, 80));
  Over->SetColor(clNone);
  ShowAndPaint();
  const struct {
    const char* Change;
    std::function<void()> Apply;
    TRect PanelAt;
    TColor PanelColour;
  } Steps[] = {
      {"Width := 10", [&] { Panel->SetWidth(10); }, Bounds(10, 10, 10, 40), clLime},
      {"Left := 60", [&] { Panel->SetLeft(60); }, Bounds(60, 10, 10, 40), clLime},
      {"Color := clRed", [&] { Panel->SetColor(clRed); }, Bounds(60, 10, 10, 40), clRed},
      {"Height := 5", [&] { Panel->SetHeight(5); }, Bounds(60, 10, 10, 5), clRed},
      {"Visible := False", [&] { Panel->SetVisible(false); }, TRect(), clRed},
      {"Visible := True", [&] { Panel->SetVisible(true); }, Bounds(60, 10, 10, 5), clRed},
  };
  for (const auto& Step : Steps) {
    Step.Apply();
    Pump();
    int Wrong = 0;
    for (Integer Y = 0; Y < 80; ++Y)
      for (Integer X = 0; X < 100; ++X)
        Wrong += Pixel(X, Y) != (PtInRect(Step.PanelAt, {X, Y}) ? Step.PanelColour : clBlue);
    EXPECT_EQ(Wrong, 0) << "after " << Step.Change;
  }
}

// A cached layer that remembers which part of its cache each render covered.
class TRenderRecorder : public TLayer {
public:
  using TLayer::TLayer;
  std::vector<TRect> Rendered;

protected:
  void PostPaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) override {
    Rendered.push_back(CacheRenderClip());
    TLayer::PostPaint(Canvas, Rect, ContentRect);
  }
};

// A change in place of a control that paints inside its window reaches an overlay's cache only
// where the two share the window; a move, or a control whose painting reaches farther (a clear
// one paints its parent's image directly), renders the overlay's cache whole, as the reference
// path does every time.
TEST_F(OverlayTest, AnOverlaysCacheRendersAgainOnlyWhereTheChangeReaches) {
  for (const TRenderPath Path : {TRenderPath::Fast, TRenderPath::Reference}) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 150);
    auto* Under = Add<TLayer>(Form.get(), Bounds(20, 20, 30, 30));
    Under->SetColor(clRed);
    auto* Over = Add<TRenderRecorder>(Form.get(), Bounds(10, 10, 100, 100));
    Over->SetColor(clNone);
    Over->SetMask(FilledChannel(Channels::cmAlphaChannel, 20, 20, 200).get());
    Over->SetMaskAlign(Channels::aTile);
    ShowAndPaint(Path);
    const TRect Whole = Rect(0, 0, 100, 100);
    const struct {
      const char* Change;
      std::function<void()> Apply;
      TRect Rendered; // on the fast path, in Over's client coordinates
    } Steps[] = {
        {"Color := clBlue", [&] { Under->SetColor(clBlue); }, Bounds(10, 10, 30, 30)},
        {"Caption := Ab", [&] { Under->SetCaption("Ab"); }, Bounds(10, 10, 30, 30)},
        {"Left := 40", [&] { Under->SetLeft(40); }, Whole},
        {"Color := clNone", [&] { Under->SetColor(clNone); }, Whole},
        {"Caption := Cd, clear", [&] { Under->SetCaption("Cd"); }, Whole},
    };
    const bool Fast = Path == TRenderPath::Fast;
    for (const auto& Step : Steps) {
      Over->Rendered.clear();
      Step.Apply();
      Pump();
      ASSERT_EQ(Over->Rendered.size(), 1u) << "after " << Step.Change << ", fast " << Fast;
      EXPECT_EQ(Over->Rendered.front(), Fast ? Step.Rendered : Whole)
          << "after " << Step.Change << ", fast " << Fast;
    }
  }
}
