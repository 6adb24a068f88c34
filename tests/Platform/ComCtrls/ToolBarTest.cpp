/*
 * Drives a tool bar through a simulated screen and checks layout, clicking, painting and hints.
 * The fixture puts a flat bar with a bottom edge on the form, and each test adds its buttons in
 * order before calling ShowAndPaint. Input then goes to the backend as mouse moves and clicks at
 * screen points, and results are read from button state or from painted pixels. Hints depend on
 * the backend's clock, which the tests advance themselves, so no test waits in real time.
 */
#include "../StdCtrls/ControlsFixture.h"
#include "Platform/ComCtrls/ComCtrls.h"
#include "Platform/StdCtrls/HintWindow.h"

namespace ComCtrlsTests {
namespace {

using namespace Platform;
using StdCtrlsTests::ControlsFixture;
using StdCtrlsTests::Rgb;

class ToolBarFixture : public ControlsFixture {
protected:
  TToolBar* Bar = nullptr;

  void SetUp() override {
    // The base set-up comes first because the bar needs Form.
    ControlsFixture::SetUp();
    Bar = Add<TToolBar>(Form.get(), {0, 0, 200, 24});
    Bar->SetEdgeBorders({ebBottom});
    Bar->SetFlat(true);
  }
  TToolButton* Button(TToolButtonStyle Style, bool Grouped = false) {
    auto* B = new TToolButton(Form.get());
    B->SetLeft(1000); // goes after the buttons already there
    B->SetStyle(Style);
    B->SetGrouped(Grouped);
    // The parent is set last, so the bar meets a button whose position, style and grouping are
    // already final.
    B->SetParent(Bar);
    return B;
  }
  // The backend takes screen points, so the middle is converted from the button's own coordinates:
  // a 23 x 22 button gives (11, 11) before conversion.
  TPoint Centre(TToolButton* B) const {
    const TPoint P = B->ClientToScreen({B->Width() / 2, B->Height() / 2});
    return P;
  }
};

TEST_F(ToolBarFixture, ButtonsLineUpAndHiddenOnesGiveUpTheirPlace) {
  auto* A = Button(tbsButton);
  auto* Sep = Button(tbsSeparator);
  auto* B = Button(tbsCheck);
  auto* C = Button(tbsButton);
  ShowAndPaint();
  // Buttons are 23 wide and the separator 8, so the left edges run 0, 23, 31, 54. With B hidden, C
  // moves up from 54 to 31.
  EXPECT_EQ(A->BoundsRect(), Rect(0, 0, 23, 22));
  EXPECT_EQ(Sep->BoundsRect(), Rect(23, 0, 31, 22)) << "a separator keeps its own width";
  EXPECT_EQ(B->Left(), 31);
  EXPECT_EQ(C->Left(), 54);
  B->SetVisible(false);
  EXPECT_EQ(C->Left(), 31);
  B->SetVisible(true);
  EXPECT_EQ(B->Left(), 31) << "it comes back in its old place";
  EXPECT_EQ(C->Left(), 54);
}

TEST_F(ToolBarFixture, CheckButtonTogglesDownOnEachClick) {
  auto* Check = Button(tbsCheck);
  std::vector<bool> SeenInOnClick;
  // The state is recorded inside the handler, because a check after the click could not tell
  // whether Down changed before or after OnClick.
  Check->OnClick = [&](TObject*) { SeenInOnClick.push_back(Check->Down()); };
  ShowAndPaint();
  Backend.Click(Centre(Check));
  EXPECT_TRUE(Check->Down());
  Backend.Click(Centre(Check));
  EXPECT_FALSE(Check->Down());
  EXPECT_EQ(SeenInOnClick, (std::vector<bool>{true, false})) << "OnClick sees the new state";
}

TEST_F(ToolBarFixture, PlainButtonNeverStaysDown) {
  auto* Plain = Button(tbsButton);
  int Clicks = 0;
  Plain->OnClick = [&](TObject*) { ++Clicks; };
  ShowAndPaint();
  Backend.Click(Centre(Plain));
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(Plain->Down());
}

TEST_F(ToolBarFixture, GroupedCheckButtonsAreExclusive) {
  auto* A = Button(tbsCheck, true);
  auto* B = Button(tbsCheck, true);
  auto* Sep = Button(tbsSeparator);
  auto* Other = Button(tbsCheck, true);
  (void)Sep;
  ShowAndPaint();
  // A and Other are both grouped, but the separator stands between them, so pressing one leaves
  // the other down. B shares A's group and therefore releases it.
  Backend.Click(Centre(A));
  Backend.Click(Centre(Other));
  EXPECT_TRUE(A->Down() && Other->Down()) << "a separator ends a group";
  Backend.Click(Centre(B));
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(B->Down());
  Backend.Click(Centre(B));
  EXPECT_TRUE(B->Down()) << "without AllowAllUp the down button stays down";
  // Only now may a second click on the down button release it and leave the group with none down.
  B->SetAllowAllUp(true);
  Backend.Click(Centre(B));
  EXPECT_FALSE(B->Down());
}

TEST_F(ToolBarFixture, DisabledButtonIsNotClicked) {
  auto* Check = Button(tbsCheck);
  Check->SetEnabled(false);
  ShowAndPaint();
  Backend.Click(Centre(Check));
  EXPECT_FALSE(Check->Down());
}

TEST_F(ToolBarFixture, FlatButtonShowsItsEdgeOnlyUnderTheMouseAndDownWhenChecked) {
  auto* Check = Button(tbsCheck);
  ShowAndPaint();
  // The bar is 24 high, so y = 100 is well below it and the mouse rests on no button.
  Backend.MouseMove({150, 100});
  EXPECT_EQ(Pixel(0, 0), Rgb(clBtnFace)) << "no edge at rest";
  Backend.MouseMove(Centre(Check));
  EXPECT_EQ(Pixel(0, 0), Rgb(clBtnHighlight)) << "raised under the mouse";
  Backend.Click(Centre(Check));
  // Moved away again so that the edge seen is due to Down alone and not to the mouse being over
  // the button.
  Backend.MouseMove({150, 100});
  EXPECT_EQ(Pixel(0, 0), Rgb(clBtnShadow)) << "sunk while down";
}

TEST_F(ToolBarFixture, BottomEdgeIsEtched) {
  ShowAndPaint();
  // The bar is 24 high, so rows 22 and 23 are its last two: dark above light. They are taken from
  // the space for buttons, which leaves a height of 22.
  EXPECT_EQ(Pixel(150, 22), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(150, 23), Rgb(clBtnHighlight));
  EXPECT_EQ(Bar->ButtonArea(), Rect(0, 0, 200, 22));
}

TEST_F(ToolBarFixture, HintShowsAfterThePauseWhenShowHint) {
  // Set on the bar alone; the buttons are expected to follow it.
  Bar->SetShowHint(true);
  auto* B = Button(tbsButton);
  B->SetHint("Import Channel");
  auto* Silent = Button(tbsButton);
  ShowAndPaint();
  Backend.MouseMove(Centre(B));
  EXPECT_EQ(HintManager().ShowingWindow(), nullptr) << "not before the pause";
  Backend.AdvanceClock(THintManager::HintPause);
  THintWindow* Hint = HintManager().ShowingWindow();
  // Stops the test here if no window came up, since the checks below use the pointer.
  ASSERT_NE(Hint, nullptr);
  EXPECT_EQ(Hint->Caption(), "Import Channel");
  EXPECT_GT(Hint->Top(), Centre(B).Y) << "below the mouse";
  EXPECT_EQ(Backend.Pixel(Hint->Handle(), 4, 4), Rgb(clInfoBk));

  Backend.MouseMove(Centre(Silent));
  EXPECT_EQ(HintManager().ShowingWindow(), nullptr) << "leaving hides it";
  // Twice the pause, so that a hint that was merely late would still be caught.
  Backend.AdvanceClock(THintManager::HintPause * 2);
  EXPECT_EQ(HintManager().ShowingWindow(), nullptr) << "a button without a hint shows none";
}

TEST_F(ToolBarFixture, NoHintWithoutShowHint) {
  Bar->SetShowHint(false);
  auto* B = Button(tbsButton);
  B->SetHint("Export Channel");
  ShowAndPaint();
  Backend.MouseMove(Centre(B));
  Backend.AdvanceClock(THintManager::HintPause * 2);
  EXPECT_EQ(HintManager().ShowingWindow(), nullptr);
}

TEST_F(ToolBarFixture, ToolButtonDrawsItsImageFromTheBarsList) {
  // Owned by the form but deleted by the test further down, to see the bar's reference go.
  auto* Images = new TImageList(Form.get());
  TBitmap Strip;
  Strip.SetPixelFormat(pf24bit);
  Strip.SetSize(32, 16);
  Strip.Canvas()->Brush()->SetColor(clFuchsia);
  Strip.Canvas()->FillRect({0, 0, 32, 16});
  Strip.Canvas()->Brush()->SetColor(clRed);
  // Red is at 4 to 11 in the first image and blue at 20 to 27 in the strip, which is again 4 to 11
  // within the second. The squares match in place, so only the colour tells which image was drawn.
  Strip.Canvas()->FillRect({4, 4, 12, 12});
  Strip.Canvas()->Brush()->SetColor(clBlue);
  Strip.Canvas()->FillRect({20, 4, 28, 12});
  EXPECT_EQ(Images->AddMasked(&Strip, clFuchsia), 0);
  ASSERT_EQ(Images->Count(), 2);
  Bar->SetImages(Images);
  auto* B = Button(tbsButton);
  B->SetImageIndex(1);
  ShowAndPaint();
  // The 16 x 16 image is centred on the 23 x 22 button: its top left at (3, 3).
  EXPECT_EQ(Pixel(3 + 8, 3 + 8), Rgb(clBlue));
  // Button pixel (4, 4) is (1, 1) in the image, outside the blue square, so the button face shows
  // through; (11, 11) above is (8, 8), inside it.
  EXPECT_EQ(Pixel(3 + 1, 3 + 1), Rgb(clBtnFace)) << "the mask colour is transparent";
  delete Images;
  EXPECT_EQ(Bar->Images(), nullptr) << "the bar forgets a list that goes";
}

} // namespace
} // namespace ComCtrlsTests
