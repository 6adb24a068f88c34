#include "apps/tavrel/Commands.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace TavrelCli;

struct TViewRun {
  int Status;
  std::string Out, Err;
};

TViewRun View(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const int Status = RunTavrel(Args, Out, Err);
  return {Status, Out.str(), Err.str()};
}

const std::string Form = std::string(TAVREL_SOURCE_DIR) + "/docs/view-under-xvfb.dfm";

TEST(ViewCommand, WithoutADisplayItSaysSoAndSuggestsRender) {
  // A video driver that does not exist: SDL cannot open any display.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const TViewRun R = View({"view", Form});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(R.Status, ExitUsage);
  EXPECT_NE(R.Err.find("No display"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("tavrel render " + Form + " -o OUT.png"), std::string::npos) << R.Err;
}

TEST(ViewCommand, WithoutAFormItShowsTheBuiltInDemo) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const TViewRun R = View({"view"});
  unsetenv("SDL_VIDEODRIVER");
  // The demo loaded (its layer classes are known); only the display was missing.
  EXPECT_EQ(R.Status, ExitUsage);
  EXPECT_NE(R.Err.find("No display"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("tavrel render -o OUT.png"), std::string::npos) << R.Err;
}

TEST(ViewCommand, AFormThatCannotBeLoadedGivesTheReadersError) {
  const TViewRun Missing = View({"view", "/no/such/form.dfm"});
  EXPECT_EQ(Missing.Status, ExitUsage);
  EXPECT_NE(Missing.Err.find("/no/such/form.dfm"), std::string::npos);
}

TEST(ViewCommand, ArgumentsAreChecked) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"view", Form, Form}, {"view", "--size"}}) {
    const TViewRun R = View(Args);
    EXPECT_EQ(R.Status, ExitUsage);
    EXPECT_NE(R.Err.find("usage: tavrel view [FORM]"), std::string::npos);
  }
  EXPECT_EQ(View({"view", "--help"}).Status, ExitOk);
}

} // namespace
