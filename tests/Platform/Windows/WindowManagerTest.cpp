#include "Platform/Gdi/Regions/RegionRects.h"
#include "WindowFixture.h"

#include <algorithm>
#include <random>
#include <string>

namespace WindowTests {

namespace {

// Root 100 x 100 white; A (10,10)-(60,60) red; B (40,40)-(90,90) blue above A; C inside A at
// (5,5)-(20,20) green.
class Stack : public WindowFixture {
protected:
  HWND Root, A, B, C;
  void SetUp() override {
    Root = Make("Root", nullptr, {0, 0, 100, 100}, clWhite);
    A = Make("A", Root, {10, 10, 60, 60}, clRed);
    B = Make("B", Root, {40, 40, 90, 90}, clBlue);
    // In root coordinates C covers (15,15)-(30,30), clear of B.
    C = Make("C", A, {5, 5, 20, 20}, clLime);
    PaintWindowTree(Root);
    Log.clear();
  }
};

} // namespace

TEST_F(Stack, EachWindowShowsOnlyWhereNothingLiesAboveIt) {
  struct {
    TPoint P;
    TColor Expected;
  } Cases[] = {{{5, 5}, clWhite}, {{12, 12}, clRed},   {{50, 50}, clBlue}, {{20, 20}, clLime},
               {{58, 30}, clRed}, {{95, 95}, clWhite}, {{45, 45}, clBlue}, {{30, 55}, clRed}};
  // This C is the loop's case and hides the window handle of the same name.
  for (const auto& C : Cases)
    EXPECT_EQ(PixelAt(Root, C.P.X, C.P.Y), C.Expected) << C.P.X << "," << C.P.Y;
}

TEST_F(Stack, VisibleRegionLeavesOutChildrenAndSiblingsAbove) {
  const TRegion VisibleA = GetVisibleRegion(A);
  EXPECT_FALSE(VisibleA.Contains(10, 10)); // C, A's child
  EXPECT_FALSE(VisibleA.Contains(35, 35)); // B, above A
  EXPECT_TRUE(VisibleA.Contains(2, 2));
  TRegion Expected(TRect{0, 0, 50, 50});
  Expected.Subtract({5, 5, 20, 20});
  // B in A's client coordinates: its corner (40,40) less A's origin (10,10) is (30,30), cut off at
  // A's edge of 50.
  Expected.Subtract({30, 30, 50, 50});
  EXPECT_EQ(VisibleA, Expected);
  // C lies inside A, where B does not reach: all of it is visible.
  EXPECT_EQ(GetVisibleRegion(C), TRegion(TRect{0, 0, 15, 15}));
}

TEST_F(Stack, RepaintingALowerWindowDoesNotDrawOverTheOnesAbove) {
  Colors[A] = clYellow;
  // The handler fills the whole client area, so it is the clipping to A's visible region that
  // keeps B and C intact.
  InvalidateRect(A, nullptr, FALSE_);
  PaintWindowTree(Root);
  EXPECT_EQ(Sequence(WM_PAINT), std::vector<std::string>{"A"});
  EXPECT_EQ(PixelAt(Root, 12, 12), clYellow);
  EXPECT_EQ(PixelAt(Root, 45, 45), clBlue);
  EXPECT_EQ(PixelAt(Root, 20, 20), clLime);
}

TEST_F(Stack, PaintCoversExactlyTheUpdateRegion) {
  Colors[A] = clYellow;
  const TRect Part{0, 0, 10, 10};
  InvalidateRect(A, &Part, FALSE_);
  TRect Pending;
  EXPECT_TRUE(GetUpdateRect(A, &Pending, FALSE_));
  EXPECT_EQ(Pending, Part);
  PaintWindowTree(Root);
  ASSERT_EQ(Sequence(WM_PAINT).size(), 1u);
  EXPECT_EQ(Log.back().PaintRect, Part);
  EXPECT_EQ(PixelAt(Root, 12, 12), clYellow); // inside the update region
  EXPECT_EQ(PixelAt(Root, 12, 40), clRed);    // painted over, but clipped away
  EXPECT_FALSE(GetUpdateRect(A, &Pending, FALSE_));
}

TEST_F(Stack, EraseComesBeforePaintOnlyWhenAsked) {
  InvalidateRect(B, nullptr, FALSE_);
  PaintWindowTree(Root);
  EXPECT_TRUE(Sequence(WM_ERASEBKGND).empty());
  Log.clear();
  InvalidateRect(B, nullptr, TRUE_);
  PaintWindowTree(Root);
  // The log records handlers as they finish: the erase, sent from BeginPaint, ends first.
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_EQ(Log[0].Msg, WM_ERASEBKGND);
  EXPECT_EQ(Log[1].Msg, WM_PAINT);
}

TEST_F(Stack, MovingWithCopiedBitsRepaintsOnlyWhatWasHidden) {
  // B moves 10 to the left; it was wholly visible, so all its old pixels are copied and nothing
  // of it needs painting. The strip it leaves on the right is the root's again.
  SetWindowPos(B, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PaintWindowTree(Root);
  EXPECT_TRUE(PaintsOf("B").empty());
  // B's right edge goes from 90 to 80. A ends at 60, so the freed strip falls to the root alone.
  EXPECT_EQ(PaintsOf("Root"), std::vector<TRect>{(TRect{80, 40, 90, 90})});
  EXPECT_EQ(PixelAt(Root, 32, 50), clBlue);
  EXPECT_EQ(PixelAt(Root, 85, 85), clWhite); // uncovered: the root repainted it
  EXPECT_EQ(PixelAt(Root, 75, 45), clBlue);
}

TEST_F(Stack, NoCopyBitsRepaintsTheWholeWindow) {
  SetWindowPos(B, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS);
  PaintWindowTree(Root);
  // In B's client coordinates: all 50 x 50 pixels, including those a copy would have saved.
  EXPECT_EQ(PaintsOf("B"), std::vector<TRect>{(TRect{0, 0, 50, 50})});
}

TEST_F(Stack, NoRedrawInvalidatesNothing) {
  SetWindowPos(B, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
  PaintWindowTree(Root);
  EXPECT_TRUE(Sequence(WM_PAINT).empty());
  EXPECT_EQ(PixelAt(Root, 85, 85), clBlue); // stale pixels stay where B was
}

TEST_F(Stack, TheChangingHandlerDecidesTheFlags) {
  // As a control that must be drawn anew does: the caller asked for no redraw.
  Extra = [&](HWND H, TMessage& M) {
    if (H == B && M.Msg == WM_WINDOWPOSCHANGING) {
      auto* Pos = reinterpret_cast<WINDOWPOS*>(M.LParam);
      // Written into the structure that SetWindowPos goes by after the message. Clearing
      // SWP_NOREDRAW brings back the root's repaint of the freed strip; SWP_NOCOPYBITS makes B
      // paint in full instead of being copied.
      Pos->flags = (Pos->flags | SWP_NOCOPYBITS) & ~SWP_NOREDRAW;
    }
  };
  SetWindowPos(B, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
  PaintWindowTree(Root);
  EXPECT_EQ(PaintsOf("B"), std::vector<TRect>{(TRect{0, 0, 50, 50})});
  EXPECT_EQ(PixelAt(Root, 85, 85), clWhite);
}

TEST_F(Stack, TheHandlerCanMoveTheWindowElsewhere) {
  Extra = [&](HWND H, TMessage& M) {
    if (H == B && M.Msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(M.LParam)->x = 0;
  };
  SetWindowPos(B, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  TRect R;
  GetWindowRect(B, R);
  EXPECT_EQ(R, (TRect{0, 40, 50, 90}));
}

TEST_F(Stack, HidingUncoversWhatLiesBelow) {
  ShowWindow(B, SW_HIDE);
  PaintWindowTree(Root);
  EXPECT_EQ(PixelAt(Root, 50, 50), clRed);
  EXPECT_EQ(PixelAt(Root, 80, 80), clWhite);
  EXPECT_FALSE(IsWindowVisible(B));
}

TEST_F(Stack, HidingOrDestroyingALowerWindowLeavesTheOnesAboveAlone) {
  // Only the part of the old rectangle that nothing covers is uncovered: B's part of it stays.
  ShowWindow(A, SW_HIDE);
  PaintWindowTree(Root);
  EXPECT_TRUE(PaintsOf("B").empty());
  // The reported rectangle is a bounding box: B's corner (40,40)-(60,60) lies inside it although
  // nothing was uncovered there.
  EXPECT_EQ(PaintsOf("Root"), std::vector<TRect>{(TRect{10, 10, 60, 60})});
  ShowWindow(A, SW_SHOW);
  PaintWindowTree(Root);
  // Drops the paints from hiding and showing, so the next check on B concerns the destruction
  // alone.
  Log.clear();
  DestroyWindow(A);
  Windows.erase(std::find(Windows.begin(), Windows.end(), A));
  // C is destroyed along with its parent A, so its handle must leave the list too.
  Windows.erase(std::find(Windows.begin(), Windows.end(), C));
  PaintWindowTree(Root);
  EXPECT_TRUE(PaintsOf("B").empty());
  EXPECT_EQ(PixelAt(Root, 20, 20), clWhite);
}

TEST_F(Stack, RestackingBringsALowerWindowOnTop) {
  SetWindowPos(A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  PaintWindowTree(Root);
  EXPECT_EQ(PixelAt(Root, 50, 50), clRed);
  // The list runs from bottom to top.
  EXPECT_EQ(GetChildWindows(Root), (std::vector<HWND>{B, A}));
}

TEST_F(Stack, CoordinatesAcrossTheTree) {
  TPoint P{1, 2};
  ClientToScreen(C, P);
  // C's origin is A's (10,10) plus (5,5), so (1,2) becomes (16,17). Taking away B's (40,40) then
  // gives negative values: the point is left of and above B.
  EXPECT_EQ(P, (TPoint{16, 17}));
  ScreenToClient(B, P);
  EXPECT_EQ(P, (TPoint{-24, -23}));
  TRect R;
  GetWindowRect(C, R);
  EXPECT_EQ(R, (TRect{15, 15, 30, 30}));
}

TEST_F(Stack, DestroyingAWindowUncoversItAndRefusesItsHandle) {
  DestroyWindow(B);
  Windows.erase(std::find(Windows.begin(), Windows.end(), B));
  EXPECT_FALSE(IsWindow(B));
  EXPECT_FALSE(InvalidateRect(B, nullptr, TRUE_));
  PaintWindowTree(Root);
  EXPECT_EQ(PixelAt(Root, 50, 50), clRed);
  EXPECT_EQ(PixelAt(Root, 80, 80), clWhite);
}

TEST_F(WindowFixture, AMessageForAWindowDestroyedMeanwhileIsDropped) {
  HWND Root = Make("Root", nullptr, {0, 0, 10, 10}, clWhite);
  HWND Doomed = Make("Doomed", Root, {0, 0, 5, 5}, clRed);
  // Posted, not sent: the message waits in the queue until PumpMessages, by which time its window
  // is gone.
  PostMessage(Doomed, WM_USER, 0, 0);
  DestroyWindow(Doomed);
  // Doomed was the last window made, so it is the last entry.
  Windows.pop_back();
  Log.clear();
  PumpMessages();
  EXPECT_TRUE(Sequence(WM_USER).empty());
}

TEST_F(WindowFixture, AHandlerMayDestroyItsOwnWindow) {
  HWND Root = Make("Root", nullptr, {0, 0, 10, 10}, clWhite);
  HWND Doomed = Make("Doomed", Root, {0, 0, 5, 5}, clRed);
  Windows.pop_back();
  Extra = [&](HWND H, TMessage& M) {
    // DestroyWindow returns into the handler of the window just destroyed, which still goes on to
    // write its log entry. The WM_USER test keeps messages sent during the destruction from
    // destroying it again.
    if (H == Doomed && M.Msg == WM_USER) DestroyWindow(H);
  };
  SendMessage(Doomed, WM_USER, 0, 0);
  EXPECT_FALSE(IsWindow(Doomed));
}

TEST_F(WindowFixture, AResizedTopLevelWindowGetsANewSurfaceAndRepaints) {
  HWND Root = Make("Root", nullptr, {0, 0, 10, 10}, clRed);
  PaintWindowTree(Root);
  SetWindowPos(Root, nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER);
  PaintWindowTree(Root);
  const auto Shot = Headless.Snapshot(Root);
  EXPECT_EQ(Shot->Width(), 30);
  EXPECT_EQ(Shot->Height(), 20);
  // The last pixel of the 30 x 20 surface, outside the old 10 x 10 one: red here shows that the
  // added part was painted too.
  EXPECT_EQ(PixelAt(Root, 29, 19), clRed);
  EXPECT_GT(Headless.PresentCount(), 0);
}

// The message loop paints the windows that need it parents first, each level bottom of the
// z-order first, whatever order they were invalidated in, and follows restacking, a new parent
// and a destroyed or hidden window.
TEST_F(Stack, TheLoopPaintsParentsFirstAndEachLevelBottomUp) {
  HWND E = Make("E", A, {25, 25, 35, 35}, clGray);
  PumpMessages();
  auto PaintAll = [&] {
    Log.clear();
    for (HWND W : {E, C, B, A, Root})
      InvalidateRect(W, nullptr, FALSE_);
    PumpMessages();
    return Sequence(WM_PAINT);
  };
  using TNames = std::vector<std::string>;
  EXPECT_EQ(PaintAll(), (TNames{"Root", "A", "B", "C", "E"}));
  SetParent(C, B);
  EXPECT_EQ(PaintAll(), (TNames{"Root", "A", "B", "E", "C"}));
  SetWindowPos(A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
  EXPECT_EQ(PaintAll(), (TNames{"Root", "B", "A", "C", "E"}));

  ShowWindow(E, SW_HIDE);
  EXPECT_EQ(PaintAll(), (TNames{"Root", "B", "A", "C"}));
  Log.clear();
  ShowWindow(E, SW_SHOW);
  PumpMessages();
  EXPECT_EQ(PaintsOf("E").size(), 1u) << "the hidden window's update waited for it";

  InvalidateRect(C, nullptr, FALSE_);
  DestroyWindow(C);
  Windows.erase(std::find(Windows.begin(), Windows.end(), C));
  Log.clear();
  PumpMessages();
  EXPECT_TRUE(PaintsOf("C").empty());
}

} // namespace WindowTests

namespace WindowTests {

namespace {

// The visible region by its definition, from the public calls alone: the client area within
// every ancestor's, less each visible sibling above it and above each ancestor, less its visible
// children; in its client coordinates.
TRegion VisibleByDefinition(HWND Window) {
  if (!IsWindowVisible(Window)) return TRegion();
  auto ScreenRect = [](HWND W) {
    TRect R;
    GetWindowRect(W, R);
    return R;
  };
  auto ClientOnScreen = [](HWND W) {
    TRect R;
    GetClientRect(W, R);
    TPoint O;
    ClientToScreen(W, O);
    OffsetRect(R, O.X, O.Y);
    return R;
  };
  TRegion Visible(ClientOnScreen(Window));
  for (HWND A = GetParent(Window); A != nullptr; A = GetParent(A))
    Visible.Intersect(ClientOnScreen(A));
  for (HWND C = Window; GetParent(C) != nullptr; C = GetParent(C)) {
    const std::vector<HWND> Siblings = GetChildWindows(GetParent(C));
    for (auto S = std::find(Siblings.begin(), Siblings.end(), C) + 1; S != Siblings.end(); ++S)
      if (IsWindowVisibleFlag(*S)) Visible.Subtract(ScreenRect(*S));
  }
  for (HWND Child : GetChildWindows(Window))
    if (IsWindowVisibleFlag(Child)) Visible.Subtract(ScreenRect(Child));
  TPoint O;
  ClientToScreen(Window, O);
  Visible.Translate(-O.X, -O.Y);
  return Visible;
}

} // namespace

// Many siblings are searched by place: after moves, resizes, restacks and hiding, every window's
// visible region is still the one its definition gives.
TEST_F(WindowFixture, VisibleRegionsAmongManySiblingsFollowEveryChange) {
  for (unsigned Seed = 1; Seed <= 6; ++Seed) {
    SCOPED_TRACE(Seed);
    std::mt19937 Random(Seed);
    auto Pick = [&Random](int Low, int High) {
      return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    auto SomeBounds = [&]() {
      if (Pick(0, 15) == 0) return Bounds(Pick(-80, 40), Pick(-80, 40), Pick(300, 900), 40);
      return Bounds(Pick(-20, 420), Pick(-20, 320), Pick(0, 60), Pick(0, 60));
    };
    const HWND Root = Make("Root", nullptr, {0, 0, 400, 300}, clWhite);
    std::vector<HWND> Children;
    for (int I = 0; I < 160; ++I) {
      const HWND Parent = I > 20 && Pick(0, 7) == 0 ? Children[Pick(0, I - 1)] : Root;
      Children.push_back(Make(std::string("C").append(std::to_string(I)), Parent, SomeBounds(), clRed));
    }
    for (int Step = 0; Step < 120; ++Step) {
      const HWND W = Children[Pick(0, static_cast<int>(Children.size()) - 1)];
      const TRect R = SomeBounds();
      switch (Pick(0, 3)) {
      case 0:
        SetWindowPos(W, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER);
        break;
      case 1:
        SetWindowPos(W, Pick(0, 1) ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        break;
      case 2:
        ShowWindow(W, IsWindowVisibleFlag(W) ? SW_HIDE : SW_SHOW);
        break;
      default: {
        const HWND Other = Children[Pick(0, static_cast<int>(Children.size()) - 1)];
        if (GetParent(Other) == GetParent(W) && Other != W)
          SetWindowPos(W, Other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
      }
    }
    for (HWND W : Children)
      ASSERT_EQ(GetVisibleRegion(W), VisibleByDefinition(W)) << Names[W];
    ASSERT_EQ(GetVisibleRegion(Root), VisibleByDefinition(Root));
    TearDown();
    Windows.clear();
  }
}

} // namespace WindowTests
