// A watched form follows its file: written in place or renamed into place, the new form shows
// where the old window was with the mouse state kept; a broken file keeps the last good form
// and says why in one line and in the title.
#include "Host/WatchedView.h"

#include "Host/FormLoader.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"
#include "Support/Screens.h"
#include "Support/TempFolder.h"
#include "Tavrel/Tavrel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace TavrelHost;

// Lamp covers client points 20 to 79 across and 20 to 59 down, so the tests can pick spots on it
// or on bare form.
std::string FormText(const std::string& Caption) {
  return "object Watched: TForm\n  Left = 40\n  Top = 30\n  ClientWidth = 200\n"
         "  ClientHeight = 100\n  Caption = '" +
         Caption +
         "'\n  object Lamp: TLayer\n    Left = 20\n    Top = 20\n    Width = 60\n"
         "    Height = 40\n    Color = clRed\n  end\nend\n";
}

void Write(const std::string& FileName, const std::string& Text) {
  std::ofstream(FileName, std::ios::binary) << Text;
}

class WatchedViewTest : public ::testing::Test {
protected:
  // The comma expression calls Application() and stores 0. App is declared before Backend, so the
  // application is reached before the backend is built; Folder and FileName are also ready before
  // the body writes the file.
  WatchedViewTest() : App((Application(), 0)), Backend(TestSupport::GoodScreen()) {
    Write(FileName, FormText("first"));
    View = std::make_unique<TWatchedView>(
        FileName, LoadFormFile(FileName).Form, [this] { return LoadFormFile(FileName).Form; },
        [this](const std::string& Line) { Reports.push_back(Line); });
    View->Show();
    Application().ProcessMessages();
  }

  // Looks the lamp up in the form the view holds at that moment, so after a swap it gives the new
  // lamp, and null if that form has none.
  TControl* Lamp() const { return dynamic_cast<TControl*>(View->Form().FindComponent("Lamp")); }
  TControl* UnderMouse() const { return Application().MouseTracker().MouseControl(); }

  int App;
  THeadlessBackend Backend;
  TestSupport::TTempFolder Folder{"tavrel-watch"};
  const std::string FileName = Folder.File("watched.dfm");
  std::vector<std::string> Reports;
  // Declared last and so destroyed first, while the folder, the backend and the Reports its
  // callback fills still exist.
  std::unique_ptr<TWatchedView> View;
};

TEST_F(WatchedViewTest, AWrittenFileReplacesTheFormInItsPlaceWithTheMouseOverItStill) {
  View->Form().SetBounds(300, 200, View->Form().Width(), View->Form().Height());
  // The centre of the 60 by 40 lamp, which is client point (50, 40) of the form.
  Backend.MouseMove(Lamp()->ClientToScreen({30, 20}));
  ASSERT_EQ(UnderMouse(), Lamp());
  // Kept for comparing addresses; it is not dereferenced after the swap, when the old form may be
  // gone.
  const TForm* Old = &View->Form();

  View->Poll(); // nothing written yet
  EXPECT_EQ(&View->Form(), Old);

  Write(FileName, FormText("second"));
  Backend.AdvanceClock(TWatchedView::PollInterval); // the view's timer looks at the file
  EXPECT_NE(&View->Form(), Old);
  EXPECT_EQ(View->Form().Caption(), "second");
  EXPECT_EQ(View->Form().Left(), 300) << "the window keeps its place, not the file's 40";
  EXPECT_EQ(View->Form().Top(), 200);
  EXPECT_EQ(Application().MainForm(), &View->Form());
  ASSERT_NE(Lamp(), nullptr);
  EXPECT_EQ(UnderMouse(), Lamp()) << "the new lamp under the mouse has been entered";
  // At x = 150 the point lies right of the lamp, which ends at 80, so the form itself must take
  // over the mouse.
  Backend.MouseMove(View->Form().ClientToScreen({150, 80}));
  EXPECT_EQ(UnderMouse(), &View->Form());
  EXPECT_TRUE(Reports.empty());
}

TEST_F(WatchedViewTest, AFileRenamedIntoPlaceIsFollowedAndOthersAreNot) {
  Write(Folder.File("other.dfm"), FormText("not this one"));
  View->Poll();
  EXPECT_EQ(View->Form().Caption(), "first");
  // Written beside the target, so the rename stays within one file system and puts the finished
  // file in place in one step.
  Write(Folder.File(".watched.dfm.tmp"), FormText("renamed"));
  std::filesystem::rename(Folder.File(".watched.dfm.tmp"), FileName);
  View->Poll();
  EXPECT_EQ(View->Form().Caption(), "renamed");
}

TEST_F(WatchedViewTest, ABrokenFileKeepsTheLastGoodFormAndSaysWhyInOneLine) {
  const TForm* Good = &View->Form();
  Write(FileName, "object Watched: TForm\n  Left = \nend\n");
  View->Poll();
  EXPECT_EQ(&View->Form(), Good);
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0].find('\n'), std::string::npos);
  EXPECT_NE(Reports[0].find("on line 4"), std::string::npos) << Reports[0]; // after "Left ="
  EXPECT_EQ(View->Form().Caption(), "first - " + Reports[0]);
  // Fixed again, the new form has its own title.
  Write(FileName, FormText("mended"));
  View->Poll();
  EXPECT_EQ(View->Form().Caption(), "mended");
  // A successful load adds no line; the count is still the one from the broken file.
  EXPECT_EQ(Reports.size(), 1u);
}

TEST(FileWatcher, AFolderThatCannotBeWatchedIsNamed) {
  try {
    TFileWatcher Watcher("/no/such/folder/form.dfm");
    // FAIL returns from the test and throws nothing, so the handler below sees the watcher's own
    // exception.
    FAIL() << "watching a missing folder";
  } catch (const EFOpenError& E) {
    EXPECT_NE(E.Message().find("/no/such/folder"), std::string::npos) << E.Message();
  }
}

} // namespace
