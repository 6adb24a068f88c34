// What every form designer has, used in real windows: a multiple selection aligned from the
// tool bar and nudged with the arrows, copy and paste and the form's context menu, a colour,
// a font size and an event handler through the inspector, and the live preview of a form file
// edited by hand. Each scenario keeps screenshots of its feature.
#include "Desktop/DesignerDesktop.h"

#include <thread>

using namespace Desktop;

namespace {

const char* const Board = R"(object Board: TBoardForm
  Left = 700
  Top = 300
  Caption = 'Workbench'
  ClientWidth = 320
  ClientHeight = 240
  object A: TLayer
    Left = 16
    Top = 16
    Width = 64
    Height = 32
    Color = clRed
    ParentColor = False
  end
  object B: TLayer
    Left = 104
    Top = 80
    Width = 48
    Height = 32
    Color = clLime
    ParentColor = False
  end
  object C: TLayer
    Left = 40
    Top = 150
    Width = 80
    Height = 40
    Color = clBlue
    ParentColor = False
  end
end
)";

class DesignerFeatures : public TDesignerDesktopTest {
protected:
  // The designer on the board, once its windows have settled where it placed them.
  TDesigner OpenBoard() {
    WriteText(File("board.dfm"), Board);
    // Titles are found without regard to case: the form's must not be the file's name.
    TDesigner D = OpenDesigner(File("board.dfm"), "Workbench");
    Settle(800ms);
    Click(D.Form, 300, 225); // the bare form: its window takes the keyboard
    return D;
  }
  // The command bars sit at the right of the palette: the file commands (buttons 48 wide) in
  // the first row, the align tools (23 wide) in the second.
  void ClickAlignTool(const TDesigner& D, int Index) const {
    const int BarsLeft = Geometry(D.Palette).Width - 8 - 500;
    Click(D.Palette, BarsLeft + 23 * Index + 11, 30 + 13);
  }
  std::optional<std::string> SaveAndReadBoard(const std::function<bool(const std::string&)>& Ok) {
    return SaveAndRead(File("board.dfm"), Ok);
  }
};

TEST_F(DesignerFeatures, AMultipleSelectionIsAlignedFromTheToolBarAndNudgedWithTheArrows) {
  TDesigner D = OpenBoard();
  Drag(D.Form, 6, 6, 200, 200); // a rubber band over A, B and C
  Screenshot("multiple-selection");
  ClickAlignTool(D, 0); // align lefts, to A's
  Click(D.Form, 30,
        25); // on a selected control: the keyboard comes to the form, the selection stays
  Key("Right");
  Key("Right");
  Key("shift+Down");
  Key("ctrl+Right");
  Screenshot("aligned-and-nudged");
  const auto Saved = SaveAndReadBoard(
      [](const std::string& F) { return F.find("Left = 26") != std::string::npos; });
  ASSERT_TRUE(Saved) << ReadText(File("board.dfm"));
  for (const char* Name : {"A", "B", "C"}) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(ObjectProperty(*Saved, Name, "Left"), "26");
  }
  EXPECT_EQ(ObjectProperty(*Saved, "A", "Height"), "33");
  EXPECT_EQ(ObjectProperty(*Saved, "C", "Height"), "41");
  EXPECT_EQ(ObjectProperty(*Saved, "B", "Top"), "80");
}

TEST_F(DesignerFeatures, CopyPasteAndTheContextMenusDuplicate) {
  TDesigner D = OpenBoard();
  Click(D.Form, 30, 25);
  Key("ctrl+c");
  Click(D.Form, 300, 225); // the bare form
  Key("ctrl+v");
  Settle(300ms);
  D.Form = Window("Workbench"); // the paste reads the form anew, in a new window
  // The right button on B selects it and opens the menu at the mouse.
  const TRect F = Geometry(D.Form);
  Click(D.Form, 120, 90, 3);
  Settle(300ms);
  Screenshot("context-menu");
  // Cut, Copy, Paste, then Duplicate: rows of 20 after a 2-pixel edge.
  Xdotool({"mousemove", "--sync", std::to_string(F.X + 120 + 30), std::to_string(F.Y + 90 + 72),
           "click", "1"});
  Settle(300ms);
  const auto Saved = SaveAndReadBoard(
      [](const std::string& F) { return F.find("object Layer2: TLayer") != std::string::npos; });
  ASSERT_TRUE(Saved) << ReadText(File("board.dfm"));
  EXPECT_EQ(ObjectProperty(*Saved, "Layer1", "Left"), "16") << "A's copy, renamed";
  EXPECT_EQ(ObjectProperty(*Saved, "Layer1", "Color"), "clRed");
  EXPECT_EQ(ObjectProperty(*Saved, "Layer2", "Left"), "112") << "B's duplicate, a grid step on";
  EXPECT_EQ(ObjectProperty(*Saved, "Layer2", "Color"), "clLime");
}

TEST_F(DesignerFeatures, AColourAFontSizeAndAHandlerAreSetThroughTheInspector) {
  const std::string Form = File("board.dfm");
  TDesigner D = OpenBoard();
  const int ColorRow = InspectorRow(Form, "A", "Color");
  const int FontRow = InspectorRow(Form, "A", "Font");
  Click(D.Form, 30, 25);
  ClickInspectorValue(D, ColorRow);
  RetypeValue("clYellow");
  Click(D.Inspector, 6, InspectorRowY(FontRow)); // the + before Font
  ClickInspectorValue(D, FontRow + 6);           // Charset, Color, Height, Name, Pitch, Size
  RetypeValue("14");
  Screenshot("font-size-in-points");
  Click(D.Inspector, 152 + 64 + 31, 10); // the Events tab
  Screenshot("events-page");
  ClickInspectorValue(D, 0);
  RetypeValue("LampEvent");
  const auto Saved = SaveAndReadBoard(
      [](const std::string& F) { return F.find("LampEvent") != std::string::npos; });
  ASSERT_TRUE(Saved) << ReadText(Form);
  EXPECT_EQ(ObjectProperty(*Saved, "A", "Color"), "clYellow");
  EXPECT_EQ(ObjectProperty(*Saved, "A", "Font.Height"), "-19");
  // Back on the properties, the colour list shows its swatches.
  Click(D.Inspector, 152 + 31, 10);
  Click(D.Inspector, 280 - 8, InspectorRowY(ColorRow));
  Settle(300ms);
  Screenshot("colour-list");
}

TEST_F(DesignerFeatures, AWatchedFormFollowsItsFileInItsPlaceAndKeepsTheLastGoodOne) {
  const std::string Form = File("live.dfm");
  const auto Text = [](const std::string& Caption, const std::string& Color) {
    return "object Live: TForm\n  Left = 200\n  Top = 150\n  ClientWidth = 240\n"
           "  ClientHeight = 120\n  Caption = '" +
           Caption +
           "'\n  object Spot: TLayer\n    Left = 20\n    Top = 20\n    Width = 80\n"
           "    Height = 40\n    Color = " +
           Color + "\n    ParentColor = False\n  end\nend\n";
  };
  WriteText(Form, Text("first", "clRed"));
  TProcess& View = Start({"view", "--watch", Form});
  const TWindow First = Window("first");
  Settle(800ms); // placed by the program, then moved by the person
  MoveWindow(First, 500, 300);
  Settle(800ms); // the window system tells the program where the window went
  const TRect Moved = Geometry(First);
  WriteText(Form, Text("second", "clBlue"));
  const TWindow Second = Window("second");
  Settle(300ms);
  const TRect Again = Geometry(Second);
  EXPECT_EQ(Again.X, Moved.X) << "the new form keeps the window's place, not the file's";
  EXPECT_EQ(Again.Y, Moved.Y);
  WriteText(Form, "object Live: TForm\n  Left = \nend\n");
  const TWindow Broken = Window("second - ");
  Settle(300ms);
  Screenshot("view-watch-error");
  EXPECT_NE(Broken.Title.find("line"), std::string::npos) << Broken.Title;
  EXPECT_NE(ReadText(File("tavrel.log")).find("tavrel view: "), std::string::npos);
  View.Signal(SIGTERM);
  EXPECT_GE(View.Wait(5s), 0);
}

} // namespace
