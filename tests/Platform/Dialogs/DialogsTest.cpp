/*
 * Checks the dialog components, their text helpers and the built-in dialog forms against a
 * headless backend that records requests and plays back queued answers. Execute turns a
 * component's settings into a TDialogRequest and takes over the answer only if it was accepted.
 * The form tests build a form directly on a request, drive its controls and call Accept, which
 * writes the result into that same request. The request is therefore declared before the form and
 * outlives it.
 */
#include "Platform/Dialogs/Dialogs.h"

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Dialogs/DialogForms.h"
#include "Platform/Windows/MessageQueue.h"
#include "Support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace DialogsTests {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

class DialogFixture : public ::testing::Test {
protected:
  // No test hands this object to a dialog, so constructing it is what makes it the backend in use.
  THeadlessBackend Headless;
  // Handles messages still queued while the backend exists, since the fixture's members are
  // destroyed only after TearDown.
  void TearDown() override { PumpMessages(); }
};

TEST_F(DialogFixture, OpenPictureDialogHandsItsSettingsToTheBackendAndTakesTheAnswer) {
  TOpenPictureDialog Dialog(nullptr);
  Dialog.SetTitle("Import Channel (Palette Bitmat)");
  Dialog.SetFilter("Bitmaps (*.bmp)|*.bmp");
  Dialog.SetDefaultExt("bmp");
  Dialog.SetOptions({ofHideReadOnly, ofFileMustExist});
  // An answer holds the accepted flag, the file name and the colour. It has to be queued before
  // Execute, which takes it during the call.
  Headless.QueueDialogAnswer({true, "/data/mask", clBlack});
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), "/data/mask.bmp") << "the default extension is added";
  ASSERT_EQ(Headless.Dialogs().size(), 1u);
  const TDialogRequest& R = Headless.Dialogs()[0];
  EXPECT_EQ(R.Kind, TDialogRequest::dkOpenFile);
  EXPECT_EQ(R.Title, "Import Channel (Palette Bitmat)");
  EXPECT_EQ(R.Filter, "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(R.DefaultExt, "bmp");
  // The request carries the options as plain bits, so they are turned back into a set before
  // comparing.
  EXPECT_EQ(TOpenOptions::FromBits(R.Options), (TOpenOptions{ofHideReadOnly, ofFileMustExist}));
}

TEST_F(DialogFixture, CancelledDialogsChangeNothing) {
  TSavePictureDialog Save(nullptr);
  Save.SetFileName("kept.bmp");
  EXPECT_FALSE(Save.Execute()) << "no scripted answer: cancelled";
  EXPECT_EQ(Save.FileName(), "kept.bmp");
  EXPECT_EQ(Headless.Dialogs().back().Kind, TDialogRequest::dkSaveFile);

  TColorDialog Color(nullptr);
  Color.SetColor(clRed);
  // The cancelled answer carries another colour, so a dialog that ignored the flag would end up
  // blue and fail the check.
  Headless.QueueDialogAnswer({false, "", clBlue});
  EXPECT_FALSE(Color.Execute());
  EXPECT_EQ(Color.Color(), clRed);
}

TEST_F(DialogFixture, ColorDialogStartsAtItsColourAndTakesTheChosenOne) {
  TColorDialog Color(nullptr);
  EXPECT_EQ(Color.Color(), clBlack) << "the default colour";
  Color.SetColor(clTeal);
  Headless.QueueDialogAnswer({true, "", clFuchsia});
  ASSERT_TRUE(Color.Execute());
  EXPECT_EQ(Color.Color(), clFuchsia);
  // The recorded request still holds the colour from before the answer, even though the dialog has
  // since moved on to clFuchsia.
  EXPECT_EQ(Headless.Dialogs().back().Color, clTeal) << "the dialog opens at the colour it has";
  EXPECT_EQ(Headless.Dialogs().back().Kind, TDialogRequest::dkColor);
}

TEST_F(DialogFixture, ExistingExtensionIsKept) {
  TSaveDialog Save(nullptr);
  Save.SetDefaultExt("bmp");
  Headless.QueueDialogAnswer({true, "out.dib", clBlack});
  ASSERT_TRUE(Save.Execute());
  EXPECT_EQ(Save.FileName(), "out.dib");
}

TEST(Filters, PartsAndMasks) {
  // Bars separate names from patterns, so these four parts make two entries; semicolons then split
  // the patterns of one entry.
  const auto Entries = ParseFilter("Bitmaps (*.bmp)|*.bmp|Pictures|*.png;*.JPG");
  ASSERT_EQ(Entries.size(), 2u);
  EXPECT_EQ(Entries[1].Name, "Pictures");
  EXPECT_EQ(Entries[1].Masks, (std::vector<std::string>{"*.png", "*.JPG"}));
  EXPECT_TRUE(MatchesMasks("photo.jpg", Entries[1].Masks)) << "case is ignored";
  EXPECT_FALSE(MatchesMasks("photo.jpeg", Entries[1].Masks));
  EXPECT_TRUE(MatchesMasks("anything", {"*.*"}));
  EXPECT_EQ(ParseFilter("").size(), 1u) << "an empty filter lists everything";
  // A name with no pattern behind it still yields an entry.
  EXPECT_EQ(ParseFilter("Broken").size(), 1u);
}

TEST(Colors, HexTexts) {
  TColor C;
  EXPECT_TRUE(HexToColor("#FF8000", C));
  // The text puts red first while a TColor keeps red in its lowest byte, so #FF8000 is stored as
  // 0x0080FF.
  EXPECT_EQ(C, RGB(255, 128, 0));
  EXPECT_EQ(ColorToHex(C), "#FF8000");
  EXPECT_EQ(ColorToHex(clBtnFace), "#C0C0C0") << "system colours resolved";
  // In turn: no text, too few digits, letters that are not hexadecimal, too many digits, and a
  // colour name.
  for (const char* Bad : {"", "#12345", "#GG0000", "#1234567", "red"})
    EXPECT_FALSE(HexToColor(Bad, C)) << Bad;
}

class FileFormFixture : public DialogFixture {
protected:
  const TestSupport::TTempFolder Folder{"tavrel-dialogs"};
  // Initialised from Folder, which therefore has to be declared first.
  const fs::path& Dir = Folder.Path();
  void SetUp() override {
    fs::create_directories(Dir / "sub");
    for (const char* Name : {"b.bmp", "a.bmp", "notes.txt"})
      std::ofstream(Dir / Name) << "x";
  }
};

TEST_F(FileFormFixture, ListsFoldersThenMatchingFiles) {
  TDialogRequest R;
  R.Filter = "Bitmaps (*.bmp)|*.bmp|All|*.*";
  R.InitialDir = Dir.string();
  TFileDialogForm Form(R);
  // The form resolves its directory, so the plain path could differ where the temporary folder
  // lies behind a symbolic link.
  EXPECT_EQ(Form.Directory(), fs::weakly_canonical(Dir).string());
  // Folders stand in brackets, the parent first. The files come out sorted although b.bmp was
  // created before a.bmp, and the first filter hides notes.txt.
  EXPECT_EQ(Form.Files()->Items(), (std::vector<std::string>{"[..]", "[sub]", "a.bmp", "b.bmp"}));
  // One click moves on to the second filter, index 1 counting from 0, whose mask admits the text
  // file as well.
  Form.FilterButton()->Click();
  EXPECT_EQ(Form.FilterIndex(), 1);
  EXPECT_EQ(Form.Files()->Items().back(), "notes.txt");
}

TEST_F(FileFormFixture, OpenRefusesAMissingFileAndAddsTheDefaultExtension) {
  TDialogRequest R;
  R.Kind = TDialogRequest::dkOpenFile;
  R.DefaultExt = "bmp";
  R.InitialDir = Dir.string();
  R.Options = TOpenOptions{ofFileMustExist}.Bits();
  TFileDialogForm Form(R);
  Form.NameEdit()->SetText("missing");
  EXPECT_FALSE(Form.Accept());
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u) << "the user is told";
  // A refusal leaves the modal result unset, so the dialog would stay open and the same form can
  // accept a better name below.
  EXPECT_EQ(Form.ModalResult(), mrNone);
  Form.NameEdit()->SetText("a");
  EXPECT_TRUE(Form.Accept());
  EXPECT_EQ(R.FileName, (fs::weakly_canonical(Dir) / "a.bmp").string());
  EXPECT_EQ(Form.ModalResult(), mrOk);
}

TEST_F(FileFormFixture, TypingAFolderNameEntersIt) {
  TDialogRequest R;
  R.InitialDir = Dir.string();
  TFileDialogForm Form(R);
  Form.NameEdit()->SetText("sub");
  // False here means that the dialog is not finished, not that something failed: the name was used
  // to change folder.
  EXPECT_FALSE(Form.Accept());
  EXPECT_EQ(Form.Directory(), (fs::weakly_canonical(Dir) / "sub").string());
}

TEST_F(FileFormFixture, SaveAsksBeforeReplacing) {
  TDialogRequest R;
  R.Kind = TDialogRequest::dkSaveFile;
  R.InitialDir = Dir.string();
  R.Options = TOpenOptions{ofOverwritePrompt}.Bits();
  TFileDialogForm Form(R);
  Form.NameEdit()->SetText("a.bmp");
  // The answer is queued first because the prompt appears inside Accept. With No the name is
  // turned down; with Yes the same name goes through.
  Headless.QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(Form.Accept());
  Headless.QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(Form.Accept());
}

TEST_F(DialogFixture, ColorFormSelectsFromTheGridAndTheHexField) {
  TDialogRequest R;
  R.Kind = TDialogRequest::dkColor;
  R.Color = clRed;
  TColorDialogForm Form(R);
  EXPECT_EQ(Form.HexEdit()->Text(), "#FF0000") << "opens at the request's colour";
  const auto& Basic = TColorGrid::BasicColors();
  // Choosing a cell updates both the selected colour and the hex text.
  Form.Grid()->SetSelectedIndex(3);
  EXPECT_EQ(Form.Selected(), Basic[3]);
  EXPECT_EQ(Form.HexEdit()->Text(), ColorToHex(Basic[3]));
  // Accept takes the typed text, which here overrides the colour picked from the grid.
  Form.HexEdit()->SetText("#123456");
  EXPECT_TRUE(Form.Accept());
  EXPECT_EQ(R.Color, RGB(0x12, 0x34, 0x56));
  // Text that is no colour is refused, even though this form has already accepted once.
  Form.HexEdit()->SetText("nonsense");
  EXPECT_FALSE(Form.Accept());
}

} // namespace
} // namespace DialogsTests
