// A drop-down list opened from a rectangle of a form: a window of its own, so it reaches past the
// form's edges, kept on the screen; chosen by a click on an item or by the keys; closed without a
// choice by Escape, a click elsewhere or the keyboard going to another window.
#include "Platform/StdCtrls/DropDownList.h"

#include "Platform/Controls/Form.h"
#include "Platform/StdCtrls/Edit.h"
#include "Support/HeadlessScene.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Puts an edit field on the form and gives it the focus before any list is opened, so that tests
// can check the keyboard goes back to it. Chosen collects the index of every OnChoose call, which
// shows a missing choice as well as a doubled one.
class DropDownListTest : public ::testing::Test, public TestSupport::THeadlessScene {
protected:
  DropDownListTest() : THeadlessScene({100, 100, 300, 200}) {
    Field = Add<TEdit>(Form.get(), {10, 10, 110, 26});
    ShowAndPaint();
    Field->SetFocus();
    Drop.OnChoose = [this](int Index) { Chosen.push_back(Index); };
  }
  // Drops the list from the field's rectangle on the screen.
  void Open(std::vector<std::string> Items, int Selected = 0) {
    const TPoint TopLeft = Field->ClientToScreen({0, 0});
    Drop.DropDown(Bounds(TopLeft.X, TopLeft.Y, Field->Width(), Field->Height()), std::move(Items),
                  Selected);
    Pump();
  }
  // A screen point inside the given row: 2 pixels of border, Index full rows, then 8 pixels into
  // the row. The list must be open, and the row must be in view without scrolling.
  TPoint ItemPoint(int Index) const {
    const TRect Box = Drop.Window()->BoundsRect();
    return {Box.Left + 10, Box.Top + 2 + Index * Drop.List()->ItemHeight() + 8};
  }

  TEdit* Field = nullptr;
  TDropDownList Drop;
  std::vector<int> Chosen;
};

const std::vector<std::string> Names = {"alNone", "alTop",   "alBottom",
                                        "alLeft", "alRight", "alClient"};

TEST_F(DropDownListTest, ItIsAWindowOfItsOwnUnderTheRectangleAndReachesPastTheForm) {
  std::vector<std::string> Long = Names;
  // The six names alone might fit within the form; this item forces the window past its right
  // edge.
  Long.push_back("an item far wider than the field it drops from, wider than the form");
  Open(Long);
  ASSERT_TRUE(Drop.DroppedDown());
  TForm& Window = *Drop.Window();
  EXPECT_EQ(GetParent(Window.Handle()), nullptr) << "a top-level window, not a child of the form";
  const TRect Box = Window.BoundsRect();
  const TPoint FieldBottomLeft = Field->ClientToScreen({0, Field->Height()});
  EXPECT_EQ(Box.TopLeft(), FieldBottomLeft);
  EXPECT_GT(Box.Right, Form->BoundsRect().Right) << "as wide as its widest item";
  // A border of 2 pixels at top and bottom, and the six names plus the long item.
  EXPECT_EQ(Box.Height(), 2 * 2 + 7 * Drop.List()->ItemHeight()) << "all seven rows fit";
  EXPECT_EQ(GetFocus(), Drop.List()->Handle()) << "it takes the keyboard";
  EXPECT_EQ(GetCapture(), Drop.List()->Handle()) << "and the mouse";
}

TEST_F(DropDownListTest, ItOpensAboveWhereTheScreenEndsBelowAndStaysOnTheScreen) {
  const TScreenDescription Screen = Backend.Screen();
  // Leaves 40 pixels of screen below the form's top. The field ends at least 26 pixels down, so at
  // most 14 remain under it, too few for six rows. The field also runs past the right edge, which
  // tests the sideways shift.
  Form->SetBounds(Screen.Width - 60, Screen.Height - 40, 200, 100);
  Pump();
  Open(Names);
  const TRect Box = Drop.Window()->BoundsRect();
  const TPoint FieldTop = Field->ClientToScreen({0, 0});
  EXPECT_EQ(Box.Bottom, FieldTop.Y) << "above the rectangle";
  EXPECT_LE(Box.Right, Screen.Width);
  EXPECT_GE(Box.Left, 0);
  std::vector<std::string> Many(30, "x");
  // Opened again while the first list is still down; the new items must replace the old ones.
  Open(Many);
  EXPECT_EQ(Drop.Window()->BoundsRect().Height(), 2 * 2 + 8 * Drop.List()->ItemHeight())
      << "eight rows at most, the rest scrolled to";
}

TEST_F(DropDownListTest, AClickOnAnItemOrEnterChoosesAndClosesIt) {
  const struct {
    const char* Way;
    std::function<void()> Act;
    int Chosen;
  } Cases[] = {
      {"click on the third item", [this] { Backend.Click(ItemPoint(2)); }, 2},
      {"Down Down Enter",
       [this] {
         Backend.KeyPress(VK_DOWN, 0);
         Backend.KeyPress(VK_DOWN, 0);
         Backend.KeyPress(VK_RETURN, '\r');
       },
       3},
      {"End then Up, Enter",
       [this] {
         Backend.KeyPress(VK_END, 0);
         Backend.KeyPress(VK_UP, 0);
         Backend.KeyPress(VK_RETURN, '\r');
       },
       4},
      {"press on the field, drag to an item, release",
       [this] {
         // No press is sent here: the list holds the capture from the moment it opens, so it
         // receives the move and the release of a button pressed earlier on the field.
         Backend.MouseMove(ItemPoint(5));
         Backend.MouseUp(ItemPoint(5));
       },
       5},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Way);
    Chosen.clear();
    // Starts at index 1, so Down twice gives 3. End goes to 5, the last, and Up to 4.
    Open(Names, 1);
    C.Act();
    Pump();
    // Exactly one choice, with the right index.
    EXPECT_EQ(Chosen, std::vector<int>{C.Chosen});
    EXPECT_FALSE(Drop.DroppedDown());
    EXPECT_EQ(GetFocus(), Field->Handle()) << "the keyboard goes back";
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(DropDownListTest, EscapeAClickElsewhereOrTheKeyboardLeavingCloseItWithoutAChoice) {
  const struct {
    const char* Way;
    std::function<void()> Act;
  } Cases[] = {
      {"Escape", [this] { Backend.KeyPress(VK_ESCAPE, 0); }},
      {"a click on the form",
       [this] {
         Backend.Click(Form->ClientToScreen({150, 80}));
       }},
      {"a click on the bare screen",
       [this] {
         // The form starts at 100,100, so this point lies outside every window and only the
         // capture can bring the click to the list.
         Backend.Click({5, 5});
       }},
      {"the keyboard to another window", [this] { SetFocus(Form->Handle()); }},
      {"a release where the list was opened",
       [this] {
         // The release that ends the opening click must not close the list, or it would vanish as
         // soon as it appeared.
         Backend.MouseUp(Field->ClientToScreen({5, 5}));
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Way);
    Open(Names, 1);
    C.Act();
    Pump();
    EXPECT_TRUE(Chosen.empty());
    // True for the one case whose text begins with "a release"; the others must close the list.
    const bool StaysOpen = std::string(C.Way).rfind("a release", 0) == 0;
    EXPECT_EQ(Drop.DroppedDown(), StaysOpen);
    // Closes the list that the last case leaves open. For the others it is called on a list
    // already closed.
    Drop.CloseUp();
    Pump();
  }
}

} // namespace
