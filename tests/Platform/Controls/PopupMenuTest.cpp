// A popup menu as a program pops it up: a click on an item runs it and closes the menu; a
// click elsewhere, Escape or a disabled item runs nothing; it stays on the screen.
#include "Platform/Controls/PopupMenu.h"

#include "Support/HeadlessScene.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

class PopupMenuTest : public ::testing::Test, public TestSupport::THeadlessScene {
protected:
  PopupMenuTest() : THeadlessScene({0, 0, 400, 300}) {
    ShowAndPaint();
    Menu.Add(
        "Cut", [this] { Chosen.push_back("Cut"); }, "Ctrl+X");
    Menu.AddLine();
    Menu.Add("Copy", [this] { Chosen.push_back("Copy"); });
    Menu.Add("Paste", [this] { Chosen.push_back("Paste"); }).Enabled = false;
  }
  // The screen point of the middle of the item's row: rows of 20 after a 2-pixel edge, a line 7.
  TPoint Item(int Row) const {
    static constexpr Integer Tops[] = {2, 22, 29, 49};
    const TRect Box = Menu.Window()->BoundsRect();
    return {Box.Left + 30, Box.Top + Tops[Row] + 3};
  }

  TPopupMenu Menu{nullptr};
  std::vector<std::string> Chosen;
};

TEST_F(PopupMenuTest, AClickOnAnItemRunsItAndClosesTheMenu) {
  Menu.Popup(100, 80);
  Pump();
  ASSERT_NE(Menu.Window(), nullptr);
  EXPECT_EQ(Menu.Window()->BoundsRect().TopLeft(), (TPoint{100, 80}));
  const struct {
    int Row;
    std::vector<std::string> Chosen;
    bool Open;
  } Cases[] = {{0, {"Cut"}, false}, {2, {"Copy"}, false}, {1, {}, true}, {3, {}, true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Row);
    Chosen.clear();
    Menu.Popup(100, 80);
    Pump();
    Backend.Click(Item(C.Row));
    EXPECT_EQ(Chosen, C.Chosen);
    EXPECT_EQ(Menu.Window() != nullptr, C.Open);
  }
}

TEST_F(PopupMenuTest, AClickElsewhereOrEscapeClosesItRunningNothing) {
  Menu.Popup(100, 80);
  Pump();
  Backend.Click({20, 250});
  EXPECT_EQ(Menu.Window(), nullptr);
  Menu.Popup(100, 80);
  Pump();
  Backend.KeyPress(VK_ESCAPE, 0);
  EXPECT_EQ(Menu.Window(), nullptr);
  EXPECT_TRUE(Chosen.empty());
  // Closed, the mouse reaches the windows below again.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PopupMenuTest, ItStaysOnTheScreen) {
  const TScreenDescription Screen = Backend.Screen();
  Menu.Popup(Screen.Width - 5, Screen.Height - 5);
  Pump();
  const TRect Box = Menu.Window()->BoundsRect();
  EXPECT_LE(Box.Right, Screen.Width);
  EXPECT_LE(Box.Bottom, Screen.Height);
  EXPECT_GT(Box.Width(), 40);
}

} // namespace
