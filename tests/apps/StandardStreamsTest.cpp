// "-" as the standard input and the standard output of the commands, read from and written to
// pipes, and at most one input from the standard input in a run.
#include "Support/StandardStreams.h"

#include "Support/TempFolder.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"

#include <cstdio>
#include <fcntl.h>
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
  const TPipedRun Empty = RunPiped("", {"render", "-", "-o", Folder.File("x.png")});
  EXPECT_EQ(Empty.Run.Status, TavrelCli::ExitFailure);
  EXPECT_NE(Empty.Run.Err.find("standard input is not a form file (it is empty)"),
            std::string::npos)
      << Empty.Run.Err;
  const TPipedRun Broken =
      RunPiped("object Form1: TForm\n  Left = \n", {"convert", "-", "--check"});
  EXPECT_EQ(Broken.Run.Status, TavrelCli::ExitFailure);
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

// inspect, design and edit-channel read "-" and write "-" as the other commands do: the same
// result as with files.
TEST_F(StandardStreams, DesignInspectAndEditChannelTakeTheStandardStreams) {
  const std::string Form = Folder.File("form.dfm");
  const TTavrelRun FromFile = RunTavrelCapturing({"inspect", Form});
  ASSERT_EQ(FromFile.Status, 0) << FromFile.Err;
  const TPipedRun Inspect = RunPiped(SmallForm, {"inspect", "-"});
  ASSERT_EQ(Inspect.Run.Status, 0) << Inspect.Run.Err;
  EXPECT_EQ(Inspect.Run.Out, FromFile.Out);
  EXPECT_NE(Inspect.Run.Out.find("Form1.Color = clOlive"), std::string::npos) << Inspect.Run.Out;

  // Saved unchanged, the very bytes read; changed, what the file would hold.
  const TPipedRun Same = RunPiped(SmallForm, {"design", "-", "--headless", "--save"});
  ASSERT_EQ(Same.Run.Status, 0) << Same.Run.Err;
  EXPECT_EQ(Same.StandardOutput, SmallForm);
  const TPipedRun Changed = RunPiped(SmallForm, {"design", "-", "--headless", "--select", "Form1",
                                                 "--set", "Color=clRed", "--save"});
  ASSERT_EQ(Changed.Run.Status, 0) << Changed.Run.Err;
  ASSERT_EQ(RunTavrelCapturing({"design", Form, "--headless", "--select", "Form1", "--set",
                                "Color=clRed", "--save"})
                .Status,
            0);
  EXPECT_EQ(Changed.StandardOutput, ReadAll(Form));
  EXPECT_NE(Changed.StandardOutput.find("Color = clRed"), std::string::npos);

  const std::string Mask = TestSupport::SourceDir() + "/examples/masks/soft-disc.bmp";
  const std::string Glyph = TestSupport::SourceDir() + "/examples/glyphs/play.bmp";
  // Exported to the standard output: the channel file itself.
  const TPipedRun Exported = RunPiped("", {"edit-channel", Mask, "--headless", "--export", "-"});
  ASSERT_EQ(Exported.Run.Status, 0) << Exported.Run.Err;
  std::ofstream(Folder.File("copy.bmp"), std::ios::binary) << ReadAll(Mask);
  ASSERT_EQ(RunTavrelCapturing({"edit-channel", Folder.File("copy.bmp"), "--headless", "--export",
                                Folder.File("exported.bmp")})
                .Status,
            0);
  EXPECT_EQ(Exported.StandardOutput, ReadAll(Folder.File("exported.bmp")));
  // Imported from the standard input into a file: the file holds the imported channel.
  const TPipedRun Imported =
      RunPiped(ReadAll(Glyph), {"edit-channel", Folder.File("copy.bmp"), "--headless", "--mode",
                                "color", "--import", "-"});
  ASSERT_EQ(Imported.Run.Status, 0) << Imported.Run.Err;
  ASSERT_EQ(RunTavrelCapturing({"edit-channel", Folder.File("byfile.bmp"), "--headless", "--mode",
                                "color", "--import", Glyph})
                .Status,
            0);
  EXPECT_EQ(ReadAll(Folder.File("copy.bmp")), ReadAll(Folder.File("byfile.bmp")));
  // The channel itself from the standard input, changed, to the standard output.
  const TPipedRun Cleared = RunPiped(ReadAll(Mask), {"edit-channel", "-", "--headless", "--clear"});
  ASSERT_EQ(Cleared.Run.Status, 0) << Cleared.Run.Err;
  EXPECT_EQ(Cleared.StandardOutput.size(), 18u); // the empty channel: file header, a zero size
  const TPipedRun Twice =
      RunPiped(ReadAll(Mask), {"edit-channel", "-", "--headless", "--export", "-"});
  EXPECT_EQ(Twice.Run.Status, TavrelCli::ExitUsage);
  EXPECT_NE(Twice.Run.Err.find("only one output"), std::string::npos) << Twice.Run.Err;
}

// A standard output that cannot be written is named once, as "standard output" (not
// "-: ... standard output").
TEST_F(StandardStreams, AFullStandardOutputIsNamedOnce) {
  const int Saved = ::dup(STDOUT_FILENO);
  const int Full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(Full, 0);
  ::dup2(Full, STDOUT_FILENO);
  ::close(Full);
  const TTavrelRun R = RunTavrelCapturing({"convert", Folder.File("form.dfm"), "-o", "-"});
  ::dup2(Saved, STDOUT_FILENO);
  ::close(Saved);
  EXPECT_EQ(R.Status, TavrelCli::ExitFailure);
  EXPECT_EQ(R.Err.rfind("tavrel convert: Cannot write file \"standard output\"", 0), 0u) << R.Err;
  EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
}
