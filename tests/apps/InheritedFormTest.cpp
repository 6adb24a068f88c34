// tavrel design on the inherited forms of the shared corpus, headless: a form saved after a
// change stays inherited, keeps its children's order and flags and stores the change alone, in
// every kind of file; saved unchanged it is its own bytes.
#include "Platform/Classes/FormResource.h"
#include "Platform/Core/Streams.h"
#include "Support/CodesnipForms.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace Platform;

const fs::path Codesnip = fs::path(TestSupport::SharedDir()) / "corpus/forms/codesnip";

std::string ReadText(const fs::path& FileName) {
  TMemoryStream S;
  S.LoadFromFile(FileName.string());
  return std::string(S.Bytes().begin(), S.Bytes().end());
}

std::vector<Byte> ReadBytes(const fs::path& FileName) {
  TMemoryStream S;
  S.LoadFromFile(FileName.string());
  return S.Bytes();
}

void WriteBytes(const fs::path& FileName, const std::vector<Byte>& Bytes) {
  TMemoryStream S;
  S.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  S.SaveToFile(FileName.string());
}

// A whole line of the file replaced by the lines of After (joined by line feeds).
struct TLineEdit {
  const char* Before;
  const char* After;
};

// Where the form is designed: alone in its folder, or beside its ancestors' forms and the
// units that name each form's parent class.
enum class TSetup { Alone, WithAncestors };

struct TInheritedCase {
  const char* Name;
  const char* File;
  std::vector<std::string> Steps;
  std::vector<TLineEdit> Edits; // worked out by hand: what the change must do to the file
  std::vector<TSetup> Setups = {TSetup::Alone, TSetup::WithAncestors};
  bool AncestorsLoad = true; // beside them: false where one uses a class this platform lacks
};


void PrintTo(const TInheritedCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

const TInheritedCase Cases[] = {
    {"RootCaption",
     "FmGenericOKDlg.dfm",
     {"--set", "Caption=Confirm"},
     {{"  Caption = 'GenericOKDlg'", "  Caption = 'Confirm'"}}},
    {"InheritedChildGainsAProperty",
     "FmGenericOKDlg.dfm",
     {"--select", "btnHelp", "--set", "Caption=Hilfe"},
     {{"  inherited btnHelp: TButton", "  inherited btnHelp: TButton\n    Caption = 'Hilfe'"}}},
    {"InheritedChildMovedWithItsExplicitLeft",
     "FmUserBugReportDlg.dfm",
     {"--select", "btnClose", "--move", "8,0"},
     {{"    Left = 231", "    Left = 239"}, {"    ExplicitLeft = 231", "    ExplicitLeft = 239"}},
     {TSetup::Alone, TSetup::WithAncestors},
     false},
    {"NewChildKeepsItsPositionAmongInheritedOnes",
     "FmUserBugReportDlg.dfm",
     {"--select", "lblInstruct1", "--set", "Caption=Thanks."},
     {{"      Caption = 'Thanks for taking the time to report a bug.'",
       "      Caption = 'Thanks.'"}},
     {TSetup::Alone, TSetup::WithAncestors},
     false},
    {"StoredValueSetBackToTheDefaultStaysStored",
     "FmHelpAware.dfm",
     {"--set", "KeyPreview=False"},
     {{"  KeyPreview = True", "  KeyPreview = False"}}},
    {"RootBesideItsExplicitSize",
     "FmCategoryEditDlg.dfm",
     {"--set", "Caption=Edit"},
     {{"  Caption = 'CategoryEditDlg'", "  Caption = 'Edit'"}}},
    {"Unchanged",
     "FmUserBugReportDlg.dfm",
     {"--select", "btnClose"},
     {},
     {TSetup::Alone, TSetup::WithAncestors},
     false},
    {"UnchangedOnItsAncestors", "FmCategoryEditDlg.dfm", {"--select", "CategoryEditDlg"}, {}},
    // The panel comes from the ancestors, so the new button goes into it.
    {"NewChildInAPanelOfTheAncestors",
     "FmCategoryEditDlg.dfm",
     {"--add", "TButton", "--at", "16,16"},
     {{"  TextHeight = 13", "  TextHeight = 13\n"
                            "  inherited pnlBody: TPanel\n"
                            "    object Button1: TButton\n"
                            "      Left = 8\n"
                            "      Top = 8\n"
                            "      Width = 75\n"
                            "      Height = 25\n"
                            "      Caption = 'Button1'\n"
                            "    end\n"
                            "  end"}},
     {TSetup::WithAncestors}},
    // The button lies where the ancestor put it (312), which the file does not store.
    {"InheritedChildMovedFromWhereItsAncestorPutIt",
     "FmGenericOKDlg.dfm",
     {"--select", "btnHelp", "--move", "8,0"},
     {{"  inherited btnHelp: TButton", "  inherited btnHelp: TButton\n    Left = 320"}},
     {TSetup::WithAncestors}},
};

std::string Edited(std::string Text, const std::vector<TLineEdit>& Edits) {
  for (const TLineEdit& E : Edits) {
    const std::string Line = std::string(E.Before) + "\n";
    const std::size_t At = Text.find(Line);
    if (At == std::string::npos || Text.find(Line, At + 1) != std::string::npos) {
      ADD_FAILURE() << "the file has no single line '" << E.Before << "'";
      return Text;
    }
    Text.replace(At, Line.size(), std::string(E.After) + "\n");
  }
  return Text;
}

// The corpus's files are text with line feeds; the other kinds are made from them.
struct TKind {
  const char* Name;
  std::vector<Byte> (*Make)(const std::string& Text);
};

std::vector<Byte> AsIs(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

std::vector<Byte> WithCrLf(const std::string& Text) {
  std::string Out;
  for (const char C : Text)
    Out += C == '\n' ? std::string("\r\n") : std::string(1, C);
  return {Out.begin(), Out.end()};
}

std::vector<Byte> AsBinary(const std::string& Text) {
  return BinaryToFormFile(FormFileToBinary(AsIs(Text)), TFormFileKind::Binary);
}

std::vector<Byte> AsResource(const std::string& Text) {
  return BinaryToFormFile(FormFileToBinary(AsIs(Text)), TFormFileKind::Resource);
}

// A form file as text, so that a failure shows where two files differ.
std::string Readable(const std::vector<Byte>& File) {
  const std::vector<Byte> Text =
      DetectFormFileKind(File) == TFormFileKind::Text
          ? File
          : BinaryToFormFile(FormFileToBinary(File), TFormFileKind::Text);
  return {Text.begin(), Text.end()};
}

const TKind Kinds[] = {
    {"text LF", AsIs}, {"text CR LF", WithCrLf}, {"binary", AsBinary}, {"resource", AsResource}};

class InheritedForm : public testing::TestWithParam<TInheritedCase> {
protected:
  void SetUp() override {
    if (!fs::exists(Codesnip)) GTEST_SKIP() << "no shared corpus at " << Codesnip;
    Dir = fs::temp_directory_path() /
          ("tavrel-inherited-" + std::to_string(::getpid()) + "-" + GetParam().Name);
  }
  void TearDown() override {
    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);
  }

  // A fresh folder; with ancestors, every codesnip form and a unit for each of the chains'.
  void Prepare(TSetup Setup) {
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    if (Setup == TSetup::WithAncestors) TestSupport::PlaceCodesnipForms(Codesnip, Dir);
  }

  fs::path Dir;
};

TEST_P(InheritedForm, SavedAfterTheChangeStoresTheChangeAlone) {
  const TInheritedCase& Case = GetParam();
  const std::string Original = ReadText(Codesnip / Case.File);
  const std::string Expected = Edited(Original, Case.Edits);
  for (const TSetup Setup : Case.Setups) {
    SCOPED_TRACE(Setup == TSetup::Alone ? "alone" : "beside its ancestors");
    for (const TKind& Kind : Kinds) {
      SCOPED_TRACE(Kind.Name);
      Prepare(Setup);
      const fs::path Form = Dir / Case.File;
      WriteBytes(Form, Kind.Make(Original));
      std::vector<std::string> Args = {"design", Form.string(), "--headless"};
      Args.insert(Args.end(), Case.Steps.begin(), Case.Steps.end());
      Args.push_back("--save");
      const TTavrelRun R = RunTavrelCapturing(Args);
      ASSERT_EQ(R.Status, TavrelCli::ExitOk) << R.Err;
      const bool Without = Setup == TSetup::WithAncestors && !Case.AncestorsLoad;
      EXPECT_EQ(R.Err.find("designed without its ancestors") != std::string::npos, Without)
          << R.Err;
      const std::vector<Byte> Saved = ReadBytes(Form);
      const std::vector<Byte> Want = Kind.Make(Expected);
      EXPECT_EQ(Readable(Saved), Readable(Want));
      EXPECT_TRUE(Saved == Want) << "not the same bytes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codesnip, InheritedForm, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TInheritedCase>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
