/*
 * Exercises the channel editor form on a headless screen, checking its stored layout and what its
 * tool buttons do to the channel being edited. The editing tests give the form the address of a
 * channel they hold, click buttons, then look at both that channel and the preview, since a change
 * must reach the two. Any dialog gets its answer, accept or cancel, before the click that opens
 * it. Two tests read the checkerboard picture, once as stored bytes and once as loaded, and the
 * last one builds the form without the package fixture.
 */
#include "PackageFixture.h"
#include "Platform/Classes/FormResource.h"

#include <iterator>
#include <set>

using namespace PackageFixture;
using Channels::cmAlphaChannel;
using Channels::cmColorChannel;
using TavrelReg::TChannelEdit;

namespace {

// Holds one form per test, built before the test body runs, so layout tests can inspect it without
// showing it or giving it a channel.
class ChannelEditTest : public PackageTest {
protected:
  ChannelEditTest() : Form(std::make_unique<TChannelEdit>(nullptr)) {}
  // The form has no owner to free it; it goes here, while the package and backend of the base
  // fixture still exist.
  ~ChannelEditTest() override { Form.reset(); }

  // The channel is passed by address and edited in place, so a test sees imports and clears in its
  // own variable. Pending messages are handled before the first check or click.
  void Edit(TChannel& Channel) {
    Form->SetChannel(&Channel);
    Form->Show();
    Application().ProcessMessages();
  }
  // A real click in the middle of a tool button.
  void Press(TToolButton* B) {
    Backend.Click(B->ClientToScreen({B->Width() / 2, B->Height() / 2}));
  }

  std::unique_ptr<TChannelEdit> Form;
};

// What the user sees of the stored layout: a sizeable tool window titled "Channel Editor", a flat
// tool bar along its top with the five buttons in order (a separator before the filter), each
// with an icon of its own from the bar's images, and the two preview layers filling the rest,
// the button layer over the image layer; and the dialogs the buttons open.
TEST_F(ChannelEditTest, StoredLayoutComesFromThePackageResource) {
  EXPECT_EQ(Form->Caption(), "Channel Editor");
  EXPECT_EQ(Form->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 237, 265));
  EXPECT_EQ(Form->Color(), clBtnFace);
  EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");

  const TRect Client = Form->ClientRect();
  const TRect Bar = Form->ToolBar->BoundsRect();
  EXPECT_EQ(Bar, Rect(0, 0, Client.Right, Bar.Bottom)) << "along the top, the full width";
  EXPECT_GT(Bar.Bottom, 0);
  EXPECT_TRUE(Form->ToolBar->Flat());
  EXPECT_EQ(Form->ToolBar->EdgeBorders(), TEdgeBorders{ebBottom});
  EXPECT_TRUE(Form->ToolBar->ShowHint());
  // Derived from the bar's measured bottom, so the bar may change height without breaking the
  // test: a bottom of 30 would give a preview of (0, 30, 237, 265).
  const TRect Preview = Rect(0, Bar.Bottom, Client.Right, Client.Bottom);
  EXPECT_EQ(Form->Image->BoundsRect(), Preview);
  EXPECT_EQ(Form->Button->BoundsRect(), Preview);
  EXPECT_EQ(Form->Image->Color(), clNone);
  EXPECT_EQ(Form->Image->ImageAlign(), Channels::aTile);
  EXPECT_EQ(Form->Image->MaskAlign(), Channels::aCenter);
  // Position among the form's child controls, where a later one lies over an earlier one; -1 if
  // the control is not a direct child.
  auto StackIndex = [this](const TControl* C) {
    for (int I = 0; I < Form->ControlCount(); ++I)
      if (Form->Controls(I) == C) return I;
    return -1;
  };
  // Needed before the comparison below, because a missing image layer would give -1 and pass as
  // lying under the button layer.
  EXPECT_GE(StackIndex(Form->Image), 0);
  EXPECT_LT(StackIndex(Form->Image), StackIndex(Form->Button));

  struct TButtonCase {
    TToolButton* Button;
    const char* Hint;
  };
  const TButtonCase Buttons[] = {{Form->SBOpen, "Import Channel"},
                                 {Form->SBSave, "Export Channel"},
                                 {Form->SBClear, "Clear Channel"},
                                 {Form->SBFilter, "Filter / Mask"},
                                 {Form->SBColor, ""}};
  // Equal indexes collapse in a set, so it reaches the number of buttons only if no two share an
  // icon.
  std::set<int> Icons;
  Integer NextLeft = 0;
  for (const TButtonCase& C : Buttons) {
    SCOPED_TRACE(C.Hint);
    EXPECT_EQ(C.Button->Parent(), Form->ToolBar);
    // NextLeft is the right edge of the previous button. A gap is allowed, as the separator makes
    // one between the clear and filter buttons, but an overlap is not.
    EXPECT_GE(C.Button->Left(), NextLeft) << "left to right in this order";
    NextLeft = C.Button->Left() + C.Button->Width();
    EXPECT_EQ(C.Button->Hint(), C.Hint);
    EXPECT_GE(C.Button->ImageIndex(), 0);
    EXPECT_LT(C.Button->ImageIndex(), Form->ToolImages->Count());
    Icons.insert(C.Button->ImageIndex());
  }
  EXPECT_EQ(Icons.size(), std::size(Buttons)) << "an icon of its own";
  EXPECT_EQ(Form->ToolBar->Images(), Form->ToolImages);
  EXPECT_EQ(Form->ToolButton1->Style(), tbsSeparator);
  EXPECT_GT(Form->ToolButton1->Left(), Form->SBClear->Left());
  EXPECT_LT(Form->ToolButton1->Left(), Form->SBFilter->Left());
  EXPECT_EQ(Form->SBFilter->Style(), tbsCheck);

  EXPECT_EQ(Form->OpenChannel->Title(), "Import Channel (Palette Bitmat)");
  EXPECT_EQ(Form->SaveChannel->Title(), "Export Channel (Palette Bitmap)");
  EXPECT_EQ(Form->OpenChannel->Filter(), "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(Form->SaveChannel->DefaultExt(), "bmp");
  EXPECT_EQ(Form->OpenChannel->Options(), (TOpenOptions{ofHideReadOnly, ofFileMustExist}));
  EXPECT_EQ(Form->SaveChannel->Options(), (TOpenOptions{ofHideReadOnly, ofShareAware}));
  EXPECT_EQ(Form->ColorSelect->Options(), TColorDialogOptions{cdAnyColor});
}

TEST_F(ChannelEditTest, CheckerboardIsStoredAsA4BitBitmap) {
  const TResourceEntry* Layout =
      FindResource(Tavrel4::PackageInstance(), "TCHANNELEDIT", RT_RCDATA);
  ASSERT_NE(Layout, nullptr);
  const TFormObject Root = ReadFormFile({Layout->Data, Layout->Data + Layout->Size});
  const TFormObject& Image = Root.Children.at(0);
  ASSERT_EQ(Image.Name, "Image");
  const TFormProperty* Data = nullptr;
  for (const TFormProperty& P : Image.Properties)
    if (P.Name == "Image.Data") Data = &P;
  ASSERT_NE(Data, nullptr);
  const std::vector<Byte>& B = Data->Value.Bytes;
  // Class name, data size, then the bitmap file.
  ASSERT_GT(B.size(), 12u + 54u);
  EXPECT_EQ(std::string(B.begin() + 1, B.begin() + 8), "TBitmap");
  const std::size_t File = 12;
  // Little-endian, as bitmap headers are: the bytes 16, 0, 0, 0 read as 16.
  auto Read32 = [&](std::size_t At) {
    return B[At] | B[At + 1] << 8 | B[At + 2] << 16 | B[At + 3] << 24;
  };
  // Counted from the start of a bitmap file, width is at 18, height at 22 and bits per pixel at
  // 28.
  EXPECT_EQ(Read32(File + 18), 16);
  EXPECT_EQ(Read32(File + 22), 16);
  EXPECT_EQ(B[File + 28], 4);
}

TEST_F(ChannelEditTest, CheckerboardHasEightPixelSquaresOfGreyAndSilver) {
  TBitmap* Board = dynamic_cast<TBitmap*>(Form->Image->Image()->Graphic());
  ASSERT_NE(Board, nullptr);
  ASSERT_EQ(Board->Width(), 16);
  ASSERT_EQ(Board->Height(), 16);
  const TDibSection* Dib = Board->Dib();
  // Stored with 4 bits per pixel but held with 8 once loaded, so each byte of a scan line is the
  // palette index of one pixel.
  ASSERT_EQ(Dib->BitCount(), 8);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      const RGBQUAD Q = Dib->Colors().at(Board->ScanLine(Y)[X]);
      // Grey where both coordinates fall in the same half, silver otherwise: (0, 0) and (8, 8)
      // give 128, (8, 0) gives 192.
      const int Expected = (X < 8) == (Y < 8) ? 128 : 192;
      ASSERT_EQ(Q.rgbRed, Expected) << X << "," << Y;
      ASSERT_EQ(Q.rgbGreen, Expected);
      ASSERT_EQ(Q.rgbBlue, Expected);
    }
}

TEST_F(ChannelEditTest, EmptyAlphaChannelShowsTheCheckerboardWithTheFilterDown) {
  TChannel Mask(cmAlphaChannel);
  Edit(Mask);
  EXPECT_TRUE(Form->Image->Visible());
  EXPECT_FALSE(Form->Button->Visible());
  EXPECT_FALSE(Form->Image->Mask()->Active());
  EXPECT_TRUE(Form->SBFilter->Visible());
  EXPECT_TRUE(Form->SBColor->Visible());
  // Filter down goes with a preview that has no colour of its own, so the checkerboard shows.
  EXPECT_TRUE(Form->SBFilter->Down());
  // An empty channel has nothing to export or clear; importing is the one way to fill it.
  EXPECT_FALSE(Form->SBSave->Enabled());
  EXPECT_FALSE(Form->SBClear->Enabled());
  EXPECT_TRUE(Form->SBOpen->Enabled());
}

TEST_F(ChannelEditTest, ColourChannelShowsOnlyTheButtonLayer) {
  auto Glyph = FilledChannel(cmColorChannel, 10, 6, 3);
  Edit(*Glyph);
  EXPECT_TRUE(Form->Button->Visible());
  EXPECT_FALSE(Form->Image->Visible());
  EXPECT_FALSE(Form->SBFilter->Visible());
  EXPECT_FALSE(Form->SBColor->Visible());
  // The separator stays even though the two buttons after it are hidden.
  EXPECT_TRUE(Form->ToolButton1->Visible());
  EXPECT_EQ(Form->Button->Glyph()->Size(), (TPoint{10, 6}));
  EXPECT_EQ(Form->Button->Glyph()->Mode(), cmColorChannel);
  EXPECT_TRUE(Form->SBSave->Enabled());
}

TEST_F(ChannelEditTest, ClearingEmptiesTheComponentsChannelAndThePreview) {
  auto Mask = FilledChannel(cmAlphaChannel, 8, 8, 200);
  Edit(*Mask);
  ASSERT_TRUE(Form->Image->Mask()->Active());
  Press(Form->SBClear);
  EXPECT_FALSE(Mask->Active());
  EXPECT_FALSE(Form->Image->Mask()->Active());
  EXPECT_FALSE(Form->SBSave->Enabled());
  EXPECT_FALSE(Form->SBClear->Enabled());
}

TEST_F(ChannelEditTest, ChosenColourThenFilterPressAndRelease) {
  auto Mask = FilledChannel(cmAlphaChannel, 8, 8, 200);
  Edit(*Mask);
  AcceptColor(clRed);
  Press(Form->SBColor);
  EXPECT_EQ(Form->Image->Color(), clRed);
  // Choosing a colour releases the filter, which starts down for an alpha channel.
  EXPECT_FALSE(Form->SBFilter->Down());
  Press(Form->SBFilter);
  EXPECT_TRUE(Form->SBFilter->Down());
  EXPECT_EQ(Form->Image->Color(), clNone);
  Press(Form->SBFilter);
  EXPECT_FALSE(Form->SBFilter->Down());
  // The filter only hides the chosen colour; releasing it brings the same red back.
  EXPECT_EQ(Form->Image->Color(), clRed);
}

TEST_F(ChannelEditTest, ReleasingTheFilterBeforeAnyColourShowsBlack) {
  TChannel Mask(cmAlphaChannel);
  Edit(Mask);
  // The filter is already down, so a single press releases it.
  Press(Form->SBFilter);
  EXPECT_FALSE(Form->SBFilter->Down());
  EXPECT_EQ(Form->Image->Color(), clBlack);
}

TEST_F(ChannelEditTest, ColourDialogOpensAtTheColourShown) {
  auto Mask = FilledChannel(cmAlphaChannel, 8, 8, 200);
  Edit(*Mask);
  AcceptColor(clLime);
  Press(Form->SBColor);
  // Refreshing the preview between the two dialogs must not lose the chosen colour.
  Form->UpdateChannel();
  Cancel();
  Press(Form->SBColor);
  ASSERT_EQ(Backend.Dialogs().size(), 2u);
  // The second dialog is cancelled, so this is the colour it opened with, not one picked in it.
  EXPECT_EQ(Backend.Dialogs()[1].Color, clLime);
}

TEST_F(ChannelEditTest, CancellingAnyDialogChangesNothing) {
  auto Mask = FilledChannel(cmAlphaChannel, 8, 8, 200);
  Edit(*Mask);
  for (TToolButton* B : {Form->SBOpen, Form->SBSave, Form->SBColor}) {
    SCOPED_TRACE(B->Name());
    // Set anew for each press, as each opens a dialog of its own.
    Cancel();
    Press(B);
    EXPECT_TRUE(Mask->Active());
    EXPECT_EQ(Mask->Size(), (TPoint{8, 8}));
    EXPECT_EQ(Form->Image->Color(), clNone);
    EXPECT_TRUE(Form->SBFilter->Down());
  }
  ASSERT_EQ(Backend.Dialogs().size(), 3u);
  EXPECT_EQ(Backend.Dialogs()[0].Title, "Import Channel (Palette Bitmat)");
  EXPECT_EQ(Backend.Dialogs()[1].Title, "Export Channel (Palette Bitmap)");
  // The cancelled export must leave no file behind.
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
}

TEST_F(ChannelEditTest, ImportLoadsTheFileIntoTheComponentsOwnChannel) {
  TChannel Mask(cmAlphaChannel);
  Edit(Mask);
  Accept(ChannelFile("in.bmp", cmAlphaChannel, 32, 20, 77));
  Press(Form->SBOpen);
  EXPECT_EQ(Mask.Size(), (TPoint{32, 20}));
  EXPECT_EQ(*Mask.Seek(5, 5), 77);
  EXPECT_EQ(Form->Image->Mask()->Size(), (TPoint{32, 20}));
  EXPECT_TRUE(Form->SBSave->Enabled());
  EXPECT_TRUE(Form->SBClear->Enabled());
}

TEST_F(ChannelEditTest, ExportWritesTheChannelFile) {
  auto Glyph = FilledChannel(cmColorChannel, 12, 7, 9);
  Edit(*Glyph);
  const std::string Out = File("out.bmp");
  Accept(Out);
  Press(Form->SBSave);
  // Read back into a separate channel, so the check rests on the file and not on what the editor
  // still holds.
  TChannel Read(cmColorChannel);
  Read.LoadFromFile(Out);
  EXPECT_EQ(Read.Size(), (TPoint{12, 7}));
  EXPECT_EQ(*Read.Seek(11, 7), 9);
}

// A failed import empties the channel (the load clears it before it reads); the form must not
// go on showing the old one, which the component no longer has.
TEST_F(ChannelEditTest, AFailedImportShowsTheEmptiedChannel) {
  auto Mask = FilledChannel(cmAlphaChannel, 8, 8, 200);
  Edit(*Mask);
  const std::string Bad = File("bad.bmp");
  {
    TFileStream S(Bad, fmCreate);
    // Begins with the bitmap signature but ends after four bytes, far short of a header, so the
    // load fails while reading.
    S.WriteBuffer("BMxx", 4);
  }
  Accept(Bad);
  // The handler is called directly instead of through a click, so the exception comes straight
  // back to the test.
  EXPECT_ANY_THROW(Form->SBOpenClick(Form->SBOpen)) << "the error is shown, not swallowed";
  EXPECT_FALSE(Mask->Active());
  EXPECT_FALSE(Form->Image->Mask()->Active()) << "the preview shows the empty channel";
  EXPECT_FALSE(Form->SBClear->Enabled());
  EXPECT_FALSE(Form->SBSave->Enabled());
}

// A plain test without the fixture. The form takes its layout from the package's resource, so its
// constructor must throw rather than yield an empty form.
TEST(ChannelEditModuleTest, WithoutThePackageTheLayoutIsNotFound) {
  THeadlessBackend Backend(GoodScreen());
  EXPECT_THROW(TChannelEdit(nullptr), EResNotFound);
}

} // namespace
