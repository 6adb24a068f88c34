/*
 * Sends clicks and keys to a TEdit and checks its text, caret and change events, and that Enter
 * and Escape reach the form's default and cancel buttons. The keyboard tests first click the edit
 * to give it the focus.
 */
#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

TEST_F(ControlsFixture, EditTakesTypingAtTheCaret) {
  auto* E = Add<TEdit>(Form.get(), {10, 10, 150, 31});
  int Changes = 0;
  E->OnChange = [&](TObject*) { ++Changes; };
  ShowAndPaint();
  Backend.Click({20, 20});
  ASSERT_TRUE(E->Focused());
  // KeyPress takes a key code and a character. Letter key codes are the upper-case letters, hence
  // toupper.
  for (char C : std::string("abd"))
    Backend.KeyPress(static_cast<Word>(std::toupper(C)), C);
  EXPECT_EQ(E->Text(), "abd");
  Backend.KeyPress(VK_LEFT, 0);
  Backend.KeyPress('C', 'c');
  EXPECT_EQ(E->Text(), "abcd");
  Backend.KeyPress(VK_BACK, '\b');
  EXPECT_EQ(E->Text(), "abd");
  Backend.KeyPress(VK_HOME, 0);
  Backend.KeyPress(VK_DELETE, 0);
  EXPECT_EQ(E->Text(), "bd");
  EXPECT_EQ(E->SelStart(), 0);
  // Three letters, the inserted c, the backspace and the delete make six. Left and Home move only
  // the caret.
  EXPECT_EQ(Changes, 6);
}

TEST_F(ControlsFixture, EditCaretStaysInsideTheText) {
  auto* E = Add<TEdit>(Form.get(), {10, 10, 150, 31});
  E->SetText("xy");
  // Positions outside the text are clamped: 10 becomes 2, the length of "xy", and -4 becomes 0.
  E->SetSelStart(10);
  EXPECT_EQ(E->SelStart(), 2);
  E->SetSelStart(-4);
  EXPECT_EQ(E->SelStart(), 0);
  E->SetSelStart(2);
  // Shorter text must pull the caret back from 2, or it would point past the end.
  E->SetText("");
  EXPECT_EQ(E->SelStart(), 0);
}

TEST_F(ControlsFixture, EnterAndEscapeInAnEditAnswerTheFormsButtons) {
  auto* E = Add<TEdit>(Form.get(), {10, 10, 150, 31});
  auto* Ok = Add<TButton>(Form.get(), {10, 40, 85, 65});
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  auto* Cancel = Add<TButton>(Form.get(), {90, 40, 165, 65});
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  ShowAndPaint();
  Backend.Click({20, 20});
  ASSERT_TRUE(E->Focused());
  Backend.KeyPress(VK_ESCAPE, 0);
  EXPECT_EQ(Form->ModalResult(), mrCancel);
  Backend.KeyPress(VK_RETURN, 0);
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

} // namespace
} // namespace StdCtrlsTests
