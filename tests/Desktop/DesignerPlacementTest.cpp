// The designer's windows on a real screen: they open side by side without overlap, and a
// window moved by the window manager is where the program thinks it is.
#include "Desktop/DesignerDesktop.h"

using namespace Desktop;

namespace {

class DesignerPlacement : public TDesignerDesktopTest {
protected:
  // Saves and returns the form's Left and Top as written, once they differ from Before.
  std::pair<int, int> SavedPosition(const std::string& FileName, std::pair<int, int> Before) {
    std::pair<int, int> Saved{-1, -1};
    const auto Form = SaveAndRead(FileName, [&](const std::string& Text) {
      const std::string Left = TopProperty(Text, "Left"), Top = TopProperty(Text, "Top");
      if (Left.empty() || Top.empty()) return false;
      Saved = {std::stoi(Left), std::stoi(Top)};
      return Saved != Before;
    });
    EXPECT_TRUE(Form) << "the form was not saved with a new position";
    return Saved;
  }
};

TEST_F(DesignerPlacement, ThreeWindowsOpenSideBySideOnTheScreen) {
  const struct {
    const char* Example; // nothing: a new form
    const char* FormTitle;
  } Cases[] = {{"demo.dfm", "Tavrel demo"}, {nullptr, "Form1"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.FormTitle);
    const std::string Form = C.Example ? CopyExample(C.Example) : File("new.dfm");
    TProcess& Designer = Start({"design", Form});
    const TWindow Palette = Window("Component Palette");
    const TWindow Inspector = Window("Object Inspector");
    const TWindow Designed = Window(C.FormTitle);
    Settle(500ms);
    Screenshot(C.Example ? "demo" : "new-form");
    const TRect P = Geometry(Palette), I = Geometry(Inspector), F = Geometry(Designed);
    EXPECT_FALSE(P.Overlaps(I)) << P << " / " << I;
    EXPECT_FALSE(P.Overlaps(F)) << P << " / " << F;
    EXPECT_FALSE(I.Overlaps(F)) << I << " / " << F;
    // The palette across the top, the inspector at the left below it, the form to its right.
    EXPECT_LT(P.Bottom(), I.Y);
    EXPECT_LT(I.Right(), F.X);
    for (const TRect& R : {P, I, F}) {
      EXPECT_GE(R.X, 0) << R;
      EXPECT_GE(R.Y, 0) << R;
      EXPECT_LE(R.Right(), ScreenWidth) << R;
      EXPECT_LE(R.Bottom(), ScreenHeight) << R;
    }
    Designer.Signal(SIGTERM);
    EXPECT_GE(Designer.Wait(5s), 0);
  }
}

TEST_F(DesignerPlacement, TheFormFollowsItsWindowAndTheWindowFollowsTheForm) {
  const std::string Form = File("moved.dfm");
  TDesigner D = OpenDesigner(Form, "Form1");
  Click(D.Form, 20, 20);
  const std::pair<int, int> First = SavedPosition(Form, {-1, -1});
  const TRect Before = Geometry(D.Form);

  // Moved through the window manager: the form's Left and Top follow by as much.
  MoveWindow(D.Form, Before.X + 240, Before.Y + 96);
  const TRect Moved = Geometry(D.Form);
  ASSERT_NE(Moved.X, Before.X) << "the window manager did not move the window";
  Click(D.Form, 20, 20);
  const std::pair<int, int> Second = SavedPosition(Form, First);
  EXPECT_EQ(Second.first - First.first, Moved.X - Before.X)
      << First.first << "," << First.second << " -> " << Second.first << "," << Second.second;
  EXPECT_EQ(Second.second - First.second, Moved.Y - Before.Y);
  Screenshot("moved");

  // The move is one step to undo, and undoing it puts the window back.
  Key("ctrl+z");
  EXPECT_TRUE(WaitUntil([&] { return Geometry(Window("Form1")).X == Before.X; }))
      << Geometry(Window("Form1"));
  EXPECT_EQ(Geometry(Window("Form1")).Y, Before.Y);

  // Left set in the inspector moves the window.
  const TWindow Undone = Window("Form1");
  Click(Undone, 20, 20);
  ClickInspectorValue(D, 2);
  RetypeValue(std::to_string(First.first + 320));
  EXPECT_TRUE(WaitUntil([&] { return Geometry(Window("Form1")).X == Before.X + 320; }))
      << Geometry(Window("Form1"));
  Screenshot("left-set");
}

} // namespace
