// A session with the designer as a person has one: classes chosen on the palette and placed on
// a new form, saved with Ctrl+S; closing without changes asks nothing, closing with changes
// asks.
#include "Desktop/DesignerDesktop.h"

using namespace Desktop;

namespace {

class DesignerSession : public TDesignerDesktopTest {};

TEST_F(DesignerSession, EachPackageClassIsPlacedFromThePaletteAndSaved) {
  const std::string Form = File("placed.dfm");
  TDesigner D = OpenDesigner(Form, "Form1");
  const char* Classes[] = {"TLayer", "TImageLayer", "TButtonLayer"};
  for (int I = 0; I < 3; ++I) {
    Click(D.Palette, PackageItemX(I), ItemsTop + ItemSide / 2);
    Click(D.Form, 16 + 96 * I, 24);
  }
  Screenshot("placed");
  const auto Saved = SaveAndRead(Form, [&](const std::string& Text) {
    for (const char* C : Classes)
      if (Text.find(std::string(": ") + C) == std::string::npos) return false;
    return true;
  });
  ASSERT_TRUE(Saved) << "the form was not saved with the three classes";
  // Each landed where it was clicked, on the grid.
  for (const char* Left : {"Left = 16", "Left = 112", "Left = 208"})
    EXPECT_NE(Saved->find(Left), std::string::npos) << Left;

  // Saved: closing asks nothing and ends the designer.
  CloseWindow(Window("Form1"));
  EXPECT_GE(D.Program->Wait(10s), 0) << "the designer did not end";
  EXPECT_FALSE(HasWindow("Designer"));
}

TEST_F(DesignerSession, ClosingWithUnsavedChangesAsks) {
  const std::string Form = CopyExample("demo.dfm", "changed.dfm");
  TDesigner D = OpenDesigner(Form, "Tavrel demo");
  Click(D.Palette, PackageItemX(0), ItemsTop + ItemSide / 2);
  Click(D.Form, 400, 260);
  const std::optional<std::string> Before = WaitForFile(Form);
  CloseWindow(D.Form);
  // The question waits for an answer: the designer goes on running and writes nothing.
  Settle(2s);
  Screenshot("asks");
  EXPECT_TRUE(D.Program->Running()) << "the designer ended without asking";
  EXPECT_EQ(WaitForFile(Form), Before);
}

} // namespace
