// tavrel convert: conversions through files, the --check report, and errors that leave no
// partial output behind.
#include "Support/TempFolder.h"
#include "Support/TestPaths.h"
#include "apps/tavrel/Commands.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives tavrel convert through RunTavrel on files of a scratch folder. Files are read and written
// in binary mode, so comparisons cover line ends byte for byte.
class ConvertCommand : public testing::Test {
protected:
  int Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), "convert");
    Out.str("");
    Err.str("");
    return TavrelCli::RunTavrel(Args, Out, Err);
  }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  // A file that does not exist reads as an empty string, the same as an empty file.
  static std::string Read(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
  }
  void Write(const std::string& Path, const std::string& Data) {
    std::ofstream(Path, std::ios::binary) << Data;
  }
  static int Lines(const std::string& S) {
    return static_cast<int>(std::count(S.begin(), S.end(), '\n'));
  }

  const TestSupport::TTempFolder Folder{"tavrel-convert"};
  const fs::path& Dir = Folder.Path();
  std::ostringstream Out, Err;
};

// Each part exercises one piece of the format: line breaks inside a string as #13#10, a component
// without a name, an inherited one with a position, and 70000, which does not fit in 16 bits. Line
// ends are CR LF because converted text is compared with this literal as a whole.
const char* SmallForm = "object Form1: TForm1\r\n"
                        "  Caption = 'Hello'#13#10'world'\r\n"
                        "  object Panel1: TPanel\r\n"
                        "    Left = 8\r\n"
                        "    object TPage\r\n"
                        "    end\r\n"
                        "  end\r\n"
                        "  inherited Button1: TButton [1]\r\n"
                        "    Tag = 70000\r\n"
                        "  end\r\n"
                        "end\r\n";

TEST_F(ConvertCommand, TextToBinaryAndBackReproducesTheFile) {
  Write(File("in.dfm"), SmallForm);
  ASSERT_EQ(Run({File("in.dfm"), "-o", File("bin.dfm")}), 0) << Err.str();
  const std::string Binary = Read(File("bin.dfm"));
  ASSERT_GE(Binary.size(), 3u);
  // The length 3 is spelled out because the literal contains a NUL, at which the string would
  // otherwise end after two bytes.
  EXPECT_EQ(Binary.substr(0, 3), std::string("\xFF\x0A\x00", 3)) << "resource header expected";
  ASSERT_EQ(Run({File("bin.dfm"), "-o", File("out.dfm")}), 0) << Err.str();
  EXPECT_EQ(Read(File("out.dfm")), SmallForm);
}

TEST_F(ConvertCommand, ExplicitKindsAreHonoured) {
  Write(File("in.dfm"), SmallForm);
  // Each step feeds the next: --bare writes the stream from its TPF0 signature, --binary puts a
  // resource header, starting with FF, in front of it, and --text restores the original. The
  // middle step also shows that binary input can be written as binary again.
  ASSERT_EQ(Run({File("in.dfm"), "--bare", "-o", File("bare.bin")}), 0) << Err.str();
  EXPECT_EQ(Read(File("bare.bin")).substr(0, 4), "TPF0");
  ASSERT_EQ(Run({File("bare.bin"), "--binary", "-o", File("res.dfm")}), 0) << Err.str();
  EXPECT_EQ(Read(File("res.dfm"))[0], '\xFF');
  ASSERT_EQ(Run({File("res.dfm"), "--text", "-o", File("t.dfm")}), 0) << Err.str();
  EXPECT_EQ(Read(File("t.dfm")), SmallForm);
}

TEST_F(ConvertCommand, AnOutputEndingInTxtIsTextUnlessAKindIsGiven) {
  Write(File("in.dfm"), SmallForm);
  const struct {
    std::vector<std::string> Kind;
    const char* Output;
    bool Text;
  } Cases[] = {
      {{}, "out.txt", true},          {{}, "OUT.TXT", true},
      {{}, "out.dfm", false},         {{"--binary"}, "out.txt", false},
      {{"--bare"}, "out.txt", false}, {{}, "out.txt.dfm", false},
  };
  for (const auto& C : Cases) {
    std::vector<std::string> Args = {File("in.dfm"), "-o", File(C.Output)};
    Args.insert(Args.end(), C.Kind.begin(), C.Kind.end());
    ASSERT_EQ(Run(Args), 0) << Err.str();
    EXPECT_EQ(Read(File(C.Output)) == SmallForm, C.Text) << C.Output;
    // out.txt is the target of three cases, so it is removed to keep one case's result from being
    // read in the next.
    fs::remove(File(C.Output));
  }
}

TEST_F(ConvertCommand, AFileThatIsNoFormSaysWhatItLooksLike) {
  const std::string Pictures = TestSupport::SourceDir() + "/examples/pictures/";
  Write(File("empty.dfm"), "");
  const struct {
    std::string File;
    const char* Looks;
  } Cases[] = {
      {Pictures + "landscape.jpg", "it looks like a JPEG picture"},
      {TestSupport::SourceDir() + "/docs/demo.png", "it looks like a PNG picture"},
      {TestSupport::SourceDir() + "/examples/masks/bevel-frame.bmp",
       "it looks like a bitmap picture"},
      {File("empty.dfm"), "it is empty"},
  };
  for (const auto& C : Cases)
    for (const char* Command : {"convert", "render", "view", "inspect", "design"}) {
      std::ostringstream CommandOut, CommandErr;
      std::vector<std::string> Args = {Command, C.File};
      // The extra arguments take these commands past their usage checks, so that they get as far
      // as reading the file; view and inspect need none.
      if (std::string(Command) == "convert") Args.push_back("--check");
      if (std::string(Command) == "render") Args.insert(Args.end(), {"-o", File("x.png")});
      if (std::string(Command) == "design") Args.insert(Args.end(), {"--headless", "--save"});
      EXPECT_EQ(TavrelCli::RunTavrel(Args, CommandOut, CommandErr), TavrelCli::ExitFailure);
      EXPECT_EQ(CommandErr.str(), std::string("tavrel ") + Command + ": " + C.File +
                                      " is not a form file (" + C.Looks + ")\n");
    }
  EXPECT_FALSE(fs::exists(File("x.png")));
}

TEST_F(ConvertCommand, CheckReportsTheComponentTree) {
  Write(File("in.dfm"), SmallForm);
  // Depth is shown by two spaces a level, and the four components counted are Form1, Panel1, the
  // nameless TPage and Button1. The property word follows the number: 1 property, 0 properties.
  ASSERT_EQ(Run({File("in.dfm"), "--check"}), 0) << Err.str();
  EXPECT_EQ(Out.str(), File("in.dfm") + ": text form, 4 components\n"
                                        "object Form1: TForm1 (1 property)\n"
                                        "  object Panel1: TPanel (1 property)\n"
                                        "    object TPage (0 properties)\n"
                                        "  inherited Button1: TButton [1] (1 property)\n");
}

// One malformed form. Name becomes part of the test's name and so must suit one, without spaces;
// Content is a std::string because it can contain NUL bytes.
struct TBadInput {
  const char* Name;
  std::string Content;
  const char* Reason; // part of the message
};

class ConvertBadInput : public ConvertCommand, public testing::WithParamInterface<TBadInput> {};

TEST_P(ConvertBadInput, FailsWithOneLineAndWritesNothing) {
  const std::string In = File("in.dfm"), Target = File("out.dfm");
  Write(In, GetParam().Content);
  // The target exists beforehand, so a conversion that opened it too early would show as lost
  // content.
  Write(Target, "previous content");
  for (const char* Kind : {"--text", "--binary"}) {
    EXPECT_EQ(Run({In, Kind, "-o", Target}), TavrelCli::ExitFailure);
    EXPECT_EQ(Lines(Err.str()), 1) << Err.str();
    EXPECT_NE(Err.str().find(In), std::string::npos) << Err.str();
    EXPECT_NE(Err.str().find(GetParam().Reason), std::string::npos) << Err.str();
    EXPECT_EQ(Read(Target), "previous content");
  }
  EXPECT_EQ(Run({In, "--check"}), TavrelCli::ExitFailure);
  EXPECT_EQ(Out.str(), "");
  std::vector<std::string> Left;
  for (const auto& E : fs::directory_iterator(Dir))
    Left.push_back(E.path().filename());
  EXPECT_EQ(Left.size(), 2u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConvertBadInput,
    testing::Values(TBadInput{"TruncatedBinary",
                              std::string("TPF0\x06TForm1\x05"
                                          "Form1\x04Left\x03\x10",
                                          22),
                              "Form1.Left: Unexpected end of stream"},
                    TBadInput{"UnknownValueType",
                              std::string("TPF0\x06TForm1\x05"
                                          "Form1\x04Left\x63\x00\x00",
                                          23),
                              "Unknown value type 99"},
                    TBadInput{"LengthPastTheEnd",
                              std::string("TPF0\x06TForm1\x05"
                                          "Form1\x04"
                                          "Data\x0A\xFF\xFF\xFF\x7F\x00\x00",
                                          27),
                              "past the end"},
                    TBadInput{"ResourceSizePastTheEnd",
                              std::string("\xFF\x0A\x00"
                                          "X\x00\x30\x10\xFF\x00\x00\x00TPF0",
                                          15),
                              "resource header"},
                    TBadInput{"TextWithoutEnd", "object Form1: TForm1\n  Left = 1\n", "line 3"},
                    TBadInput{"TextGarbage", "hello world", "line 1"}),
    [](const testing::TestParamInfo<TBadInput>& Info) { return Info.param.Name; });

// Every command names a missing input once, in the same words, and exits with 1.
TEST_F(ConvertCommand, MissingFileNamesItOnceInEveryCommand) {
  const std::string Form = File("absent.dfm"), Picture = File("absent.bmp");
  const struct {
    std::vector<std::string> Args;
    std::string Named;
  } Cases[] = {
      {{"convert", Form, "--check"}, Form},
      {{"convert", Form, "-o", File("x.dfm")}, Form},
      {{"render", Form, "-o", File("x.png")}, Form},
      {{"view", Form}, Form},
      {{"inspect", Form}, Form},
      {{"composite", Picture, "-o", File("x.png")}, Picture},
      {{"composite", TestSupport::SourceDir() + "/examples/pictures/landscape.jpg", "--mask",
        Picture, "-o", File("x.png")},
       Picture},
  };
  // The whole output is compared, so the name appears exactly once. The last row has an existing
  // surface, which makes the mask the missing file.
  for (const auto& C : Cases) {
    std::ostringstream CommandOut, CommandErr;
    EXPECT_EQ(TavrelCli::RunTavrel(C.Args, CommandOut, CommandErr), TavrelCli::ExitFailure)
        << C.Args[0];
    const std::string Message = CommandErr.str();
    EXPECT_EQ(Message, "tavrel " + C.Args[0] + ": " + C.Named + ": no such file\n");
  }
  EXPECT_FALSE(fs::exists(File("x.png")));
}

TEST_F(ConvertCommand, UsageErrorsExitWithTwo) {
  // The input exists, so status 2 comes from the arguments and not from a missing file, which
  // would give 1.
  Write(File("in.dfm"), SmallForm);
  // In order: no input, neither --check nor an output, -o without its value, --check together with
  // an output, two kinds at once, an unknown option, and two inputs.
  const std::vector<std::vector<std::string>> Bad = {
      {},
      {File("in.dfm")},
      {File("in.dfm"), "-o"},
      {File("in.dfm"), "--check", "-o", File("x")},
      {File("in.dfm"), "--text", "--binary", "-o", File("x")},
      {File("in.dfm"), "--frobnicate", "-o", File("x")},
      {File("in.dfm"), File("other.dfm"), "-o", File("x")},
  };
  for (const auto& Args : Bad) {
    EXPECT_EQ(Run(Args), 2) << testing::PrintToString(Args);
    EXPECT_FALSE(fs::exists(File("x")));
  }
}

TEST_F(ConvertCommand, CorpusBinaryConvertsToItsTwin) {
  const fs::path Corpus =
      fs::path(TestSupport::SharedDir()) / "corpus/forms/inno-setup/binary-2018";
  // The corpus lives in a shared folder that may be absent; the test is then skipped, not failed.
  if (!fs::exists(Corpus)) GTEST_SKIP() << "no form corpus at " << Corpus;
  ASSERT_EQ(Run({(Corpus / "CompStartup.dfm").string(), "-o", File("t.dfm")}), 0) << Err.str();
  EXPECT_EQ(Read(File("t.dfm")), Read((Corpus / "CompStartup.dfm.txt").string()));
  // The way back starts from the text just written, so the text has to carry all that the original
  // binary holds.
  ASSERT_EQ(Run({File("t.dfm"), "-o", File("b.dfm")}), 0) << Err.str();
  EXPECT_EQ(Read(File("b.dfm")), Read((Corpus / "CompStartup.dfm").string()));
}

} // namespace
