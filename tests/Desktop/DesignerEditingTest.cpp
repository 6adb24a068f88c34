// Editing a form in real windows as a person does: six kinds of steps undone and redone with
// Ctrl+Z and Ctrl+Y from each of the designer's windows, a mask imported through the
// inspector's ellipsis and the channel editor, and closing with unsaved changes answered
// Cancel and Yes from the keyboard and No with the mouse.
#include "Desktop/DesignerDesktop.h"

#include <array>

using namespace Desktop;

namespace {

const char* const Steps = R"(object Editing: TForm
  Left = 700
  Top = 300
  Caption = 'Steps'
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
end
)";

// The components of a saved text form, without the form's own properties (its window's place).
std::string Components(const std::string& Form) {
  const auto At = Form.find("\n  object ");
  return At == std::string::npos ? "" : Form.substr(At);
}

// A text form's Mask.Data value of a component: the hexadecimal lines between the braces.
std::string MaskData(const std::string& Form, const std::string& Name) {
  const auto Object = Form.find("object " + Name + ":");
  const auto Start = Form.find("Mask.Data = {", Object);
  if (Object == std::string::npos || Start == std::string::npos) return "";
  return Form.substr(Start, Form.find('}', Start) - Start);
}

// An 8-bit bitmap of a grey palette, 16 x 8, whose pixel (X, Y) from the top is 16 X + 2 Y.
std::string GreyBitmap() {
  constexpr int Width = 16, Height = 8, Offset = 14 + 40 + 1024;
  std::string Bytes;
  auto Put = [&Bytes](unsigned Value, int Size) {
    for (int I = 0; I < Size; ++I)
      Bytes += static_cast<char>((Value >> (8 * I)) & 0xFF);
  };
  Bytes += "BM";
  Put(Offset + Width * Height, 4);
  Put(0, 4);
  Put(Offset, 4);
  for (const auto& [Value, Size] :
       std::initializer_list<std::pair<unsigned, int>>{{40, 4},
                                                       {Width, 4},
                                                       {Height, 4},
                                                       {1, 2},
                                                       {8, 2},
                                                       {0, 4},
                                                       {Width * Height, 4},
                                                       {2835, 4},
                                                       {2835, 4},
                                                       {256, 4},
                                                       {0, 4}})
    Put(Value, Size);
  for (unsigned I = 0; I < 256; ++I)
    Put(I | I << 8 | I << 16, 4);
  for (int Y = Height - 1; Y >= 0; --Y) // rows bottom first
    for (int X = 0; X < Width; ++X)
      Put(static_cast<unsigned>(16 * X + 2 * Y), 1);
  return Bytes;
}

class DesignerEditing : public TDesignerDesktopTest {
protected:
  TDesigner OpenSteps(const std::string& Form) {
    WriteText(Form, Steps);
    TDesigner D = OpenDesigner(Form, "Steps");
    Settle(500ms);
    return D;
  }
  // Gives a window the keyboard with a click where the click changes nothing.
  void FocusOn(const TDesigner& D, int Which) {
    const std::array<std::pair<const TWindow*, std::pair<int, int>>, 3> Spots = {
        {{&D.Palette, {200, 84}}, {&D.Inspector, {20, 10}}, {&D.Form, {300, 225}}}};
    const auto& [Window, At] = Spots[static_cast<std::size_t>(Which)];
    Click(*Window, At.first, At.second);
    EXPECT_TRUE(WaitForFocus(*Window)) << Window->Title;
  }
};

TEST_F(DesignerEditing, SixKindsOfStepsAreUndoneAndRedoneFromEachWindow) {
  const std::string Form = File("editing.dfm");
  TDesigner D = OpenSteps(Form);
  const int ColorRow = InspectorRow(Form, "A", "Color");
  std::string Last = ReadText(Form);
  std::vector<std::string> States{Components(Last)};
  auto Record = [&](const char* Step) {
    SCOPED_TRACE(Step);
    Last = SaveChanged(Form, Last);
    States.push_back(Components(Last));
  };
  Click(D.Palette, PackageItemX(0), ItemsTop + ItemSide / 2);
  Click(D.Form, 160, 120); // a TLayer, Layer1, at 160,120, 65 square
  Record("place");
  Drag(D.Form, 170, 130, 202, 130);
  Record("move");
  Drag(D.Form, 192 + 64, 120 + 64, 192 + 64 + 16, 120 + 64 + 8); // its bottom-right handle
  Record("resize");
  Click(D.Form, 30, 25);
  ClickInspectorValue(D, ColorRow);
  RetypeValue("clYellow");
  Record("property");
  Click(D.Form, 200, 130);
  Key("Delete");
  Record("delete");
  Click(D.Form, 30, 25);
  Key("ctrl+c");
  Click(D.Form, 300, 225);
  Key("ctrl+v");
  D.Form = Replacement(D.Form); // the paste reads the form anew, in a new window
  Record("paste");
  ASSERT_EQ(States.size(), 7u);
  Screenshot("six-steps");

  // Back step by step, from the palette, the inspector and the form in turn, then forward.
  for (int Step = 6; Step > 0; --Step) {
    SCOPED_TRACE("undo to state " + std::to_string(Step - 1));
    FocusOn(D, Step % 3);
    Key("ctrl+z");
    D.Form = Replacement(D.Form);
    Last = SaveChanged(Form, Last);
    EXPECT_EQ(Components(Last), States[static_cast<std::size_t>(Step - 1)]);
  }
  for (int Step = 1; Step <= 6; ++Step) {
    SCOPED_TRACE("redo to state " + std::to_string(Step));
    FocusOn(D, Step % 3);
    Key("ctrl+y");
    D.Form = Replacement(D.Form);
    Last = SaveChanged(Form, Last);
    EXPECT_EQ(Components(Last), States[static_cast<std::size_t>(Step)]);
  }
}

TEST_F(DesignerEditing, TheMaskEllipsisImportsAFileIntoTheChannel) {
  const std::string Form = File("editing.dfm"), Peer = File("peer.dfm");
  WriteText(File("grey.bmp"), GreyBitmap());
  TDesigner D = OpenSteps(Form);
  const int MaskRow = InspectorRow(Form, "A", "Mask");
  const std::string Before = ReadText(Form);
  Click(D.Form, 30, 25);
  Click(D.Inspector, 280 - 8, InspectorRowY(MaskRow)); // the ellipsis
  const TWindow Editor = Window("Channel Editor");
  Click(Editor, 11, 11); // Import
  const TWindow Dialog = Window("Import Channel");
  Click(Dialog, 180, 238); // the file name
  Type("grey.bmp");
  Key("Return");
  EXPECT_TRUE(WaitUntil([&] { return !HasWindow("Import Channel"); }));
  Screenshot("mask-imported");
  CloseWindow(Editor); // the editor works on the channel itself: closing keeps the import
  EXPECT_TRUE(WaitUntil([&] { return !HasWindow("Channel Editor"); }));
  FocusOn(D, 2);
  const std::string Saved = SaveChanged(Form, Before);

  // The stored channel is the one the file gives, as a headless import stores it.
  WriteText(Peer, Steps);
  const TCommandResult Headless =
      RunCommand({TAVREL_PROGRAM, "design", Peer, "--headless", "--select", "A", "--set",
                  "Mask=@" + File("grey.bmp"), "--save"});
  ASSERT_EQ(Headless.Status, 0) << Headless.Out;
  EXPECT_NE(MaskData(Saved, "A"), "") << Saved;
  EXPECT_EQ(MaskData(Saved, "A"), MaskData(ReadText(Peer), "A"));
  EXPECT_NE(RunCommand({TAVREL_PROGRAM, "inspect", Form, "A"}).Out.find("A.Mask = (16 x 8)"),
            std::string::npos);
}

TEST_F(DesignerEditing, ClosingWithChangesStaysOnEscapeAndSavesOnEnter) {
  const std::string Form = File("editing.dfm");
  TDesigner D = OpenSteps(Form);
  const std::string Before = ReadText(Form);
  Click(D.Palette, PackageItemX(0), ItemsTop + ItemSide / 2);
  Click(D.Form, 160, 120);
  for (const char* Answer : {"Escape", "Return"}) {
    SCOPED_TRACE(Answer);
    CloseWindow(D.Form);
    const TWindow Question = FocusedWindowTitled("Designer");
    Screenshot(std::string("close-asks-") + Answer);
    Key(Answer);
    if (std::string(Answer) == "Escape") {
      EXPECT_TRUE(WaitUntil([&] { return Geometry(Question).Width == 0; }));
      EXPECT_TRUE(D.Program->Running()) << "Cancel ended the designer";
      EXPECT_EQ(ReadText(Form), Before) << "Cancel saved the form";
    }
  }
  // Yes: saved, then ended.
  EXPECT_GE(D.Program->Wait(10s), 0) << "the designer did not end";
  EXPECT_NE(ReadText(Form).find("object Layer1: TLayer"), std::string::npos) << ReadText(Form);
}

// No, the middle of the three buttons, which SDL centres in a row along the box's bottom.
TEST_F(DesignerEditing, ClosingWithChangesAndNoEndsWithoutSaving) {
  const std::string Form = File("editing.dfm");
  TDesigner D = OpenSteps(Form);
  const std::string Before = ReadText(Form);
  Click(D.Palette, PackageItemX(0), ItemsTop + ItemSide / 2);
  Click(D.Form, 160, 120);
  CloseWindow(D.Form);
  const TWindow Question = FocusedWindowTitled("Designer");
  const TRect Box = Geometry(Question);
  Click(Question, Box.Width / 2, Box.Height - 27);
  EXPECT_GE(D.Program->Wait(10s), 0) << "the designer did not end";
  EXPECT_EQ(ReadText(Form), Before) << "No saved the form";
}

} // namespace
