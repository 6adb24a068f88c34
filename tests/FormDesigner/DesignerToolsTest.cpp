// The designer's tools in its windows, used with the mouse: the component tree selects, the
// command bars' buttons are enabled by what can be done and do it, the right button opens the
// form's context menu, and the palette's title follows the file's state.
#include "DesignerFixture.h"
#include "FormDesigner/DesignerWindows.h"
#include "Platform/Windows/Clipboard.h"
#include "Platform/Windows/Input.h"

using namespace DesignerFixture;

namespace {

// Back holds Front and Other lies beside it, so the tree has nesting, a sibling and a pair to
// align. Without a border the client area starts at the form's own (480, 200): Other's corner is
// at (620, 300) on the screen. Other's own red and its OnClick give the inspector test known
// values to look for.
const char* const Pair = R"(object Pair: TPairForm
  Left = 480
  Top = 200
  BorderStyle = bsNone
  ClientWidth = 200
  ClientHeight = 160
  object Back: TLayer
    Left = 8
    Top = 8
    Width = 120
    Height = 80
    object Front: TLayer
      Left = 4
      Top = 4
      Width = 20
      Height = 20
    end
  end
  object Other: TLayer
    Left = 140
    Top = 100
    Width = 40
    Height = 40
    Color = clRed
    ParentColor = False
    OnClick = OtherClick
  end
end
)";

class DesignerToolsTest : public DesignerTest {
protected:
  // The host must be open before the windows are built, as they take it by reference. Messages are
  // pumped so that they are laid out and painted before a test clicks in them.
  DesignerToolsTest() {
    Open("pair.dfm", Text(Pair));
    Windows = std::make_unique<TDesignerWindows>(*Host);
    Windows->Show();
    Application().ProcessMessages();
  }
  // Runs before the base destructor, which resets the host the windows were built on.
  ~DesignerToolsTest() override { Windows.reset(); }

  // The screen point of a row of the component tree.
  TPoint TreeRow(int Row) {
    // Eight pixels down lies inside the row. Rows are counted from the top of the list, so this
    // holds only while the tree is not scrolled.
    return Windows->Tree().List().ClientToScreen({20, Row * TTreeList::RowHeight + 8});
  }
  TPoint Centre(TControl& Button) {
    return Button.ClientToScreen({Button.Width() / 2, Button.Height() / 2});
  }
  TControl& Named(const std::string& Name) {
    // Name must be that of a control on the form, since the result is dereferenced. It is looked
    // up at every call because an undo can put another form in place.
    return *dynamic_cast<TControl*>(Host->Form().FindComponent(Name));
  }
  using Names = std::vector<std::string>;

  std::unique_ptr<TDesignerWindows> Windows;
};

TEST_F(DesignerToolsTest, TheTreeListsByParentAndSelectsWhatIsClicked) {
  const auto& Nodes = Windows->Tree().List().Nodes();
  ASSERT_EQ(Nodes.size(), 4u);
  // Rows run depth first: Pair, Back, Front, Other. Front follows its parent at depth 2, the form
  // being at depth 0.
  EXPECT_EQ(Nodes[2].Component->Name(), "Front");
  EXPECT_EQ(Nodes[2].Depth, 2);
  Backend.Click(TreeRow(2));
  EXPECT_EQ(Host->SelectedNames(), (Names{"Front"}));
  Backend.Click(TreeRow(0)); // the form, which a click on its controls no longer reaches
  EXPECT_TRUE(Host->SelectedNames().empty());
  // A plain click replaces the selection and one with Shift held adds to it.
  Backend.Click(TreeRow(1));
  Backend.KeyDown(VK_SHIFT);
  Backend.Click(TreeRow(3));
  Backend.KeyUp(VK_SHIFT);
  EXPECT_EQ(Host->SelectedNames(), (Names{"Back", "Other"}));
  // A component added later is listed at once.
  Host->Add("TLayer", {150, 20});
  EXPECT_EQ(Windows->Tree().List().Nodes().size(), 5u);
}

TEST_F(DesignerToolsTest, CommandButtonsAreEnabledByWhatCanBeDoneAndDoIt) {
  TToolButton* Lefts = Windows->ToolBar().FindButton("Align lefts");
  TToolButton* Undo = Windows->FileBar().FindButton("Undo (Ctrl+Z)");
  TToolButton* Paste = Windows->FileBar().FindButton("Paste (Ctrl+V)");
  ASSERT_NE(Lefts, nullptr);
  ASSERT_NE(Undo, nullptr);
  EXPECT_FALSE(Lefts->Enabled());
  EXPECT_FALSE(Undo->Enabled());
  EXPECT_FALSE(Paste->Enabled());
  // The order matters: the first name is the one the others are aligned to, so Back goes from 8 to
  // Other's 140.
  Host->SelectMany({"Other", "Back"});
  EXPECT_TRUE(Lefts->Enabled());
  // Two controls have only one gap between them, so there is nothing to even out.
  EXPECT_FALSE(Windows->ToolBar().FindButton("Space evenly across")->Enabled());
  Backend.Click(Centre(*Lefts));
  EXPECT_EQ(Named("Back").Left(), 140);
  EXPECT_TRUE(Undo->Enabled());
  Backend.Click(Centre(*Windows->FileBar().FindButton("Copy (Ctrl+C)")));
  EXPECT_TRUE(Paste->Enabled());
  // Copying added no step of its own: a single undo takes back the alignment.
  Backend.Click(Centre(*Undo));
  EXPECT_EQ(Named("Back").Left(), 8);
}

TEST_F(DesignerToolsTest, TheRightButtonSelectsAndOpensTheContextMenu) {
  const TPoint OnOther = Named("Other").ClientToScreen({10, 10});
  Backend.MouseDown(OnOther, TMouseButtonId::Right);
  Backend.MouseUp(OnOther, TMouseButtonId::Right);
  EXPECT_EQ(Host->SelectedNames(), (Names{"Other"}));
  // Window is null while no menu is open, which the last check uses to see that choosing an item
  // closed it.
  TForm* Menu = Windows->ContextMenu().Window();
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Menu->BoundsRect().TopLeft(), OnOther);
  // Its fifth item (after Cut, Copy, Paste, Duplicate) deletes.
  Backend.Click({OnOther.X + 30, OnOther.Y + 2 + 4 * 20 + 10});
  EXPECT_EQ(Host->Form().FindComponent("Other"), nullptr);
  EXPECT_EQ(Windows->ContextMenu().Window(), nullptr);
}

TEST_F(DesignerToolsTest, ArrowsNudgeFromTheTreeButNotFromTheInspector) {
  Host->Select("Other");
  SetFocus(Windows->Inspector().Grid().Handle());
  Backend.KeyPress(VK_RIGHT, 0);
  EXPECT_EQ(Named("Other").Left(), 140) << "the inspector's arrows are its own";
  // Other is already selected; the click is there to move the keyboard from the inspector to the
  // tree. The nudge is then one pixel, 140 to 141, not a grid step.
  Backend.Click(TreeRow(3));
  Backend.KeyPress(VK_RIGHT, 0);
  EXPECT_EQ(Named("Other").Left(), 141);
  Backend.KeyPress(VK_ESCAPE, 0);
  EXPECT_TRUE(Host->SelectedNames().empty());
}

TEST_F(DesignerToolsTest, TheInspectorShowsColourSwatchesAndHasAnEventsPage) {
  Host->Select("Other");
  // Searches only the page being shown and gives -1 for a path not on it, which is how the page
  // switch is checked below. Both returns are Integer because the lambda's type is deduced from
  // them.
  const auto RowOf = [this](const std::string& Path) {
    const auto& Rows = Host->Inspector().Rows();
    for (std::size_t I = 0; I < Rows.size(); ++I)
      if (Rows[I].Path == Path) return static_cast<Integer>(I);
    return Integer{-1};
  };
  TPropertyListGrid& Grid = Windows->Inspector().Grid();
  const Integer ColorRow = RowOf("Color");
  ASSERT_GE(ColorRow, 0);
  // A point in the swatch at the left of the value column, taken through screen coordinates
  // because the pixel is read from the inspector's window, not from the grid.
  const TPoint Swatch = Windows->Inspector().ScreenToClient(Grid.ClientToScreen(
      {TPropertyListGrid::NameWidth + 1 + 7, ColorRow * TPropertyListGrid::RowHeight + 7}));
  Application().ProcessMessages();
  EXPECT_EQ(Backend.Pixel(Windows->Inspector().Handle(), Swatch.X, Swatch.Y), ColorToRGB(clRed));

  TControl& Events = Windows->Inspector().PageTab(TPropertyListPage::Events);
  Backend.Click(Centre(Events));
  EXPECT_EQ(Host->Inspector().Page(), TPropertyListPage::Events);
  EXPECT_EQ(Host->Inspector().Row("OnClick").Value(), "OtherClick");
  EXPECT_EQ(RowOf("Color"), -1);
  Backend.Click(Centre(Windows->Inspector().PageTab(TPropertyListPage::Properties)));
  EXPECT_GE(RowOf("Color"), 0);
}

TEST_F(DesignerToolsTest, ThePalettesTitleNamesTheFileAndMarksUnsavedChanges) {
  EXPECT_EQ(Windows->Palette().Caption(), "Component Palette - pair.dfm");
  Host->Select("Other");
  // Nudges Other without any window having the keyboard; the change alone must put the asterisk
  // after the file name.
  Host->KeyCommand(VK_RIGHT, {}, true);
  EXPECT_EQ(Windows->Palette().Caption(), "Component Palette - pair.dfm*");
}

} // namespace
