// New, Open and Save As replace or rename the designed form, asking first about unsaved
// changes; the title names the file and marks unsaved changes.
#include "DesignerFixture.h"

using namespace DesignerFixture;

namespace {

// Drives the host's document commands against a small text form the fixture opens before each
// test. Moving Spot makes the form modified; the title, file name, component count and bytes on
// disk then show what each command did. Answers to the host's questions are queued on the backend
// before the command that asks, so their order must follow the order of the prompts.
const char* const Small = "object Small: TSmallForm\n  Left = 0\n  Top = 0\n  ClientWidth = 100\n"
                          "  ClientHeight = 80\n  object Spot: TLayer\n    Left = 8\n    Top = 8\n"
                          "    Width = 16\n    Height = 16\n  end\nend\n";

class DocumentCommandsTest : public DesignerTest {
protected:
  DocumentCommandsTest() { Open("small.dfm", Text(Small)); }
};

TEST_F(DocumentCommandsTest, TheTitleNamesTheFileAndMarksUnsavedChanges) {
  EXPECT_EQ(Host->Title(), "small.dfm");
  Host->Select("Spot");
  Host->Surface().MoveSelection(1, 0);
  EXPECT_EQ(Host->Title(), "small.dfm*");
  Host->Save();
  EXPECT_EQ(Host->Title(), "small.dfm");
}

TEST_F(DocumentCommandsTest, OpeningAnotherFormAsksAboutUnsavedChangesFirst) {
  WriteFile(File("other.dfm"), Text("object Other: TOtherForm\nend\n"));
  Host->Select("Spot");
  Host->Surface().MoveSelection(1, 0);
  // Cancel makes Open return false and keeps Small with its unsaved move, so the second Open has
  // to ask again; that accounts for the two message boxes counted below.
  Backend.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(Host->Open(File("other.dfm")));
  EXPECT_EQ(Host->Form().Name(), "Small");
  Backend.QueueMessageBoxAnswer(IDNO);
  EXPECT_TRUE(Host->Open(File("other.dfm")));
  EXPECT_EQ(Host->Form().Name(), "Other");
  EXPECT_FALSE(Host->CanUndo()) << "undo starts afresh";
  EXPECT_EQ(ReadFile(File("small.dfm")), Text(Small)) << "No dropped the change";
  EXPECT_EQ(Backend.MessageBoxes().size(), 2u);
  // A file that does not load leaves the designer on the form it had.
  WriteFile(File("broken.dfm"), Text("object Broken: TForm\n  Left = \n"));
  EXPECT_THROW(Host->Open(File("broken.dfm")), Exception);
  EXPECT_EQ(Host->Form().Name(), "Other");
}

TEST_F(DocumentCommandsTest, NewTakesTheFirstFreeFormNameBesideTheFile) {
  WriteFile(File("Form1.dfm"), Text(Small));
  EXPECT_TRUE(Host->New());
  EXPECT_EQ(Host->Document().FileName(), File("Form2.dfm"));
  EXPECT_EQ(Host->Form().ComponentCount(), 0);
  // Form2.dfm was not saved, so a look at the disk alone would offer Form2 again; the open
  // document's own name has to count as taken too.
  EXPECT_TRUE(Host->New());
  EXPECT_EQ(Host->Document().FileName(), File("Form3.dfm")) << "the unsaved Form2 is taken";
}

TEST_F(DocumentCommandsTest, SaveAsWritesTheFormInItsKindUnderTheNewName) {
  Host->Select("Spot");
  Host->Surface().MoveSelection(8, 0);
  Host->SaveAs(File("copy.dfm"));
  EXPECT_FALSE(Host->Modified());
  EXPECT_EQ(Host->Title(), "copy.dfm");
  const std::vector<Byte> Copy = ReadFile(File("copy.dfm"));
  const std::string Written(Copy.begin(), Copy.end());
  EXPECT_EQ(Written.rfind("object Small: TSmallForm", 0), 0u);
  // Spot's Left of 8 plus the move of 8 gives 16; the form's own Left stays 0, so the match comes
  // from Spot.
  EXPECT_NE(Written.find("Left = 16"), std::string::npos);
  EXPECT_EQ(Written.find('\r'), std::string::npos) << "the file's line feeds were not kept";
  EXPECT_EQ(ReadFile(File("small.dfm")), Text(Small));
}

} // namespace
