// Every real form file of the shared corpus converts both ways and parses without classes.
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"
#include "Support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Decides how strict the comparisons are. Platform text must come back byte for byte, PlatformLF
// text must match once its line ends are turned into CRLF, and for OtherWriter text two binaries
// are compared instead.
enum class TOrigin {
  Platform,    // written by the platform's IDE: conversions reproduce it byte for byte
  PlatformLF,  // the same, stored with LF line ends by the repository it came from
  OtherWriter, // written by another writer (Lazarus): conversions must be stable, not equal
};

// One row feeds each of the parameterised tests below. Path and TextTwin are relative to
// CorpusDir(). Kind is both the answer expected from DetectFormFileKind and the kind a binary is
// rebuilt into; a null TextTwin makes the twin test skip the row.
struct TCorpusFile {
  const char* Path;
  TFormFileKind Kind;
  TOrigin Origin;
  const char* RootClass;
  const char* TextTwin; // for binaries: the developers' text dump of the same form
};

// Test listings name the file rather than dumping the record's bytes.
void PrintTo(const TCorpusFile& File, std::ostream* Out) {
  *Out << File.Path;
}

// The text twins of the binary forms also stand here as rows of their own, so they are converted
// as text too. Test names are made from Path with punctuation replaced, so two paths that differ
// only in punctuation would clash.
const TCorpusFile CorpusFiles[] = {
    {"inno-setup/binary-2018/CompSignTools.dfm", TFormFileKind::Resource, TOrigin::Platform,
     "TSignToolsForm", "inno-setup/binary-2018/CompSignTools.dfm.txt"},
    {"inno-setup/binary-2018/CompStartup.dfm", TFormFileKind::Resource, TOrigin::Platform,
     "TStartupForm", "inno-setup/binary-2018/CompStartup.dfm.txt"},
    {"inno-setup/binary-2018/CompForm.dfm", TFormFileKind::Resource, TOrigin::Platform,
     "TCompileForm", "inno-setup/binary-2018/CompForm.dfm.txt"},
    {"inno-setup/binary-2018/CompWizard.dfm", TFormFileKind::Resource, TOrigin::Platform,
     "TWizardForm", "inno-setup/binary-2018/CompWizard.dfm.txt"},
    {"inno-setup/binary-2018/CompSignTools.dfm.txt", TFormFileKind::Text, TOrigin::Platform,
     "TSignToolsForm", nullptr},
    {"inno-setup/binary-2018/CompStartup.dfm.txt", TFormFileKind::Text, TOrigin::Platform,
     "TStartupForm", nullptr},
    {"inno-setup/binary-2018/CompForm.dfm.txt", TFormFileKind::Text, TOrigin::Platform,
     "TCompileForm", nullptr},
    {"inno-setup/binary-2018/CompWizard.dfm.txt", TFormFileKind::Text, TOrigin::Platform,
     "TWizardForm", nullptr},
    {"inno-setup/text-2019/CompForm.dfm", TFormFileKind::Text, TOrigin::Platform, "TCompileForm",
     nullptr},
    {"codesnip/FmBase.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TBaseForm", nullptr},
    {"codesnip/FmHelpAware.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "THelpAwareForm",
     nullptr},
    {"codesnip/FmGenericDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TGenericDlg", nullptr},
    {"codesnip/FmGenericModalDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TGenericModalDlg",
     nullptr},
    {"codesnip/FmGenericOKDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TGenericOKDlg",
     nullptr},
    {"codesnip/FmCategoryEditDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TCategoryEditDlg",
     nullptr},
    {"codesnip/FmDeleteCategoryDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF,
     "TDeleteCategoryDlg", nullptr},
    {"codesnip/FmGenericViewDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TGenericViewDlg",
     nullptr},
    {"codesnip/FmBugReportBaseDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF,
     "TBugReportBaseDlg", nullptr},
    {"codesnip/FmUserBugReportDlg.dfm", TFormFileKind::Text, TOrigin::PlatformLF,
     "TUserBugReportDlg", nullptr},
    {"codesnip/FrCategoryList.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TCategoryListFrame",
     nullptr},
    {"codesnip/FrPrefsBase.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TPrefsBaseFrame",
     nullptr},
    {"codesnip/FrRTFShowCase.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "TRTFShowCaseFrame",
     nullptr},
    {"codesnip/FrHiliterPrefs.dfm", TFormFileKind::Text, TOrigin::PlatformLF, "THiliterPrefsFrame",
     nullptr},
    {"lcl/finddlgunit.bin", TFormFileKind::Binary, TOrigin::OtherWriter, "TFindDialogForm",
     "lcl/finddlgunit.lfm"},
    {"lcl/finddlgunit.lfm", TFormFileKind::Text, TOrigin::OtherWriter, "TFindDialogForm", nullptr},
    {"swan/unit1.lfm", TFormFileKind::Text, TOrigin::OtherWriter, "TForm1", nullptr},
    {"swan/unitframegridmemory.lfm", TFormFileKind::Text, TOrigin::OtherWriter, "TFrameGridMemory",
     nullptr},
};

fs::path CorpusDir() {
  return fs::path(TestSupport::SharedDir()) / "corpus" / "forms";
}

// Binary mode keeps CR and LF as stored, which the byte comparisons depend on. A file that cannot
// be opened gives an empty vector rather than an error, which is why SetUp checks for one.
std::vector<Byte> ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

std::string AsString(const std::vector<Byte>& Bytes) {
  return {Bytes.begin(), Bytes.end()};
}

// Expects bare LF line ends: "a\nb" becomes "a\r\nb", but a text that already has CRLF would get a
// second CR.
std::string WithCRLF(const std::string& Text) {
  std::string Out;
  for (const char C : Text) {
    if (C == '\n') Out += '\r';
    Out += C;
  }
  return Out;
}

std::vector<Byte> TextToBinary(const std::vector<Byte>& Text) {
  return FormFileToBinary(Text);
}
std::vector<Byte> BinaryToText(const std::vector<Byte>& Binary) {
  return BinaryToFormFile(Binary, TFormFileKind::Text);
}

class FormCorpus : public testing::TestWithParam<TCorpusFile> {
protected:
  void SetUp() override {
    // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies can
    // rely on Data being filled.
    if (!fs::exists(CorpusDir())) GTEST_SKIP() << "no shared corpus at " << CorpusDir();
    Data = ReadFile(CorpusDir() / GetParam().Path);
    ASSERT_FALSE(Data.empty()) << GetParam().Path;
  }
  std::vector<Byte> Data;
};

TEST_P(FormCorpus, IsRecognisedByContentAndParsesWithoutClasses) {
  EXPECT_EQ(DetectFormFileKind(Data), GetParam().Kind);
  // The tests here register no form class, so the tree has to carry class names as plain strings.
  const TFormObject Root = ReadFormFile(Data);
  EXPECT_EQ(Root.ClassName, GetParam().RootClass);
}

TEST_P(FormCorpus, ConvertsBothWays) {
  const TCorpusFile& File = GetParam();
  if (File.Kind == TFormFileKind::Text) {
    const std::vector<Byte> Binary = TextToBinary(Data);
    const std::vector<Byte> Text = BinaryToText(Binary);
    switch (File.Origin) {
    case TOrigin::Platform:
      EXPECT_EQ(AsString(Text), AsString(Data));
      break;
    case TOrigin::PlatformLF:
      EXPECT_EQ(AsString(Text), WithCRLF(AsString(Data)));
      break;
    case TOrigin::OtherWriter:
      // The writer's layout differs from that of Lazarus, so the texts are not compared.
      // Converting the written text again must give the first binary, which shows that the text
      // carries everything the binary holds.
      EXPECT_EQ(TextToBinary(Text), Binary);
      break;
    }
    return;
  }
  // Data is a resource or a bare binary here. FormFileToBinary brings both to the bare stream,
  // which is what the text conversion works on; the last check goes back to File.Kind.
  const std::vector<Byte> Bare = FormFileToBinary(Data);
  EXPECT_EQ(TextToBinary(BinaryToText(Bare)), Bare);
  // The resource wrapper is rebuilt exactly, header included.
  EXPECT_EQ(BinaryToFormFile(Bare, File.Kind), Data);
}

TEST_P(FormCorpus, BinaryMatchesItsTextTwin) {
  const TCorpusFile& File = GetParam();
  if (File.TextTwin == nullptr) GTEST_SKIP() << "no text twin";
  const std::vector<Byte> Twin = ReadFile(CorpusDir() / File.TextTwin);
  const std::vector<Byte> Bare = FormFileToBinary(Data);
  EXPECT_EQ(TextToBinary(Twin), Bare);
  // Lazarus lays out its text differently, so for its pair only the binaries are compared;
  // FormCorpusLazarus compares the texts after evening out the layout.
  if (File.Origin == TOrigin::Platform) {
    EXPECT_EQ(AsString(BinaryToText(Bare)), AsString(Twin));
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FormCorpus, testing::ValuesIn(CorpusFiles),
                         [](const testing::TestParamInfo<TCorpusFile>& Info) {
                           std::string Name = Info.param.Path;
                           // Googletest allows only letters, digits and underscores in a test
                           // name. The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char& C : Name)
                             if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
                           return Name;
                         });

// The FPC-written stream converts to its .lfm except that Lazarus closes a list on a line of
// its own and ends lines with LF.
TEST(FormCorpusLazarus, BinaryStreamConvertsToItsLfm) {
  if (!fs::exists(CorpusDir())) GTEST_SKIP() << "no shared corpus at " << CorpusDir();
  std::string Lfm = AsString(ReadFile(CorpusDir() / "lcl/finddlgunit.lfm"));
  std::string Joined;
  for (std::size_t I = 0; I < Lfm.size(); ++I) {
    // At a line end, looks past the indentation of the next line. If a closing bracket follows,
    // the line end and the spaces are dropped, so "2\n  )" becomes "2)", the way the platform
    // closes a list.
    if (Lfm[I] == '\n') {
      std::size_t J = I + 1;
      while (J < Lfm.size() && Lfm[J] == ' ')
        ++J;
      if (J < Lfm.size() && Lfm[J] == ')') {
        // The loop's own increment then lands on the bracket, which is appended as an ordinary
        // character.
        I = J - 1;
        continue;
      }
    }
    Joined += Lfm[I];
  }
  const std::vector<Byte> Bin = ReadFile(CorpusDir() / "lcl/finddlgunit.bin");
  // CRLF is added last, because the joining above looks for a bare LF followed by spaces.
  EXPECT_EQ(AsString(BinaryToText(Bin)), WithCRLF(Joined));
}

} // namespace
