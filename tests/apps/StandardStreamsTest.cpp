// "-" as the standard input and the standard output of the commands, read from and written to
// pipes, and at most one input from the standard input in a run.
#include "Support/StandardStreams.h"

#include "Support/TempFolder.h"
#include "apps/TavrelRun.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using TestSupport::CaptureOutput;
using TestSupport::TTempFolder;
using TestSupport::WithStandardInput;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string, so the tests first assert that the run writing it succeeded.
std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

constexpr const char* SmallForm = "object Form1: TForm\n"
                                  "  ClientHeight = 5\n"
                                  "  ClientWidth = 7\n"
                                  "  Color = clOlive\n"
                                  "end\n";

// The run's outcome, with what it wrote to the process's standard output.
struct TPipedRun {
  // Run.Out and Run.Err hold what went to the string streams passed to the command; StandardOutput
  // holds what reached the descriptor itself, where "-" sends a picture or form.
  TTavrelRun Run;
  std::string StandardOutput;
};

TPipedRun RunPiped(const std::string& Input, const std::vector<std::string>& Args) {
  TPipedRun Result{};
  // The capture encloses the input redirection, so both are in place while the command runs.
  // CaptureOutput returns the text, which is why the run's own outcome leaves through the captured
  // Result.
  Result.StandardOutput = CaptureOutput(STDOUT_FILENO, [&] {
    WithStandardInput(Input, [&] { Result.Run = RunTavrelCapturing(Args); });
  });
  return Result;
}

class StandardStreams : public testing::Test {
protected:
  // The temporary stream closes at the end of the statement, so the form is complete on disk
  // before a test body reads it.
  void SetUp() override { std::ofstream(Folder.File("form.dfm")) << SmallForm; }
  TTempFolder Folder{"tavrel-standard-streams"};
};

} // namespace

TEST_F(StandardStreams, AFormReadFromStandardInputIsTheFormOfTheFile) {
  // The run on named files gives the reference; the piped run must then match it byte for byte.
  ASSERT_EQ(
      RunTavrelCapturing({"render", Folder.File("form.dfm"), "-o", Folder.File("a.png")}).Status,
      0);
  const TPipedRun Render = RunPiped(SmallForm, {"render", "-", "-o", "-"});
  ASSERT_EQ(Render.Run.Status, 0) << Render.Run.Err;
  EXPECT_EQ(Render.StandardOutput, ReadAll(Folder.File("a.png")));

  ASSERT_EQ(RunTavrelCapturing(
                {"convert", Folder.File("form.dfm"), "-o", Folder.File("b.dfm"), "--binary"})
                .Status,
            0);
  const TPipedRun Convert = RunPiped(SmallForm, {"convert", "-", "-o", "-", "--binary"});
  ASSERT_EQ(Convert.Run.Status, 0) << Convert.Run.Err;
  EXPECT_EQ(Convert.StandardOutput, ReadAll(Folder.File("b.dfm")));
  // And back: the binary form from standard input becomes the same text.
  const TPipedRun Back = RunPiped(Convert.StandardOutput, {"convert", "-", "-o", "-"});
  ASSERT_EQ(Back.Run.Status, 0) << Back.Run.Err;
  EXPECT_NE(Back.StandardOutput.find("Color = clOlive"), std::string::npos) << Back.StandardOutput;
}

TEST_F(StandardStreams, CompositeTakesOneOfItsInputsFromStandardInput) {
  ASSERT_EQ(
      RunTavrelCapturing({"render", Folder.File("form.dfm"), "-o", Folder.File("s.png")}).Status,
      0);
  ASSERT_EQ(RunTavrelCapturing({"composite", Folder.File("s.png"), "--luminosity", "30", "-o",
                                Folder.File("lit.bmp")})
                .Status,
            0);
  // The file run took BMP from the name lit.bmp. "-" has no extension and would mean PNG, so the
  // piped run needs --format bmp to give the same bytes.
  const TPipedRun Piped =
      RunPiped(ReadAll(Folder.File("s.png")),
               {"composite", "-", "--luminosity", "30", "-o", "-", "--format", "bmp"});
  ASSERT_EQ(Piped.Run.Status, 0) << Piped.Run.Err;
  EXPECT_EQ(Piped.StandardOutput, ReadAll(Folder.File("lit.bmp")));

  // Both the picture and the mask ask for standard input, which can be read only once. The run
  // must end with a single line of error and nothing on standard output.
  const TPipedRun Twice = RunPiped("", {"composite", "-", "--mask", "-", "-o", "-"});
  EXPECT_EQ(Twice.Run.Status, TavrelCli::ExitUsage);
  EXPECT_EQ(CountLines(Twice.Run.Err), 1) << Twice.Run.Err;
  EXPECT_NE(Twice.Run.Err.find("only one input can be read from standard input"), std::string::npos)
      << Twice.Run.Err;
  EXPECT_EQ(Twice.StandardOutput, "");
}

TEST_F(StandardStreams, MessagesCallItStandardInput) {
  // Empty input gets a message of its own, with "standard input" where a file's name would stand.
  const TPipedRun Empty = RunPiped("", {"render", "-", "-o", Folder.File("x.png")});
  EXPECT_EQ(Empty.Run.Status, TavrelCli::ExitUsage);
  EXPECT_NE(Empty.Run.Err.find("standard input is not a form file (it is empty)"),
            std::string::npos)
      << Empty.Run.Err;
  const TPipedRun Broken =
      RunPiped("object Form1: TForm\n  Left = \n", {"convert", "-", "--check"});
  EXPECT_EQ(Broken.Run.Status, TavrelCli::ExitUsage);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // message begins with this prefix.
  EXPECT_EQ(Broken.Run.Err.rfind("tavrel convert: standard input: ", 0), 0u) << Broken.Run.Err;
}

// The program itself, its output piped into another program through the shell.
TEST_F(StandardStreams, APictureToStandardOutputPipesIntoAnotherProgram) {
  // The quotes keep paths with spaces whole for the shell. od prints the first 8 bytes in
  // hexadecimal, one byte at a time, without offsets.
  const std::string Command = std::string("'") + TAVREL_PROGRAM + "' render '" +
                              Folder.File("form.dfm") + "' -o - | od -An -tx1 -N8";
  FILE* Pipe = ::popen(Command.c_str(), "r");
  ASSERT_NE(Pipe, nullptr);
  std::string Head;
  char Chunk[256];
  // fgets stops at a newline or a full chunk, so the pieces are joined until the pipe ends.
  while (std::fgets(Chunk, sizeof Chunk, Pipe) != nullptr)
    Head += Chunk;
  // A pipeline's status is by default that of its last command, here od; the bytes compared next
  // are what shows the picture arrived.
  EXPECT_EQ(::pclose(Pipe), 0);
  EXPECT_EQ(Head, " 89 50 4e 47 0d 0a 1a 0a\n"); // the PNG signature
}
