// Closing the channel editor: a channel that only a failed import emptied is no change, and a
// changed channel is written only when the person answers Yes.
#include "apps/tavrel/ChannelEditClosing.h"

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Support/Screens.h"
#include "Support/TestPaths.h"
#include "Tavrel4/Package.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

namespace {

const std::string Examples = TestSupport::SourceDir() + "/examples/";

class ChannelEditClosing : public ::testing::Test {
protected:
  // The comma expression calls Application() and stores 0: App is declared before Backend, so the
  // application exists before the backend and the package are built. The channel is loaded before
  // Editor and Closing get it, so every test starts from a loaded channel.
  ChannelEditClosing() : App((Application(), 0)), Backend(TestSupport::GoodScreen()) {
    Channel.LoadFromFile(Examples + "masks/soft-disc.bmp");
    Editor = std::make_unique<TavrelReg::TChannelEdit>(nullptr);
    Editor->SetChannel(&Channel);
    Closing = std::make_unique<TavrelCli::TChannelEditClosing>(*Editor, Channel, "mask.bmp",
                                                               [this] { ++Writes; });
    Editor->Show();
    Application().ProcessMessages();
  }
  // The dialog's answer is queued before the click because the click runs the import before it
  // returns, which is also how a failed import's exception reaches the caller.
  void Import(const std::string& FileName) {
    Backend.QueueDialogAnswer({true, FileName, clBlack});
    Editor->SBOpen->Click();
  }

  int App;
  THeadlessBackend Backend;
  Tavrel4::TPackageScope Package;
  Channels::TChannel Channel{Channels::cmAlphaChannel};
  std::unique_ptr<TavrelReg::TChannelEdit> Editor;
  std::unique_ptr<TavrelCli::TChannelEditClosing> Closing;
  // Counts calls of the write callback, which itself writes no file.
  int Writes = 0;
};

TEST_F(ChannelEditClosing, AChannelThatOnlyAFailedImportEmptiedNeitherAsksNorIsWritten) {
  // A 24-bit bitmap is no channel: the import fails and leaves the channel empty.
  EXPECT_THROW(Import(Examples + "pictures/backdrop.bmp"), Exception);
  EXPECT_FALSE(Channel.Active());
  EXPECT_FALSE(Closing->Changed());
  EXPECT_TRUE(Closing->MayClose());
  EXPECT_TRUE(Backend.MessageBoxes().empty());
  EXPECT_EQ(Writes, 0);
}

TEST_F(ChannelEditClosing, AChangedChannelIsWrittenOnlyWhenThePersonSaysYes) {
  Import(Examples + "masks/diamond-tile.bmp");
  ASSERT_TRUE(Closing->Changed());
  // Writes is the running total, so the order counts: Cancel keeps the editor open, No lets it
  // close without a write and leaves the change pending, and only then can Yes take the count from
  // 0 to 1.
  const struct {
    int Answer;
    bool Closes;
    int Writes;
  } Cases[] = {{IDCANCEL, false, 0}, {IDNO, true, 0}, {IDYES, true, 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Answer);
    Backend.QueueMessageBoxAnswer(C.Answer);
    EXPECT_EQ(Closing->MayClose(), C.Closes);
    EXPECT_EQ(Writes, C.Writes);
  }
  EXPECT_NE(Backend.MessageBoxes().front().Text.find("mask.bmp"), std::string::npos);
  EXPECT_FALSE(Closing->Changed()) << "written: as the file has it now";
}

} // namespace
