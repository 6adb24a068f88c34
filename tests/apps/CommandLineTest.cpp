// The program's one parser: version, help anywhere, both forms of a value, and argument errors
// as one line with a hint, for every command alike.
#include "apps/TavrelRun.h"

#include <gtest/gtest.h>

namespace {

using namespace TavrelCli;

// Runs the program on the arguments and returns its status with both output texts, so a test can
// compare two runs in one expression.
TTavrelRun Tavrel(const std::vector<std::string>& Args) {
  return RunTavrelCapturing(Args);
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
  for (const char* Flag : {"--version", "-V"}) {
    const TTavrelRun R = Tavrel({Flag});
    EXPECT_EQ(R.Status, ExitOk) << Flag;
    // Compared whole, so extra text or a missing line break fails as well.
    EXPECT_EQ(R.Out, std::string("tavrel ") + TAVREL_VERSION + "\n") << Flag;
  }
}

TEST(CommandLine, HelpIsHonouredAnywhereAndWritesNothing) {
  // A help request wins over everything else on the line, even arguments that are wrong.
  const struct {
    std::vector<std::string> Args;
    const char* Usage;
  } Cases[] = {
      {{"--help"}, "Usage: tavrel [OPTIONS] SUBCOMMAND"},
      {{"-h"}, "Usage: tavrel [OPTIONS] SUBCOMMAND"},
      {{"help"}, "Usage: tavrel [OPTIONS] SUBCOMMAND"},
      {{"help", "render"}, "Usage: tavrel render"},
      {{"render", "--help"}, "Usage: tavrel render"},
      {{"render", "-o", "/no/such/dir/x.png", "--size", "wide", "-h"}, "Usage: tavrel render"},
      {{"composite", "--power", "9", "--help"}, "Usage: tavrel composite"},
      {{"convert", "--frobnicate", "--help"}, "Usage: tavrel convert"},
      {{"view", "a.dfm", "b.dfm", "--help"}, "Usage: tavrel view"},
  };
  // In the render row with -h, the size "wide" and the folder that does not exist go unreported:
  // the status is ExitOk, the usage is on Out and Err stays empty.
  for (const auto& C : Cases) {
    const TTavrelRun R = Tavrel(C.Args);
    EXPECT_EQ(R.Status, ExitOk) << testing::PrintToString(C.Args);
    EXPECT_NE(R.Out.find(C.Usage), std::string::npos) << R.Out;
    EXPECT_EQ(R.Err, "") << testing::PrintToString(C.Args);
  }
  // tavrel help CMD and CMD --help are the same text; the program's help lists every command.
  EXPECT_EQ(Tavrel({"help", "composite"}).Out, Tavrel({"composite", "--help"}).Out);
  const std::string Program = Tavrel({"--help"}).Out;
  // The line break and two spaces before the name, and the space after it, match an entry of the
  // command list. A mention inside a sentence or a usage line does not count.
  for (const char* Command : {"composite", "convert", "render", "view", "help"})
    EXPECT_NE(Program.find(std::string("\n  ") + Command + " "), std::string::npos) << Command;
}

// Which help the hint names depends on how far the parser came. With no known command it is the
// program's, as for "tavrel --frobnicate"; once the command is known it is that command's, as for
// "tavrel render --frobnicate".
TEST(CommandLine, ArgumentErrorsAreOneLineWithAHintAndStatusTwo) {
  const struct {
    std::vector<std::string> Args;
    // A part of the message: a whole phrase in some rows, in others just the option or argument
    // that has to be named.
    const char* Message;
    const char* Hint;
  } Cases[] = {
      {{}, "tavrel: no command given", "(see tavrel --help)"},
      {{"frobnicate"}, "tavrel: unknown command 'frobnicate'", "(see tavrel --help)"},
      {{"--frobnicate"}, "--frobnicate", "(see tavrel --help)"},
      {{"help", "frobnicate"}, "no command 'frobnicate'", ""},
      {{"render", "--frobnicate", "-o", "x.png"}, "--frobnicate", "(see tavrel render --help)"},
      // A misspelt option is named, not the option it left missing.
      {{"render", "--ouptut", "x.png"},
       "unknown argument '--ouptut'",
       "(see tavrel render --help)"},
      {{"render"}, "--output is required", "(see tavrel render --help)"},
      {{"render", "-o"}, "--output", "(see tavrel render --help)"},
      {{"render", "-o", "x.png", "--mouse", "1"},
       "--mouse: '1' is not a point X,Y",
       "(see tavrel render --help)"},
      {{"render", "a.dfm", "b.dfm", "-o", "x.png"}, "b.dfm", "(see tavrel render --help)"},
      {{"view", "a.dfm", "b.dfm"}, "b.dfm", "(see tavrel view --help)"},
      {{"view", "--size", "1x1"}, "--size", "(see tavrel view --help)"},
      {{"convert", "in.dfm"}, "-o OUT or --check is required", "(see tavrel convert --help)"},
      {{"convert", "in.dfm", "--text", "--bare", "-o", "x"},
       "--text excludes --bare",
       "(see tavrel convert --help)"},
      {{"composite", "in.bmp", "-o", "x.bmp", "--text-fx", "tfxGlow", "--text", "a"},
       "--text-fx: 'tfxGlow'",
       "(see tavrel composite --help)"},
  };
  for (const auto& C : Cases) {
    const TTavrelRun R = Tavrel(C.Args);
    EXPECT_EQ(R.Status, ExitUsage) << R.Err;
    // With a single line in Err, the two searches below also prove that message and hint stand on
    // the same line.
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find(C.Hint), std::string::npos) << R.Err;
    // Errors keep off the normal output, so a caller that reads Out does not take a message for a
    // result.
    EXPECT_EQ(R.Out, "") << R.Err;
  }
}

} // namespace
