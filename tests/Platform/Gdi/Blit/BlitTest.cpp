#include "Support/Surface.h"

#include <cstring>
#include <random>
#include <vector>

namespace GdiTest {

using namespace TestSupport;
namespace {

const COLORREF White = 0xFFFFFF;

// A distinct colour for every pixel of a small source.
COLORREF Pattern(Integer X, Integer Y) {
  return static_cast<COLORREF>(0x010000 * (X + 1) + 0x000100 * (Y + 1) + 0x40);
}

void Paint(TSurface& S) {
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      S.SetPixel(X, Y, Pattern(X, Y));
}

TEST(BitBlt, CopiesUnderClipAndBothOrigins) {
  TSurface Source(8, 8);
  Paint(Source);
  SetWindowOrgEx(Source.DC, -1, 2, nullptr); // source logical (a, b) is pixel (a + 1, b - 2)
  TSurface Dest(20, 20);
  Dest.Fill(White);
  SetWindowOrgEx(Dest.DC, -2, -3, nullptr); // dest logical (a, b) is pixel (a + 2, b + 3)
  IntersectClipRect(Dest.DC, 0, 0, 6, 20);  // pixels x 2..7
  ASSERT_TRUE(BitBlt(Dest.DC, 1, 1, 10, 10, Source.DC, 0, 2, SRCCOPY));
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 20; ++X) {
      // Dest pixel (X, Y) is logical (X - 2, Y - 3); the copy maps logical (1, 1) to source
      // logical (0, 2) = pixel (1, 0).
      const Integer SX = X - 2 - 1 + 1, SY = Y - 3 - 1 + 0;
      const bool Inside = X >= 3 && X < 8 && Y >= 4 && Y < 14 && SX < 8 && SY < 8;
      EXPECT_EQ(Dest.Pixel(X, Y), Inside ? Pattern(SX, SY) : White) << X << "," << Y;
    }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  for (const TPoint Shift : {TPoint{1, 2}, TPoint{-2, -1}, TPoint{3, -2}}) {
    TSurface S(10, 10);
    Paint(S);
    BitBlt(S.DC, Shift.X, Shift.Y, 10, 10, S.DC, 0, 0, SRCCOPY);
    for (Integer Y = 0; Y < 10; ++Y)
      for (Integer X = 0; X < 10; ++X) {
        const Integer SX = X - Shift.X, SY = Y - Shift.Y;
        if (SX >= 0 && SX < 10 && SY >= 0 && SY < 10) {
          ASSERT_EQ(S.Pixel(X, Y), Pattern(SX, SY)) << Shift.X << "," << Shift.Y;
        }
      }
  }
}

TEST(BitBlt, PaletteSectionsAreReadAndWrittenThroughTheirColourTable) {
  const std::vector<RGBQUAD> Palette = {
      {0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {0, 200, 0, 0}};
  for (Word Bits : {Word(1), Word(4), Word(8)}) {
    TSurface Source(9, 3, Bits,
                    Bits == 1 ? std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}} : Palette);
    TSurface Colour(9, 3);
    Colour.Fill(0x00C8FF); // orange: nearest to red (index 1) of the four
    for (Integer X = 0; X < 9; X += 2)
      Colour.SetPixel(X, 1, White);
    // Into the palette section: nearest entries.
    ASSERT_TRUE(BitBlt(Source.DC, 0, 0, 9, 3, Colour.DC, 0, 0, SRCCOPY));
    // Orange is nearest to red in the colour palette and to white in the mono one: index 1.
    EXPECT_EQ(Source.Index(1, 0), 1) << Bits;
    EXPECT_EQ(Source.Index(2, 1), Bits == 1 ? 1 : 2) << Bits;
    // And back out through the table.
    TSurface Back(9, 3);
    ASSERT_TRUE(BitBlt(Back.DC, 0, 0, 9, 3, Source.DC, 0, 0, SRCCOPY));
    EXPECT_EQ(Back.Pixel(2, 1), White);
    EXPECT_EQ(Back.Pixel(1, 0), Bits == 1 ? White : 0x0000FFu);
  }
}

TEST(BitBlt, RasterOperations) {
  struct TCase {
    DWORD Rop;
    COLORREF Expected; // dest 0x0F0F0F, source 0x3355AA
  };
  for (const TCase C :
       {TCase{SRCCOPY, 0x3355AA}, TCase{SRCAND, 0x03050A}, TCase{SRCPAINT, 0x3F5FAF},
        TCase{SRCINVERT, 0x3C5AA5}, TCase{DSTINVERT, 0xF0F0F0}, TCase{BLACKNESS, 0x000000},
        TCase{WHITENESS, 0xFFFFFF}}) {
    TSurface Source(2, 2), Dest(2, 2);
    Source.Fill(0x3355AA);
    Dest.Fill(0x0F0F0F);
    ASSERT_TRUE(BitBlt(Dest.DC, 0, 0, 2, 2, Source.DC, 0, 0, C.Rop));
    EXPECT_EQ(Dest.Pixel(1, 1), C.Expected) << std::hex << C.Rop;
  }
  TSurface S(2, 2);
  EXPECT_FALSE(BitBlt(S.DC, 0, 0, 2, 2, S.DC, 0, 0, 0x00AA0029));
  EXPECT_FALSE(BitBlt(S.DC, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY)) << "a source is needed";
  EXPECT_TRUE(BitBlt(S.DC, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
}

TEST(BitBlt, ThirtyTwoBitCopiesKeepTheFourthByte) {
  TSurface Source(3, 1, 32), Dest(3, 1, 32);
  Source.Bitmap->Bits()[4 + 3] = 0x80;
  BitBlt(Dest.DC, 0, 0, 3, 1, Source.DC, 0, 0, SRCCOPY);
  EXPECT_EQ(Dest.Bitmap->Bits()[4 + 3], 0x80);
}

// One column per source pixel: black at odd columns, white at even ones.
void Stripes(TSurface& S) {
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      S.SetPixel(X, Y, X % 2 ? 0 : White);
}

TEST(StretchBlt, ShrinkingMergesAsTheStretchModeSays) {
  struct TCase {
    int Mode;
    COLORREF Expected;
  };
  for (const TCase C : {TCase{BLACKONWHITE, 0x000000}, TCase{WHITEONBLACK, 0xFFFFFF},
                        TCase{COLORONCOLOR, 0xFFFFFF}, TCase{HALFTONE, 0x808080}}) {
    TSurface Source(8, 2), Dest(4, 1);
    Stripes(Source);
    Dest.Fill(0x123456);
    if (C.Mode != BLACKONWHITE) SetStretchBltMode(Dest.DC, C.Mode);
    ASSERT_TRUE(StretchBlt(Dest.DC, 0, 0, 4, 1, Source.DC, 0, 0, 8, 2, SRCCOPY));
    for (Integer X = 0; X < 4; ++X)
      EXPECT_EQ(Dest.Pixel(X, 0), C.Expected) << "mode " << C.Mode;
  }
}

// Merging applies per axis: enlarged across and shrunk down, a white row over a black one still
// merges the two rows as the mode says, where a picked pixel would give white.
TEST(StretchBlt, MergingWhenOnlyOneAxisShrinks) {
  struct TCase {
    int Mode;
    COLORREF Expected;
  };
  for (const TCase C : {TCase{BLACKONWHITE, 0x000000}, TCase{WHITEONBLACK, 0xFFFFFF},
                        TCase{COLORONCOLOR, 0xFFFFFF}, TCase{HALFTONE, 0x808080}}) {
    TSurface Source(2, 2), Dest(4, 1);
    for (Integer X = 0; X < 2; ++X) {
      Source.SetPixel(X, 0, White);
      Source.SetPixel(X, 1, 0);
    }
    Dest.Fill(0x123456);
    SetStretchBltMode(Dest.DC, C.Mode);
    ASSERT_TRUE(StretchBlt(Dest.DC, 0, 0, 4, 1, Source.DC, 0, 0, 2, 2, SRCCOPY));
    for (Integer X = 0; X < 4; ++X)
      EXPECT_EQ(Dest.Pixel(X, 0), C.Expected) << "mode " << C.Mode << " at " << X;
  }
}

TEST(StretchBlt, EnlargingRepeatsPixelsAndMirrors) {
  TSurface Source(3, 2);
  Paint(Source);
  TSurface Dest(6, 6);
  ASSERT_TRUE(StretchBlt(Dest.DC, 0, 0, 6, 6, Source.DC, 0, 0, 3, 2, SRCCOPY));
  for (Integer Y = 0; Y < 6; ++Y)
    for (Integer X = 0; X < 6; ++X)
      EXPECT_EQ(Dest.Pixel(X, Y), Pattern(X / 2, Y / 3));
  // A negative destination width mirrors left to right.
  ASSERT_TRUE(StretchBlt(Dest.DC, 6, 0, -6, 6, Source.DC, 0, 0, 3, 2, SRCCOPY));
  for (Integer X = 0; X < 6; ++X)
    EXPECT_EQ(Dest.Pixel(X, 0), Pattern((5 - X) / 2, 0));
}

TEST(StretchBlt, ObeysClipAndOriginOfTheDestination) {
  TSurface Source(4, 4);
  Paint(Source);
  TSurface Dest(20, 20);
  Dest.Fill(White);
  SetWindowOrgEx(Dest.DC, 5, 5, nullptr);
  IntersectClipRect(Dest.DC, 5, 5, 9, 15); // pixels (0, 0)-(4, 10)
  ASSERT_TRUE(StretchBlt(Dest.DC, 3, 3, 8, 8, Source.DC, 0, 0, 4, 4, SRCCOPY));
  // The 8 x 8 copy lands on pixels (-2, -2)-(6, 6); the clip keeps (0, 0)-(4, 6).
  EXPECT_EQ(Dest.InkBounds(White), Rect(0, 0, 4, 6));
  for (Integer Y = 0; Y < 6; ++Y)
    for (Integer X = 0; X < 4; ++X)
      EXPECT_EQ(Dest.Pixel(X, Y), Pattern((X + 2) / 2, (Y + 2) / 2));
}

TEST(StretchBlt, SourceOutsideTheBitmapIsNotDrawn) {
  TSurface Source(4, 4);
  Paint(Source);
  TSurface Dest(8, 8);
  Dest.Fill(White);
  // The source rectangle (2, 2)-(6, 6) reaches 2 pixels past the bitmap on two sides.
  ASSERT_TRUE(StretchBlt(Dest.DC, 0, 0, 8, 8, Source.DC, 2, 2, 4, 4, SRCCOPY));
  EXPECT_EQ(Dest.InkBounds(White), Rect(0, 0, 4, 4));
  EXPECT_EQ(Dest.Pixel(0, 0), Pattern(2, 2));
  EXPECT_EQ(Dest.Pixel(3, 3), Pattern(3, 3));
}

// Bytes biased to the values where pixel arithmetic turns: 0, 127, 128 and 255.
Byte BiasedByte(std::mt19937& Random) {
  static const Byte Special[4] = {0, 127, 128, 255};
  return Random() % 2 ? Special[Random() % 4] : static_cast<Byte>(Random());
}

void FillBiased(TSurface& S, std::mt19937& Random) {
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      S.SetPixel(X, Y, BiasedByte(Random) | BiasedByte(Random) << 8 | BiasedByte(Random) << 16);
}

// The source pixel that destination index I of Count takes along an axis of Source pixels: the
// first of its share.
Integer SharedPixel(Integer I, Integer Count, Integer Source, bool Mirror) {
  const Integer J = Mirror ? Count - 1 - I : I;
  return J * Source / Count;
}

// Where every share is a single source pixel (COLORONCOLOR, or any mode while enlarging), each
// destination pixel is that pixel under the raster operation, inside the clip only; rows that
// share a source row must each get the operation once.
TEST(StretchBlt, PickedPixelsMatchTheirShareOnSeededScenes) {
  std::mt19937 Random(1405);
  const int Modes[4] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};
  const DWORD Rops[3] = {SRCCOPY, SRCINVERT, SRCAND};
  for (int Case = 0; Case < 300; ++Case) {
    const Integer SW = 1 + Random() % 13, SH = 1 + Random() % 13;
    const Integer DW = 1 + Random() % 29, DH = 1 + Random() % 29;
    const bool MirrorX = Random() % 3 == 0, MirrorY = Random() % 3 == 0;
    const bool Enlarges = DW >= SW && DH >= SH;
    const int Mode = Enlarges ? Modes[Random() % 4] : COLORONCOLOR;
    const DWORD Rop = Rops[Random() % 3];
    const Word Bits = Random() % 2 ? 24 : 32;
    TSurface Source(SW, SH), Dest(DW + 4, DH + 4, Bits), Before(DW + 4, DH + 4, Bits);
    FillBiased(Source, Random);
    FillBiased(Dest, Random);
    BitBlt(Before.DC, 0, 0, DW + 4, DH + 4, Dest.DC, 0, 0, SRCCOPY);
    const TRect Clip =
        Bounds(Random() % 6, Random() % 6, 1 + Random() % (DW + 2), 1 + Random() % (DH + 2));
    IntersectClipRect(Dest.DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    SetStretchBltMode(Dest.DC, Mode);
    ASSERT_TRUE(StretchBlt(Dest.DC, MirrorX ? 2 + DW : 2, MirrorY ? 2 + DH : 2, MirrorX ? -DW : DW,
                           MirrorY ? -DH : DH, Source.DC, 0, 0, SW, SH, Rop));
    for (Integer Y = 0; Y < DH + 4; ++Y)
      for (Integer X = 0; X < DW + 4; ++X) {
        COLORREF Expected = Before.Pixel(X, Y);
        const bool Drawn = PtInRect(Clip, {X, Y}) && PtInRect(Bounds(2, 2, DW, DH), {X, Y});
        if (Drawn) {
          const COLORREF S = Source.Pixel(SharedPixel(X - 2, DW, SW, MirrorX),
                                          SharedPixel(Y - 2, DH, SH, MirrorY));
          Expected = Rop == SRCCOPY ? S : Rop == SRCINVERT ? S ^ Expected : S & Expected;
        }
        ASSERT_EQ(Dest.Pixel(X, Y), Expected)
            << "case " << Case << " at " << X << "," << Y << " mode " << Mode << " rop " << Rop;
      }
  }
}

// 24-bit rows are read and written several bytes at a time: no run may touch a byte beside it,
// whatever its start and length, and a 24-bit source gives a 32-bit target a fourth byte of 0.
TEST(RowAccess, TwentyFourBitRunsTouchOnlyTheirOwnBytes) {
  std::mt19937 Random(24);
  for (int Case = 0; Case < 200; ++Case) {
    const Integer W = 1 + Random() % 70;
    const Integer X = Random() % W, N = 1 + Random() % (W - X);
    TSurface Filled(W, 2), Copied(W, 2), Wide(W, 2, 32);
    const std::size_t Size = Filled.Bitmap->DataSize();
    std::memset(Filled.Bitmap->Bits(), 0xEE, Size);
    std::memset(Copied.Bitmap->Bits(), 0xEE, Size);
    std::memset(Wide.Bitmap->Bits(), 0xEE, Wide.Bitmap->DataSize());
    std::vector<Byte> Expected(Filled.Bitmap->Bits(), Filled.Bitmap->Bits() + Size);
    const COLORREF Color = BiasedByte(Random) | BiasedByte(Random) << 8 | BiasedByte(Random) << 16;
    HBRUSH Brush = CreateSolidBrush(Color);
    const TRect R = Rect(X, 1, X + N, 2);
    FillRect(Filled.DC, R, Brush);
    DeleteObject(Brush);
    Byte* Row = Expected.data() + (Filled.Bitmap->ScanLine(1) - Filled.Bitmap->Bits());
    for (Integer I = X; I < X + N; ++I) {
      Row[3 * I] = static_cast<Byte>(Color >> 16);
      Row[3 * I + 1] = static_cast<Byte>(Color >> 8);
      Row[3 * I + 2] = static_cast<Byte>(Color);
    }
    ASSERT_EQ(std::vector<Byte>(Filled.Bitmap->Bits(), Filled.Bitmap->Bits() + Size), Expected)
        << "fill of " << N << " at " << X << " in " << W;
    // Through the 32-bit form and back: every pixel and every padding byte comes back as it was.
    BitBlt(Wide.DC, X, 1, N, 1, Filled.DC, X, 1, SRCCOPY);
    for (Integer I = X; I < X + N; ++I)
      ASSERT_EQ(Wide.Bitmap->ScanLine(1)[4 * I + 3], 0) << "fourth byte at " << I;
    BitBlt(Copied.DC, X, 1, N, 1, Wide.DC, X, 1, SRCCOPY);
    ASSERT_EQ(std::vector<Byte>(Copied.Bitmap->Bits(), Copied.Bitmap->Bits() + Size), Expected)
        << "copy of " << N << " at " << X << " in " << W;
  }
}

TEST(AlphaBlend, PremultipliedSourceOverTheDestination) {
  TSurface Source(2, 1, 32), Dest(2, 1);
  Dest.Fill(White);
  Byte* P = Source.Bitmap->Bits();
  // Pixel 0: half-covering red, premultiplied (128, 0, 0, 128); pixel 1: fully transparent.
  P[0] = 0, P[1] = 0, P[2] = 128, P[3] = 128;
  P[4] = 0, P[5] = 0, P[6] = 0, P[7] = 0;
  BLENDFUNCTION Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(Dest.DC, 0, 0, 2, 1, Source.DC, 0, 0, 2, 1, Blend));
  EXPECT_EQ(Dest.Pixel(0, 0), 0x7F7FFFu);
  EXPECT_EQ(Dest.Pixel(1, 0), White);
  // A constant alpha without per-pixel alpha mixes evenly.
  TSurface Black(2, 1);
  Dest.Fill(White);
  ASSERT_TRUE(AlphaBlend(Dest.DC, 0, 0, 2, 1, Black.DC, 0, 0, 2, 1, {AC_SRC_OVER, 0, 128, 0}));
  EXPECT_EQ(Dest.Pixel(1, 0), 0x7F7F7Fu);
  EXPECT_FALSE(AlphaBlend(Dest.DC, 0, 0, 2, 1, Black.DC, 0, 0, 2, 1, Blend))
      << "per-pixel alpha needs a 32-bit source";
}

} // namespace
} // namespace GdiTest
