// The designed form in real windows: grab handles show whole above everything on the form, a
// control is resized by each of its handles on the grid, and the form by its window's frame.
#include "Desktop/DesignerDesktop.h"

using namespace Desktop;

namespace {

// Back lies below Box and is filled by Deep; Inside sits in Box's top-left corner, so the
// outer part of its top-left handle lies over Deep, outside Box.
const char* const Stack = R"(object Stack: TForm
  Left = 700
  Top = 300
  Caption = 'Stacked'
  ClientWidth = 320
  ClientHeight = 240
  object Back: TLayer
    Left = 16
    Top = 16
    Width = 160
    Height = 120
    Color = clBlue
    ParentColor = False
    object Deep: TLayer
      Left = 0
      Top = 0
      Width = 160
      Height = 120
      Color = clRed
      ParentColor = False
    end
  end
  object Box: TLayer
    Left = 96
    Top = 64
    Width = 120
    Height = 96
    Color = clLime
    ParentColor = False
    object Inside: TLayer
      Left = 0
      Top = 0
      Width = 48
      Height = 32
      Color = clYellow
      ParentColor = False
    end
  end
end
)";

const char* const Single = R"(object Single: TForm
  Left = 700
  Top = 300
  Caption = 'Sizing'
  ClientWidth = 320
  ClientHeight = 240
  object Box: TLayer
    Left = 40
    Top = 40
    Width = 80
    Height = 48
    Color = clLime
    ParentColor = False
  end
end
)";

// A form of Count layers L1, L2, ... in rows.
std::string ManyLayers(int Count) {
  std::string Text = "object Many: TForm\n  Left = 700\n  Top = 300\n  Caption = 'Crowded'\n"
                     "  ClientWidth = 320\n  ClientHeight = 240\n";
  for (int I = 1; I <= Count; ++I)
    Text += "  object L" + std::to_string(I) +
            ": TLayer\n    Left = " + std::to_string(8 + 40 * ((I - 1) % 6)) +
            "\n    Top = " + std::to_string(8 + 40 * ((I - 1) / 6)) +
            "\n    Width = 32\n    Height = 32\n    Color = clTeal\n    ParentColor = False\n"
            "  end\n";
  return Text + "end\n";
}

class DesignerSurface : public TDesignerDesktopTest {
protected:
  TDesigner OpenForm(const std::string& Name, const std::string& Text, const std::string& Title) {
    WriteText(File(Name), Text);
    TDesigner D = OpenDesigner(File(Name), Title);
    Settle(500ms);
    return D;
  }
  static std::string BoundsOf(const std::string& Form, const std::string& Name) {
    return ObjectProperty(Form, Name, "Left") + "," + ObjectProperty(Form, Name, "Top") + " " +
           ObjectProperty(Form, Name, "Width") + "x" + ObjectProperty(Form, Name, "Height");
  }
};

TEST_F(DesignerSurface, AHandleShowsWholeOverALayerInALowerSibling) {
  TDesigner D = OpenForm("stack.dfm", Stack, "Stacked");
  Click(D.Form, 96 + 10, 64 + 10); // Inside
  MoveTo(D.Form, 300, 220);        // the mouse away from the handles
  const TRect F = Geometry(D.Form);
  const TShot Shot = Screenshot("handles-above-everything");
  // Deep's red shows around the handle, the handle (94..98, 62..66) is black all over, also
  // where it lies outside Box.
  EXPECT_EQ(Shot.Pixel(F.X + 90, F.Y + 58), 0xFF0000u);
  for (const auto& [X, Y] : {std::pair{94, 62}, {95, 66}, {98, 62}, {96, 64}})
    EXPECT_EQ(Shot.Pixel(F.X + X, F.Y + Y), 0x000000u) << X << "," << Y;
}

TEST_F(DesignerSurface, EachGrabHandleResizesItsSideOnTheGrid) {
  const std::string Form = File("single.dfm");
  TDesigner D = OpenForm("single.dfm", Single, "Sizing");
  Click(D.Form, 60, 60); // Box: 40,40 80x48, its handles at 40, 80, 119 across, 40, 64, 87 down
  std::string Saved = ReadText(Form);
  // Each drag is 13 or 11 pixels (5 along an edge handle's free axis): the side it moves lands
  // on the nearest grid line (16 or 8 further), the sides it does not move stay.
  const struct {
    const char* Handle;
    int X, Y, DX, DY;
    const char* Bounds;
  } Cases[] = {
      {"top-left", 40, 40, -13, -11, "24,32 96x56"},    {"top", 80, 40, 5, -11, "40,32 80x56"},
      {"top-right", 119, 40, 13, -11, "40,32 96x56"},   {"right", 119, 64, 13, 5, "40,40 96x48"},
      {"bottom-right", 119, 87, 13, 11, "40,40 96x56"}, {"bottom", 80, 87, -5, 11, "40,40 80x56"},
      {"bottom-left", 40, 87, -13, 11, "24,40 96x56"},  {"left", 40, 64, -13, -5, "24,40 96x48"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Handle);
    Drag(D.Form, C.X, C.Y, C.X + C.DX, C.Y + C.DY);
    if (std::string(C.Handle) == "bottom-right") Screenshot("resized-by-a-handle");
    Saved = SaveChanged(Form, Saved);
    EXPECT_EQ(BoundsOf(Saved, "Box"), C.Bounds);
    Key("ctrl+z"); // back to 40,40 80x48 for the next handle, in a new window
    D.Form = Replacement(D.Form);
  }
}

TEST_F(DesignerSurface, TheFormFollowsItsWindowResizedByTheWindowManager) {
  const std::string Form = File("single.dfm");
  TDesigner D = OpenForm("single.dfm", Single, "Sizing");
  const TRect Before = Geometry(D.Form);
  ResizeWindow(D.Form, 64, 40);
  ASSERT_TRUE(WaitUntil([&] { return Geometry(D.Form).Width != Before.Width; }))
      << "the window manager did not resize the window";
  const TRect After = Geometry(D.Form);
  Screenshot("form-resized");
  Click(D.Form, 300, 220);
  const std::string Saved = SaveChanged(Form, ReadText(Form));
  EXPECT_EQ(TopProperty(Saved, "ClientWidth"), std::to_string(After.Width));
  EXPECT_EQ(TopProperty(Saved, "ClientHeight"), std::to_string(After.Height));
  EXPECT_GT(After.Width, Before.Width);
  EXPECT_GT(After.Height, Before.Height);
  // The resize is one step to undo: the window takes its old size again.
  Key("ctrl+z");
  const TWindow Undone = Replacement(D.Form);
  EXPECT_TRUE(WaitUntil([&] { return Geometry(Undone).Width == Before.Width; }))
      << Geometry(Undone);
  EXPECT_EQ(Geometry(Undone).Height, Before.Height);
}

TEST_F(DesignerSurface, TheTreeOfAFormOfManyComponentsScrollsToItsLastOne) {
  const std::string Form = File("many.dfm");
  TDesigner D = OpenForm("many.dfm", ManyLayers(24), "Crowded");
  const TWindow Tree = Window("Object Tree");
  const TRect T = Geometry(Tree);
  const int Shown = T.Height / 16;
  ASSERT_LT(Shown, 25) << "the tree shows all 25 rows: nothing to scroll";
  Click(Tree, 20, 8); // the form's row: the tree takes the keyboard
  Wheel(Tree, 60, T.Height / 2, -10);
  Screenshot("tree-scrolled");
  // The last row shown is L24's, the last one: clicked and deleted from the tree.
  Click(Tree, 40, (Shown - 1) * 16 + 8);
  Key("Delete");
  const std::string Saved = SaveChanged(Form, ReadText(Form));
  EXPECT_EQ(Saved.find("object L24:"), std::string::npos) << "L24 is still there";
  EXPECT_NE(Saved.find("object L23:"), std::string::npos);
}

} // namespace
