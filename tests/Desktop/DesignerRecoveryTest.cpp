// The designer ended from outside (SIGTERM, SIGINT) with unsaved changes keeps them in a
// recovery copy beside the form, and says so when the form is opened again.
#include "Desktop/DesignerDesktop.h"

#include <csignal>
#include <filesystem>

using namespace Desktop;

namespace {

class DesignerRecovery : public TDesignerDesktopTest {};

// SIGTERM and SIGINT end the designer with its unsaved changes kept: the form file stays as it
// was, a recovery copy beside it holds the edits, the log names the copy, and the designer opened
// again says that the copy is there.
TEST_F(DesignerRecovery, AnEndFromOutsideKeepsTheUnsavedChanges) {
  for (const int Number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(Number);
    const std::string Form = File("form.dfm");
    const std::string Copy = File(".form.recovered.dfm");
    std::filesystem::remove(Copy);
    std::filesystem::remove(Form);
    TDesigner D = OpenDesigner(Form, "Form1");
    Click(D.Form, 20, 20);
    const TRect Before = Geometry(D.Form);
    MoveWindow(D.Form, Before.X + 160, Before.Y + 64); // a change: the form's Left and Top
    ASSERT_NE(Geometry(D.Form).X, Before.X) << "the window manager did not move the window";
    Settle(300ms);
    D.Program->Signal(Number);
    EXPECT_EQ(D.Program->Wait(10s), 0);
    EXPECT_FALSE(std::filesystem::exists(Form)) << "the form itself was written";
    ASSERT_TRUE(std::filesystem::exists(Copy));
    const std::string Kept = ReadText(Copy);
    EXPECT_NE(Kept.find("object Form1: TForm1"), std::string::npos) << Kept;
    EXPECT_NE(ReadText(File("tavrel.log")).find("unsaved changes; they are kept in " + Copy),
              std::string::npos);

    // Opened again, the designer says that the copy is there.
    TProcess& Again = Start({"design", Form});
    Window("Form1");
    EXPECT_NE(
        ReadText(File("tavrel.log")).find("a recovery copy of unsaved changes exists: " + Copy),
        std::string::npos);
    Again.Signal(SIGTERM);
    EXPECT_EQ(Again.Wait(10s), 0);
  }
}

} // namespace
