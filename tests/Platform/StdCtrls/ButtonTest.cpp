/*
 * Drives TButton with simulated mouse input and checks its pressed state, painted edges, click
 * events and the form's modal result. The mouse tests show the form before they send input through
 * Backend. The dialog key test calls ClickDialogButton directly and needs no visible form.
 */
#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

TEST_F(ControlsFixture, ButtonLooksRaisedAtRestAndPressedWhileHeld) {
  auto* B = Add<TButton>(Form.get(), {10, 10, 85, 35});
  ShowAndPaint();
  EXPECT_EQ(Pixel(10, 10), Rgb(clBtnHighlight));
  // Right and bottom bounds are exclusive, so the button's last pixel is (84, 34).
  EXPECT_EQ(Pixel(84, 34), Rgb(cl3DDkShadow));
  EXPECT_EQ(Pixel(11, 11), Rgb(cl3DLight));

  Backend.MouseMove({40, 20});
  Backend.MouseDown({40, 20});
  EXPECT_TRUE(B->Pressed());
  EXPECT_EQ(Pixel(10, 10), Rgb(clBtnShadow));
  // The mouse button is still down here. The pressed state follows the pointer out and back in
  // until the release.
  Backend.MouseMove({150, 100});
  EXPECT_FALSE(B->Pressed()) << "dragged off, it springs back";
  Backend.MouseMove({40, 20});
  EXPECT_TRUE(B->Pressed());
  Backend.MouseUp({40, 20});
  EXPECT_FALSE(B->Pressed());
  EXPECT_EQ(Pixel(10, 10), Rgb(clBtnHighlight));
}

TEST_F(ControlsFixture, ButtonClickSetsItsFormsModalResult) {
  auto* B = Add<TButton>(Form.get(), {10, 10, 85, 35});
  B->SetModalResult(mrOk);
  int Clicks = 0;
  B->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, B);
    // OnClick handlers can therefore read the modal result, or replace it with their own.
    EXPECT_EQ(Form->ModalResult(), mrOk) << "the result is set before OnClick";
    ++Clicks;
  };
  ShowAndPaint();
  Backend.Click({40, 20});
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(ControlsFixture, ReleasingOutsideTheButtonIsNoClick) {
  auto* B = Add<TButton>(Form.get(), {10, 10, 85, 35});
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  ShowAndPaint();
  Backend.MouseMove({40, 20});
  Backend.MouseDown({40, 20});
  // A press alone doesn't count: the release must also happen over the button.
  Backend.MouseMove({150, 100});
  Backend.MouseUp({150, 100});
  EXPECT_EQ(Clicks, 0);
}

TEST_F(ControlsFixture, DialogKeysClickTheDefaultAndCancelButtons) {
  auto* Ok = Add<TButton>(Form.get(), {10, 10, 85, 35});
  auto* Cancel = Add<TButton>(Form.get(), {90, 10, 165, 35});
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  // The return value tells whether a button answered. Escape goes first, so the later mrOk also
  // shows that a new click replaces an earlier result.
  EXPECT_TRUE(ClickDialogButton(Form.get(), VK_ESCAPE));
  EXPECT_EQ(Form->ModalResult(), mrCancel);
  EXPECT_TRUE(ClickDialogButton(Form.get(), VK_RETURN));
  EXPECT_EQ(Form->ModalResult(), mrOk);
  Ok->SetEnabled(false);
  EXPECT_FALSE(ClickDialogButton(Form.get(), VK_RETURN)) << "a disabled default does not answer";
  EXPECT_FALSE(ClickDialogButton(Form.get(), 'A'));
}

} // namespace
} // namespace StdCtrlsTests
