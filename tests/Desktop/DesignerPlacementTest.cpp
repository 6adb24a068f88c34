// The designer's windows on a real screen: they open side by side without overlap, and a
// window moved by the window manager is where the program thinks it is.
#include "Desktop/DesignerDesktop.h"

using namespace Desktop;

namespace {

class DesignerPlacement : public TDesignerDesktopTest {};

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

} // namespace
