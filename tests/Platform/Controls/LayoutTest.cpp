/*
 * Tests how aligned children share their parent's client area, and how a form's size and stacking
 * behave. Alignments are set before the form is shown and take effect in ShowAndPaint; once the
 * window exists, a resize or a hidden child lays the others out again immediately. A subclass can
 * take part by changing the rectangle that AlignControls receives.
 */
#include "ControlFixture.h"

namespace ControlTests {

TEST_F(ControlFixture, AlignedChildrenAreLaidOutInThePlatformsOrder) {
  // Added in an order unlike the layout order: the client goes in what the others leave.
  auto* Client = Add("Client", Form.get(), {0, 0, 5, 5}, clWhite);
  Client->SetAlign(alClient);
  auto* Right = Add("Right", Form.get(), {0, 0, 40, 5}, clWhite);
  Right->SetAlign(alRight);
  auto* Left = Add("Left", Form.get(), {0, 0, 30, 5}, clWhite);
  Left->SetAlign(alLeft);
  auto* Bottom = Add("Bottom", Form.get(), {0, 0, 5, 20}, clWhite);
  Bottom->SetAlign(alBottom);
  auto* Top = Add("Top", Form.get(), {0, 0, 5, 10}, clWhite);
  Top->SetAlign(alTop);
  auto* Free = Add("Free", Form.get(), {7, 8, 9, 10}, clWhite);
  EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, 5, 10})); // nothing is laid out before the window
  ShowAndPaint();
  // Top and Bottom take the full width first, leaving 10 to 80 in height. Left and Right share
  // that band, and Client gets what remains between 30 and 200 - 40 = 160.
  EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, 200, 10}));
  EXPECT_EQ(Bottom->BoundsRect(), (TRect{0, 80, 200, 100}));
  EXPECT_EQ(Left->BoundsRect(), (TRect{0, 10, 30, 80}));
  EXPECT_EQ(Right->BoundsRect(), (TRect{160, 10, 200, 80}));
  EXPECT_EQ(Client->BoundsRect(), (TRect{30, 10, 160, 80}));
  EXPECT_EQ(Free->BoundsRect(), (TRect{7, 8, 9, 10}));
  Form->SetBounds(0, 0, 300, 150);
  // Right still takes 40 and Bottom 20, so the client now ends at 300 - 40 = 260 and 150 - 20 =
  // 130.
  EXPECT_EQ(Client->BoundsRect(), (TRect{30, 10, 260, 130}));
  Top->SetVisible(false);
  // A hidden control gives up its strip, so Left moves up to 0.
  EXPECT_EQ(Left->BoundsRect(), (TRect{0, 0, 30, 130}));
}

TEST_F(ControlFixture, ControlsOfOneAlignmentKeepTheOrderOfTheirPositions) {
  auto* Second = Add("Second", Form.get(), {0, 50, 5, 60}, clWhite);
  auto* First = Add("First", Form.get(), {0, 20, 5, 35}, clWhite);
  // Second is added and aligned first, but First stands higher, at 20 against 50, and so is placed
  // first; its height of 15 is where Second begins.
  Second->SetAlign(alTop);
  First->SetAlign(alTop);
  ShowAndPaint();
  EXPECT_EQ(First->Top(), 0);
  EXPECT_EQ(Second->Top(), 15);
}

class TInsetControl : public TPaintedControl {
public:
  using TPaintedControl::TPaintedControl;
  // Rect is passed on by reference, so it must be shrunk before the inherited method places the
  // children in it. A box of 100 by 50 leaves 3, 4 to 97, 46.
  void AlignControls(TControl* AControl, TRect& Rect) override {
    InflateRect(Rect, -3, -4);
    TPaintedControl::AlignControls(AControl, Rect);
  }
};

TEST_F(ControlFixture, ASubclassCanNarrowTheAreaChildrenAreLaidOutIn) {
  auto* Box = Add<TInsetControl>("Box", Form.get(), {0, 0, 100, 50}, clWhite);
  auto* Child = Add("Child", Box, {0, 0, 1, 1}, clWhite);
  Child->SetAlign(alClient);
  ShowAndPaint();
  EXPECT_EQ(Child->BoundsRect(), (TRect{3, 4, 97, 46}));
}

TEST_F(ControlFixture, AFormsClientAreaIsItsWindowLessTheFrame) {
  TForm F(nullptr);
  F.SetBorderStyle(bsSizeToolWin);
  F.SetBounds(224, 138, 245, 292);
  // The frame takes 245 - 237 = 8 across and 292 - 265 = 27 down, so a client width of 100 makes
  // the form 108 wide.
  EXPECT_EQ(F.ClientWidth(), 237);
  EXPECT_EQ(F.ClientHeight(), 265);
  F.SetClientWidth(100);
  EXPECT_EQ(F.Width(), 108);
  F.Show();
  EXPECT_EQ(F.ClientRect(), (TRect{0, 0, 100, 265}));
  EXPECT_EQ(F.ClientOrigin(), (TPoint{228, 161}));
  const auto Shot = Backend.Snapshot(F.Handle());
  EXPECT_EQ(Shot->Width(), 100);
}

// Shown as any control is, a form still comes to the front.
TEST_F(ControlFixture, AFormShownAsAControlComesToTheFront) {
  TForm Back(nullptr), Front(nullptr);
  Back.Show();
  Front.Show();
  const auto Topmost = [] { return GetTopLevelWindows(); };
  const std::vector<HWND> Before = Topmost();
  // Front was shown last, so the end of the list it stands at is the top; the test does not assume
  // which end that is.
  const bool TopIsLast = Before.back() == Front.Handle();
  ASSERT_TRUE(TopIsLast || Before.front() == Front.Handle());
  TControl& AsControl = Back;
  AsControl.Show();
  const std::vector<HWND> After = Topmost();
  EXPECT_EQ(TopIsLast ? After.back() : After.front(), Back.Handle());
}

} // namespace ControlTests
