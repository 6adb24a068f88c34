// TMetafile: headers and sizes, the bytes kept and stored, playing onto a canvas, and damaged
// files.
#include "Platform/Graphics/Metafiles/Metafile.h"

#include "MetafileBuilders.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// As records give colours (0x00BBGGRR) and as PixelAt reads them (0xRRGGBB).
constexpr unsigned Red = 0x0000FF, Blue = 0xFF0000;
constexpr unsigned RedPixel = 0xFF0000, BluePixel = 0x0000FF;

// A 100 x 50 picture (4 reference pixels a millimetre) whose records fill the rectangle
// (L, T, R, B) of its reference pixels with Colour.
TEmfBuilder& FillRect(TEmfBuilder& E, unsigned Slot, unsigned Colour, int L, int T, int R, int B) {
  E.Add(Emr::CreateBrush, {Slot, 0, Colour, 0});
  E.Add(Emr::SelectObject, {Slot});
  E.Add(Emr::SelectObject, {0x80000008}); // NULL_PEN
  return E.Add(Emr::Rectangle, {unsigned(L), unsigned(T), unsigned(R), unsigned(B)});
}

std::unique_ptr<TMetafile> Load(const Bytes& File) {
  TMemoryStream S;
  S.WriteBuffer(File.data(), static_cast<Integer>(File.size()));
  S.SetPosition(0);
  auto M = std::make_unique<TMetafile>();
  M->LoadFromStream(S);
  return M;
}

std::unique_ptr<TBitmap> White(int W, int H) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    std::memset(B->ScanLine(Y), 0xFF, B->Handle()->Stride());
  return B;
}

// Set32 with every byte's index checked.
void Patch32(Bytes& B, std::size_t At, unsigned V) {
  for (std::size_t I = 0; I < 4; ++I)
    B.at(At + I) = static_cast<Byte>(V >> (8 * I));
}

unsigned At(TBitmap& B, int X, int Y) {
  return PixelAt(*B.Handle(), X, Y) & 0xFFFFFF;
}

// The bounds of the pixels that are not white.
TRect Ink(TBitmap& B) {
  TRect R;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (At(B, X, Y) != 0xFFFFFF) UnionRect(R, R, Bounds(X, Y, 1, 1));
  return R;
}

} // namespace

TEST(Metafile, HeadersGiveTheSizes) {
  TEmfBuilder Emf(2540, 1270);
  // A file whose header counts records that are not there any more: it plays what is there.
  Bytes CutShort = Emf.Finish();
  CutShort.resize(88);
  struct Case {
    const char* Name;
    Bytes File;
    bool Enhanced;
    int Width, Height, MMWidth, MMHeight, Inch;
  };
  const Case Cases[] = {
      {"enhanced", Emf.Finish(), true, 96, 48, 2540, 1270, 0},
      {"placeable", TWmfBuilder().FinishPlaceable(0, 0, 1440, 720, 1440), false, 96, 48, 2540, 1270,
       1440},
      {"placeable, other units", TWmfBuilder().FinishPlaceable(-100, -50, 100, 50, 100), false, 192,
       96, 5080, 2540, 100},
      {"placeable, checksum left 0", TWmfBuilder().FinishPlaceable(0, 0, 1440, 720, 1440, 4, 0),
       false, 96, 48, 2540, 1270, 1440},
      {"plain, sized by its window (twips, as its mapping mode says)",
       TWmfBuilder()
           .Add(Meta::SetMapMode, {6})
           .Add(Meta::SetWindowOrg, {0, 0})
           .Add(Meta::SetWindowExt, {720, 2880})
           .Finish(),
       false, 192, 48, 5080, 1270, 0},
      {"plain, sized by its window (pixels)",
       TWmfBuilder().Add(Meta::SetWindowOrg, {0, 0}).Add(Meta::SetWindowExt, {72, 288}).Finish(),
       false, 288, 72, 7620, 1905, 0},
      {"plain, sized by what a bitmap record draws",
       TWmfBuilder()
           .Add(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 30, 60, 10, 5}) // STRETCHDIB, no bitmap
           .Finish(),
       false, 66, 41, 1746, 1085, 0},
      {"enhanced, cut short after its header", CutShort, true, 96, 48, 2540, 1270, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto M = Load(C.File);
    EXPECT_EQ(M->Enhanced(), C.Enhanced);
    EXPECT_EQ(M->Width(), C.Width);
    EXPECT_EQ(M->Height(), C.Height);
    EXPECT_EQ(M->MMWidth(), C.MMWidth);
    EXPECT_EQ(M->MMHeight(), C.MMHeight);
    EXPECT_EQ(M->Inch(), C.Inch);
    EXPECT_FALSE(M->Empty());
  }
}

TEST(Metafile, TheFileIsKeptAndStoredByteForByte) {
  TEmfBuilder E;
  const Bytes File = FillRect(E, 1, Red, 0, 0, 10, 10).Finish();
  auto M = Load(File);
  TMemoryStream Saved;
  M->SaveToStream(Saved);
  EXPECT_EQ(Saved.Bytes(), File);

  // In form streams: the class name, a 32-bit size, the file; and back.
  TPicture Picture;
  Picture.SetGraphic(M.get());
  TMemoryStream Data;
  Picture.WriteData(Data);
  Bytes Expected = Text("\x09TMetafile");
  Put32(Expected, static_cast<unsigned>(File.size()));
  Expected.insert(Expected.end(), File.begin(), File.end());
  EXPECT_EQ(Data.Bytes(), Expected);
  Data.SetPosition(0);
  TPicture Back;
  Back.ReadData(Data);
  auto* Read = dynamic_cast<TMetafile*>(Back.Graphic());
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Data(), File);

  // A picture recognises both kinds by content.
  for (const Bytes& Content : {File, TWmfBuilder().FinishPlaceable(0, 0, 100, 100, 96)}) {
    TMemoryStream S;
    S.WriteBuffer(Content.data(), static_cast<Integer>(Content.size()));
    S.SetPosition(0);
    TPicture P;
    P.LoadFromStream(S);
    ASSERT_NE(P.Graphic(), nullptr);
    EXPECT_EQ(P.Graphic()->ClassName(), "TMetafile");
  }
}

TEST(Metafile, DamagedHeadersAreRefusedAndLeaveThePictureAlone) {
  const Bytes Good = TEmfBuilder().Finish();
  auto With = [](Bytes B, std::size_t At, unsigned V) {
    Patch32(B, At, V);
    return B;
  };
  Bytes BadSum = TWmfBuilder().FinishPlaceable(0, 0, 100, 100, 96);
  BadSum[20] ^= 1;
  Bytes NoInch = TWmfBuilder().FinishPlaceable(0, 0, 100, 100, 0);
  struct Case {
    const char* Name;
    Bytes File;
    const char* Problem;
  };
  const Case Cases[] = {
      {"cut short", Bytes(Good.begin(), Good.begin() + 60), "the header is cut short"},
      {"size short of the header", With(Good, 48, 40), "file size does not match"},
      {"header size beyond the file", With(Good, 4, 4096), "the header is damaged"},
      {"no handles", With(Good, 56, 0), "the object table is damaged"},
      {"empty frame", With(Good, 32, 0), "the frame is empty"},
      {"absurd frame", With(Good, 32, 0x7FFFFFFF), "larger than the supported"},
      {"no reference device", With(Good, 80, 0), "the reference device has no size"},
      {"placeable checksum", BadSum, "checksum is wrong"},
      {"no units per inch", NoInch, "no units per inch"},
      {"plain without a size", TWmfBuilder().Finish(), "no picture size"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto M = Load(Good);
    TMemoryStream S;
    S.WriteBuffer(C.File.data(), static_cast<Integer>(C.File.size()));
    S.SetPosition(0);
    try {
      M->LoadFromStream(S);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find("Metafile image is not valid"), std::string::npos);
      EXPECT_NE(E.Message().find(C.Problem), std::string::npos) << E.Message();
    }
    EXPECT_EQ(M->Data(), Good);
  }
}

TEST(Metafile, DrawingMapsTheFrameOntoTheRectangle) {
  // Frame 25 x 12.5 mm = 100 x 50 reference pixels; the left half red.
  TEmfBuilder E(2500, 1250);
  auto M = Load(FillRect(E, 1, Red, 0, 0, 50, 50).Finish());
  auto B = White(240, 120);
  B->Canvas()->StretchDraw(Rect(20, 10, 220, 110), M.get());
  EXPECT_EQ(Ink(*B), Rect(20, 10, 120, 110));
  EXPECT_EQ(At(*B, 119, 109), RedPixel);
  // Mirrored: a rectangle running right to left flips the picture.
  auto F = White(240, 120);
  F->Canvas()->StretchDraw(Rect(220, 10, 20, 110), M.get());
  EXPECT_EQ(Ink(*F), Rect(120, 10, 220, 110));
}

TEST(Metafile, PlaybackStaysInsideItsRectangleAndTheClipAndRestoresTheDC) {
  // Records that draw far outside the frame, clear the clip and change the DC's state.
  TEmfBuilder E(2500, 1250);
  FillRect(E, 1, Red, -1000, -1000, 1000, 1000);
  E.AddRaw(75, {0, 0, 0, 0, 5, 0, 0, 0}); // EXTSELECTCLIPRGN, RGN_COPY, no region
  E.Add(Emr::RestoreDC, {unsigned(-5)});  // deeper than the picture saved
  E.Add(Emr::SetTextColor, {Blue});
  E.Add(Emr::SetMapMode, {8});
  FillRect(E, 2, Blue, -1000, -1000, 1000, 1000);
  auto M = Load(E.Finish());

  auto B = White(100, 60);
  TCanvas* C = B->Canvas();
  HDC DC = C->Handle();
  IntersectClipRect(DC, 0, 0, 40, 60);
  const COLORREF Text = GetTextColor(DC);
  HBRUSH Brush = GetCurrentBrush(DC);
  HPEN Pen = GetCurrentPen(DC);
  C->StretchDraw(Rect(10, 10, 60, 35), M.get());
  EXPECT_EQ(Ink(*B), Rect(10, 10, 40, 35));
  EXPECT_EQ(At(*B, 20, 20), BluePixel);
  EXPECT_EQ(GetTextColor(DC), Text);
  EXPECT_EQ(GetCurrentBrush(DC), Brush);
  EXPECT_EQ(GetCurrentPen(DC), Pen);
  EXPECT_EQ(GetMapMode(DC), MM_TEXT);
  TRect Box;
  GetClipBox(DC, Box);
  EXPECT_EQ(Box, Rect(0, 0, 40, 60));
}

TEST(Metafile, ADamagedRecordIsSkippedAndABrokenRecordSizeEndsPlayback) {
  struct Case {
    const char* Name;
    Bytes Damaged; // between a record that fills the left half red and one filling the right
    bool GoesOn;   // half blue: whether the blue one is still reached
  };
  Bytes HugeCount; // EMR_POLYGON claiming a billion points
  for (unsigned V : {3u, 32u, 0u, 0u, 10u, 10u, 0x40000000u, 0u})
    Put32(HugeCount, V);
  Bytes Oversized; // a rectangle record claiming to run past the file
  for (unsigned V : {43u, 4096u, 0u, 0u, 10u, 10u})
    Put32(Oversized, V);
  Bytes Unaligned;
  for (unsigned V : {43u, 27u, 0u, 0u, 10u, 10u, 0u})
    Put32(Unaligned, V);
  Bytes ShortRect; // a rectangle with no corners
  for (unsigned V : {43u, 8u})
    Put32(ShortRect, V);
  const Case Cases[] = {{"huge point count", HugeCount, true},
                        {"record past the end", Oversized, false},
                        {"unaligned size", Unaligned, false},
                        {"record shorter than its fields", ShortRect, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEmfBuilder E(2500, 1250);
    FillRect(E, 1, Red, 0, 0, 50, 50);
    E.AddRaw(70, {}); // a comment, replaced below by the damaged record
    FillRect(E, 2, Blue, 50, 0, 100, 50);
    Bytes File = E.Finish();
    // Before EMR_EOF (20 bytes), the blue fill's four records (72) and the comment (8).
    const std::size_t CommentAt = File.size() - 20 - 72 - 8;
    ASSERT_EQ(File[CommentAt], 70);
    File.erase(File.begin() + CommentAt, File.begin() + CommentAt + 8);
    File.insert(File.begin() + CommentAt, C.Damaged.begin(), C.Damaged.end());
    Patch32(File, 48, static_cast<unsigned>(File.size()));
    const TMetafileHeader H = ReadMetafileHeader(File.data(), File.size());
    auto B = White(100, 50);
    EXPECT_FALSE(
        PlayMetafile(B->Canvas()->Handle(), File.data(), File.size(), H, Rect(0, 0, 100, 50)));
    EXPECT_EQ(Ink(*B), C.GoesOn ? Rect(0, 0, 100, 50) : Rect(0, 0, 50, 50));
    EXPECT_EQ(At(*B, 25, 25), RedPixel);
  }
}

TEST(Metafile, WindowsMetafilesPutObjectsInTheLowestFreeSlot) {
  // Brush 0 red, brush 1 blue; 0 is deleted, so the next brush (green) takes slot 0.
  TWmfBuilder W;
  W.Add(Meta::CreateBrush, {0, 0x00FF, 0, 0})
      .Add(Meta::CreateBrush, {0, 0, 0x00FF, 0})
      .Add(Meta::DeleteObject, {0})
      .Add(Meta::CreateBrush, {0, 0xFF00, 0, 0})
      .Add(Meta::SelectObject, {0})
      .Add(Meta::Rectangle, {100, 50, 0, 0}); // bottom, right, top, left
  auto M = Load(W.FinishPlaceable(0, 0, 100, 100, 96));
  auto B = White(100, 100);
  B->Canvas()->Draw(0, 0, M.get());
  EXPECT_EQ(At(*B, 25, 50), 0x00FF00u);
  EXPECT_EQ(At(*B, 75, 50), 0xFFFFFFu);
}

TEST(Metafile, TheDecodedPictureIsThePlaybackOverWhite) {
  TEmfBuilder E(2540, 1270);
  auto M = Load(FillRect(E, 1, Blue, 0, 0, 20, 20).Finish());
  const TDibSection* D = M->Dib();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->Width(), 96);
  EXPECT_EQ(D->Height(), 48);
  EXPECT_EQ(PixelAt(*D, 5, 5) & 0xFFFFFF, 0x0000FFu); // 0xRRGGBB: blue
  EXPECT_EQ(PixelAt(*D, 60, 30) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Metafile, TheProjectsExamplePlaysCleanly) {
  auto M = std::make_unique<TMetafile>();
  M->LoadFromFile(TestSupport::SourceDir() + "/examples/pictures/emblem.emf");
  EXPECT_TRUE(M->Enhanced());
  EXPECT_EQ(M->Width(), 227);
  EXPECT_EQ(M->Height(), 151);
  auto B = White(M->Width(), M->Height());
  const TMetafileHeader H = ReadMetafileHeader(M->Data().data(), M->Data().size());
  EXPECT_TRUE(PlayMetafile(B->Canvas()->Handle(), M->Data().data(), M->Data().size(), H,
                           Rect(0, 0, M->Width(), M->Height())));
  EXPECT_EQ(At(*B, 5, 75), 0x103060u);  // the panel
  EXPECT_EQ(At(*B, 66, 80), 0xFFD000u); // the star's middle, filled by the winding rule
}
