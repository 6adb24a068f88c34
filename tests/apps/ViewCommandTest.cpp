#include "Support/StandardStreams.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace TavrelCli;

TTavrelRun View(const std::vector<std::string>& Args) {
  return RunTavrelCapturing(Args);
}

const std::string Form = TestSupport::SourceDir() + "/docs/view-under-xvfb.dfm";

TEST(ViewCommand, WithoutADisplayItSaysSoAndSuggestsRender) {
  // A video driver that does not exist: SDL cannot open any display.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const TTavrelRun R = View({"view", Form});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(R.Status, ExitFailure);
  EXPECT_NE(R.Err.find("No display"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("tavrel render " + Form + " -o OUT.png"), std::string::npos) << R.Err;
}

TEST(ViewCommand, WithoutAFormItShowsTheBuiltInDemo) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const TTavrelRun R = View({"view"});
  unsetenv("SDL_VIDEODRIVER");
  // The demo loaded (its layer classes are known); only the display was missing.
  EXPECT_EQ(R.Status, ExitFailure);
  EXPECT_NE(R.Err.find("No display"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("tavrel render -o OUT.png"), std::string::npos) << R.Err;
}

// Without any display, the display's libraries have notes of their own to print (libwayland:
// "XDG_RUNTIME_DIR is invalid or not set in the environment"); the command's line is all there is,
// in every command that opens windows.
TEST(ViewCommand, WithoutADisplayOnlyItsOwnMessageIsPrinted) {
  const char* Cleared[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
  std::vector<std::pair<std::string, std::string>> Saved;
  for (const char* Name : Cleared)
    if (const char* Value = std::getenv(Name)) Saved.emplace_back(Name, Value);
  for (const char* Name : Cleared)
    unsetenv(Name);
  const std::string Mask = TestSupport::SourceDir() + "/examples/masks/soft-disc.bmp";
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"view", Form}, {"design", Form}, {"edit-channel", Mask}}) {
    TTavrelRun R{};
    const std::string Noise = TestSupport::CaptureOutput(STDERR_FILENO, [&] { R = View(Args); });
    EXPECT_EQ(R.Status, ExitFailure) << Args[0];
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    EXPECT_NE(R.Err.find("tavrel " + Args[0] + ": "), std::string::npos) << R.Err;
    EXPECT_EQ(Noise, "") << Args[0];
  }
  for (const auto& [Name, Value] : Saved)
    setenv(Name.c_str(), Value.c_str(), 1);
}

TEST(ViewCommand, AFormThatCannotBeLoadedGivesTheReadersError) {
  const TTavrelRun Missing = View({"view", "/no/such/form.dfm"});
  EXPECT_EQ(Missing.Status, ExitFailure);
  EXPECT_NE(Missing.Err.find("/no/such/form.dfm"), std::string::npos);
}

TEST(ViewCommand, ArgumentsAreChecked) {
  for (const std::vector<std::string>& Args : {std::vector<std::string>{"view", Form, Form},
                                               {"view", "--size"},
                                               {"view", "--watch"},
                                               {"view", "-", "--watch"}}) {
    const TTavrelRun R = View(Args);
    EXPECT_EQ(R.Status, ExitUsage);
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    EXPECT_NE(R.Err.find("(see tavrel view --help)"), std::string::npos) << R.Err;
  }
  EXPECT_EQ(View({"view", "--help"}).Status, ExitOk);
}

} // namespace
