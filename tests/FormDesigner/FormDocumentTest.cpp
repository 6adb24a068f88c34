// Form files opened for design: saved unchanged they are the same bytes, saved changed they
// keep their kind and every event's handler name, and a missing file is a new form.
#include "FormDesigner/FormDocument.h"

#include "DesignerFixture.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/FormTree.h"
#include "Support/TestPaths.h"
#include "Tavrel/Layer.h"

using namespace DesignerFixture;

namespace {

// Takes form files through a full round trip: bytes are written to a file, a designer host opens
// and perhaps changes them, Save writes them back, and the result is compared as bytes or parsed
// again into a tree of objects. Because the same content is fed in as text, binary and resource, a
// failure in one kind points at that kind's reader or writer. The later tests build small text
// forms inline, to control exactly which line breaks and which stored position the host starts
// from.
const std::string EditorLayout = TestSupport::SourceDir() + "/TavrelReg/ChannelEdit.dfm";

struct TKindCase {
  const char* Name;
  TFormFileKind Kind;
};
const TKindCase Kinds[] = {{"text", TFormFileKind::Text},
                           {"binary", TFormFileKind::Binary},
                           {"resource", TFormFileKind::Resource}};

// Goes through the binary form whatever the source kind is, so one source file can supply all the
// kinds. The result is what this converter writes, and the round trip below compares against that
// rather than against the source on disk.
std::vector<Byte> AsKind(const std::vector<Byte>& File, TFormFileKind Kind) {
  return BinaryToFormFile(FormFileToBinary(File), Kind);
}

class FormDocumentTest : public DesignerTest {};

TEST_F(FormDocumentTest, AnUnchangedFormSavesByteIdenticalInEveryKind) {
  for (const std::string& Source : {Examples + "demo.dfm", EditorLayout}) {
    for (const TKindCase& K : Kinds) {
      SCOPED_TRACE(Source + " as " + K.Name);
      const std::vector<Byte> Original = AsKind(ReadFile(Source), K.Kind);
      // Each pass reuses the same file name, so Open has to replace both the file and the host of
      // the pass before.
      TDesignerHost& H = Open("form.dfm", Original);
      EXPECT_FALSE(H.Modified());
      H.Save();
      EXPECT_EQ(ReadFile(File("form.dfm")), Original);
    }
  }
}

TEST_F(FormDocumentTest, AChangedFormKeepsItsKindItsClassAndItsHandlers) {
  for (const TKindCase& K : Kinds) {
    SCOPED_TRACE(K.Name);
    TDesignerHost& H = Open("editor.dfm", AsKind(ReadFile(EditorLayout), K.Kind));
    // SetProperty acts on the selected component, so the selection has to come first; Hint then
    // changes on Image and not on the form.
    H.Select("Image");
    H.SetProperty("Hint", "Preview");
    EXPECT_TRUE(H.Modified());
    H.Save();
    EXPECT_FALSE(H.Modified());
    const std::vector<Byte> Saved = ReadFile(File("editor.dfm"));
    EXPECT_EQ(DetectFormFileKind(Saved), K.Kind);
    const TFormObject Root = ReadFormFile(Saved);
    EXPECT_EQ(Root.ClassName, "TChannelEdit");
    const TFormObject* ToolBar = nullptr;
    for (const TFormObject& C : Root.Children)
      if (C.Name == "ToolBar") ToolBar = &C;
    ASSERT_NE(ToolBar, nullptr);
    ASSERT_FALSE(ToolBar->Children.empty());
    // Relies on SBOpen being the first child of ToolBar in the layout file; putting another
    // control before it there would make the handler check look at the wrong object.
    const TFormObject& SBOpen = ToolBar->Children.front();
    bool HasHandler = false;
    for (const TFormProperty& P : SBOpen.Properties)
      HasHandler |= P.Name == "OnClick" && P.Value.Str == "SBOpenClick";
    EXPECT_TRUE(HasHandler) << "the event lost its handler name";
  }
}

TEST_F(FormDocumentTest, AMissingFileOpensAsANewTextForm) {
  TDesignerHost& H = OpenExisting(File("new.dfm"));
  EXPECT_EQ(H.Form().Name(), "Form1");
  EXPECT_EQ(H.Form().Caption(), "Form1");
  // Opening alone creates nothing on disk; the file appears with the first Save.
  EXPECT_FALSE(std::filesystem::exists(File("new.dfm")));
  H.Save();
  const std::vector<Byte> Saved = ReadFile(File("new.dfm"));
  EXPECT_EQ(DetectFormFileKind(Saved), TFormFileKind::Text);
  EXPECT_EQ(ReadFormFile(Saved).ClassName, "TForm1");
}

TEST_F(FormDocumentTest, ADamagedFileIsAnErrorAndNothingIsWritten) {
  const std::vector<Byte> Damaged = Text("object Form1: TForm\n  Left = \n");
  WriteFile(File("bad.dfm"), Damaged);
  // The host is built directly because the error has to come out of its constructor; the bytes are
  // then compared to show that the failed load left the file alone.
  EXPECT_THROW(TDesignerHost Designer(File("bad.dfm"), Packages()), Exception);
  EXPECT_EQ(ReadFile(File("bad.dfm")), Damaged);
}

} // namespace

namespace {

TEST_F(FormDocumentTest, AChangedTextFormKeepsTheLineEndingsOfItsFile) {
  const std::string Lines[] = {"object Plain: TPlainForm", "  Caption = 'Plain'", "end"};
  const struct {
    const char* Name;
    const char* Break; // nothing: no file yet
    const char* Expected;
  } Cases[] = {{"LF", "\n", "\n"}, {"CR LF", "\r\n", "\r\n"}, {"new file", nullptr, "\r\n"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::string Content;
    // The break is added after the last line as well, so in the first two cases every line feed in
    // the content belongs to the tested kind. With no break the content goes unused, since that
    // case opens a missing file.
    for (const std::string& L : Lines)
      Content += L + (C.Break ? C.Break : "");
    TDesignerHost& H = C.Break ? Open("plain.dfm", Text(Content)) : OpenExisting(File("new.dfm"));
    H.SetProperty("Tag", "7");
    H.Save();
    const std::vector<Byte> Saved = ReadFile(File(C.Break ? "plain.dfm" : "new.dfm"));
    const std::string S(Saved.begin(), Saved.end());
    ASSERT_NE(S.find("Tag = 7"), std::string::npos);
    // Every line ends as expected: as many breaks of that kind as there are line feeds.
    const std::string Break = C.Expected;
    std::size_t Breaks = 0;
    // Moving on by one character is enough, as neither break can overlap itself.
    for (std::size_t At = S.find(Break); At != std::string::npos; At = S.find(Break, At + 1))
      ++Breaks;
    EXPECT_EQ(Breaks, static_cast<std::size_t>(std::count(S.begin(), S.end(), '\n')));
    // For LF the count above compares line feeds with themselves and would pass for a CR LF file
    // too; this check for carriage returns is what tells the two apart.
    EXPECT_EQ(std::count(S.begin(), S.end(), '\r') > 0, Break == "\r\n");
  }
}

} // namespace

namespace {

// The designer moves a form that would open under its tools without that being a change; saved
// after a change, the file keeps its own place unless the person moved the form since. An
// inherited form that left its place to its ancestor keeps leaving it.
TEST_F(FormDocumentTest, AFormPlacedByTheDesignerKeepsTheFilesPlace) {
  const std::string Plain =
      "object Plain: TPlainForm\n  Left = 40\n  Top = 30\n  Caption = 'Plain'\n"
      "  ClientHeight = 100\n  ClientWidth = 200\nend\n";
  const std::string Heir = "inherited Heir: THeirForm\n  Caption = 'Heir'\nend\n";
  const struct {
    const char* Name;
    const std::string& Form;
    bool MovedByThePerson;
    const char* Left; // as saved; "" for none
    const char* Top;
  } Cases[] = {{"placed", Plain, false, "40", "30"},
               {"placed, then moved", Plain, true, "524", "316"},
               {"inherited, placed", Heir, false, "", ""},
               {"inherited, placed, then moved", Heir, true, "524", "316"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDesignerHost& H = Open("placed.dfm", Text(C.Form));
    // Plays the part of the designer's own placing. TakeAsUnchanged then makes 500, 300 the
    // position that later moves are measured against: the first case still saves 40, 30 from the
    // file, while a further move to 524, 316 is saved as it is.
    H.Form().SetBounds(500, 300, H.Form().Width(), H.Form().Height());
    H.Document().TakeAsUnchanged();
    EXPECT_FALSE(H.Modified());
    H.SetProperty("Tag", "7");
    if (C.MovedByThePerson) H.Form().SetBounds(524, 316, H.Form().Width(), H.Form().Height());
    H.Save();
    const TFormObject Root = ReadFormFile(ReadFile(File("placed.dfm")));
    EXPECT_EQ(Root.Flags, ReadFormFile(Text(C.Form)).Flags);
    // Gives an empty string when the property is not stored, which is how the inherited cases show
    // that no position was written. Int is read whatever the value's type, so use it for integer
    // properties.
    const auto Stored = [&](const std::string& Name) {
      for (const TFormProperty& P : Root.Properties)
        if (P.Name == Name) return std::to_string(P.Value.Int);
      return std::string();
    };
    EXPECT_EQ(Stored("Left"), C.Left);
    EXPECT_EQ(Stored("Top"), C.Top);
    EXPECT_EQ(Stored("Tag"), "7");
  }
}

} // namespace
