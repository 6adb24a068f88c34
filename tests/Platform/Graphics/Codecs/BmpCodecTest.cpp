/*
 * Builds small bitmap files in memory and checks what the decoder makes of them, what the encoder
 * writes, and how TBitmap behaves on top of both. A TBmpLayout describes the header, masks,
 * palette and raw data, MakeBmp turns it into file bytes, and Decode yields an image whose pixels
 * are compared as a list with the top row first. The encoder is checked at fixed byte offsets and
 * by decoding its output again. Damaged files must raise EInvalidGraphic with a message that names
 * the problem.
 */
#include "Platform/Graphics/Codecs/BmpCodec.h"

#include "PictureFixtures.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

TDecodedBmp Decode(const Bytes& File) {
  return DecodeBmpFile(File.data(), File.size());
}

// Top row first, as 0xAARRGGBB.
std::vector<unsigned> Pixels(const TDibSection& D, bool Alpha = false) {
  // Without Alpha the pixels come back with 0xFF in the top byte, which is why the colour
  // constants below carry it too. Pass true to compare the stored alpha.
  std::vector<unsigned> Out;
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.Width(); ++X)
      Out.push_back(PixelAt(D, X, Y, Alpha));
  return Out;
}

constexpr unsigned Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF,
                   Black = 0xFF000000;

} // namespace

TEST(BmpDecode, EveryDepthAndHeaderFormGivesThePicture) {
  // 2 x 2 pictures, top row first in Expected; the files store the bottom row first.
  struct Case {
    const char* Name;
    TBmpLayout Layout;
    // Depths up to 8 bits decode to an 8-bit palette picture, and 16, 24 and 32 bits without alpha
    // to 24 bits.
    Word DecodedBits;
    std::vector<unsigned> Expected;
  };
  const std::vector<unsigned> Palette = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}; // B, G, R, W
  const std::vector<unsigned> Picture = {Red, Green, Blue, White};
  // Each stored row is padded to a multiple of 4 bytes. In the 2-bit case the first row byte 0x30
  // is 00 11 in binary, so indices 0 and 3 give blue and white at the bottom; 0x90 is 10 01, so
  // indices 2 and 1 give red and green at the top. In the 16-bit cases a pixel is stored low byte
  // first: 0x00, 0x7C is 0x7C00, the five red bits.
  const Case Cases[] = {
      {"1 bit",
       {40, 2, 2, 1, 0, {}, {0xFF0000, 0xFFFFFF}, 0, {0x80, 0, 0, 0, 0x40, 0, 0, 0}},
       8,
       {Red, White, White, Red}},
      {"2 bits", {40, 2, 2, 2, 0, {}, Palette, 0, {0x30, 0, 0, 0, 0x90, 0, 0, 0}}, 8, Picture},
      {"4 bits", {40, 2, 2, 4, 0, {}, Palette, 4, {0x03, 0, 0, 0, 0x21, 0, 0, 0}}, 8, Picture},
      {"8 bits", {40, 2, 2, 8, 0, {}, Palette, 4, {0, 3, 0, 0, 2, 1, 0, 0}}, 8, Picture},
      {"8 bits, core header",
       {12, 2, 2, 8, 0, {}, Palette, 0, {0, 3, 0, 0, 2, 1, 0, 0}},
       8,
       Picture},
      {"24 bits",
       {40,
        2,
        2,
        24,
        0,
        {},
        {},
        0,
        {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
       24,
       Picture},
      {"16 bits 5-5-5",
       {40, 2, 2, 16, 0, {}, {}, 0, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}},
       24,
       Picture},
      {"16 bits 5-6-5 masks",
       {40,
        2,
        2,
        16,
        3,
        {0xF800, 0x07E0, 0x001F},
        {},
        0,
        {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}},
       24,
       Picture},
      {"32 bits, unused fourth byte",
       {40,
        2,
        2,
        32,
        0,
        {},
        {},
        0,
        {0xFF, 0, 0, 0x12, 0xFF, 0xFF, 0xFF, 0x34, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}},
       24,
       Picture},
      {"32 bits, masks in a V5 header, red lowest",
       {124,
        2,
        2,
        32,
        3,
        {0xFF, 0xFF00, 0xFF0000},
        {},
        0,
        {0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0}},
       24,
       Picture},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDecodedBmp D = Decode(MakeBmp(C.Layout));
    ASSERT_TRUE(D.Image);
    EXPECT_EQ(D.Image->BitCount(), C.DecodedBits);
    // Holds for the 32-bit cases too: a fourth byte that no mask claims, such as 0x12, must not be
    // taken for alpha.
    EXPECT_FALSE(D.HasAlpha);
    EXPECT_EQ(Pixels(*D.Image), C.Expected);
  }
}

TEST(BmpDecode, AlphaMaskGivesA32BitPictureWithStraightAlpha) {
  TBmpLayout S{124, 2, 1,
               32,  3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
               {},  0, {0x10, 0x20, 0x30, 0x80, 0xFF, 0xFF, 0xFF, 0x00}};
  const TDecodedBmp D = Decode(MakeBmp(S));
  ASSERT_EQ(D.Image->BitCount(), 32);
  EXPECT_TRUE(D.HasAlpha);
  // The bytes 10 20 30 80 form 0x80302010, which the masks split into alpha 80, red 30, green 20
  // and blue 10. The second pixel has alpha 0 and still keeps its white, which multiplying the
  // colours by alpha would have lost.
  EXPECT_EQ(Pixels(*D.Image, true), (std::vector<unsigned>{0x80302010, 0x00FFFFFF}));
  // 4-4-4-4 at 16 bits scales each nibble to a byte.
  TBmpLayout S16{124, 1, 1, 16, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, {}, 0, {0x5A, 0x3F, 0, 0}};
  // The bytes 5A 3F form 0x3F5A: alpha 3 becomes 0x33, red F becomes 0xFF, green 5 becomes 0x55
  // and blue A becomes 0xAA.
  EXPECT_EQ(Pixels(*Decode(MakeBmp(S16)).Image, true), (std::vector<unsigned>{0x33FF55AA}));
}

TEST(BmpDecode, TopDownRowsAreStoredTopFirst) {
  TBmpLayout S{40, 1, 2, 24, 0, {}, {}, 0, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}};
  // A negative height marks the file as top-down, so the first stored row, 00 00 FF in blue,
  // green, red order, is the red one at the top.
  S.Height = -2;
  EXPECT_EQ(Pixels(*Decode(MakeBmp(S)).Image), (std::vector<unsigned>{Red, Blue}));
}

TEST(BmpDecode, RleRunsAbsoluteRunsDeltasAndClipping) {
  // Index 0 is black, so pixels that the run data skips or does not reach show up as black in
  // Expected.
  const std::vector<unsigned> Palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
  struct Case {
    const char* Name;
    int BitCount;
    unsigned Compression;
    Bytes Data;
    std::vector<unsigned> Expected; // 4 x 2, top row first
  };
  // A pair is a count and an index; a count of 0 starts an escape, where 0 ends the row, 1 ends
  // the picture, 2 moves by the next two bytes and 3 or more copies that many indices. In the
  // first case 4, 1 fills the bottom row with blue, and 0, 3 copies 2, 3, 2 plus one byte of
  // padding to an even length. In the delta case the position after one pixel is x = 1, so a move
  // of 2 right and 1 up puts the red pixel at x = 3 of the top row.
  const Case Cases[] = {
      {"RLE8 run and absolute run",
       8,
       1,
       {4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 1},
       {Green, Red, Green, Black, Blue, Blue, Blue, Blue}},
      {"RLE8 delta leaves index 0",
       8,
       1,
       {1, 1, 0, 2, 2, 1, 1, 3, 0, 1},
       {Black, Black, Black, Red, Blue, Black, Black, Black}},
      {"RLE8 run longer than the row is clipped",
       8,
       1,
       {255, 2, 0, 0, 200, 3, 0, 1},
       {Red, Red, Red, Red, Green, Green, Green, Green}},
      {"RLE8 delta past the picture stops it",
       8,
       1,
       {2, 1, 0, 2, 0, 200, 4, 3, 0, 1},
       {Black, Black, Black, Black, Blue, Blue, Black, Black}},
      {"RLE8 without an end code keeps what it has",
       8,
       1,
       {3, 2},
       {Black, Black, Black, Black, Green, Green, Green, Black}},
      {"RLE8 absolute run cut by the end of the data",
       8,
       1,
       {0, 4, 1, 2},
       {Black, Black, Black, Black, Blue, Green, Black, Black}},
      {"RLE4 alternates the nibbles",
       4,
       2,
       {4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1},
       {Red, Blue, Green, Black, Blue, Green, Blue, Green}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBmpLayout S{40, 4, 2, C.BitCount, C.Compression, {}, Palette, 4, C.Data};
    const TDecodedBmp D = Decode(MakeBmp(S));
    EXPECT_EQ(Pixels(*D.Image), C.Expected);
  }
}

TEST(BmpDecode, DamagedFilesRaiseEInvalidGraphicNamingTheProblem) {
  const TBmpLayout Good{40, 2, 2, 24, 0, {}, {}, 0, Bytes(16, 0)};
  // Applies a change to a copy of Good, so a case differs from a valid file just in the fields it
  // names and fails for that reason.
  auto With = [&](auto Change) {
    TBmpLayout S = Good;
    Change(S);
    return MakeBmp(S);
  };
  struct Case {
    const char* Name;
    Bytes File;
    const char* Message;
  };
  Bytes Truncated = MakeBmp(Good);
  // The header still promises two rows of 8 bytes, but the last 4 of those 16 bytes are gone.
  Truncated.resize(Truncated.size() - 4);
  Bytes BadOffset = MakeBmp(Good);
  // Byte 10 holds the offset of the pixel data; the whole file is just 54 + 16 = 70 bytes long.
  Set32(BadOffset, 10, 5000);
  // A 16-bit bit-field header whose masks the file does not hold.
  Bytes NoMasks = With([](TBmpLayout& S) { S.BitCount = 16, S.Compression = 3; });
  // Keeps the 54 header bytes and one mask of 4 bytes, where three masks are needed.
  NoMasks.resize(54 + 4);
  const Case Cases[] = {
      {"too short", {'B', 'M', 0}, "too short"},
      {"no signature", Text("XXXXXXXXXXXXXXXXXXXXXX"), "signature"},
      {"header size 66", With([](TBmpLayout& S) { S.HeaderSize = 66; }), "header size 66"},
      {"negative width", With([](TBmpLayout& S) { S.Width = -2; }), "not positive"},
      {"zero height", With([](TBmpLayout& S) { S.Height = 0; }), "not positive"},
      {"3000000 x 2000000", With([](TBmpLayout& S) { S.Width = 3000000, S.Height = 2000000; }),
       "larger than"},
      {"30000 bits", With([](TBmpLayout& S) { S.BitCount = 30000; }), "bits per pixel"},
      {"RLE8 at 24 bits", With([](TBmpLayout& S) { S.Compression = 1; }), "bits per pixel"},
      {"RLE top-down",
       With([](TBmpLayout& S) { S.BitCount = 8, S.Compression = 1, S.Height = -2; }), "top-down"},
      {"unknown compression", With([](TBmpLayout& S) { S.Compression = 9; }), "compression 9"},
      {"mask with a hole", With([](TBmpLayout& S) {
         // 0x5 is 101 in binary, so the red bits have a gap; the other two masks are unbroken.
         S.BitCount = 16, S.Compression = 3, S.Masks = {0x5, 0x30, 0xC0};
       }),
       "not contiguous"},
      {"masks cut off", NoMasks, "truncated"},
      {"pixels cut off", Truncated, "truncated"},
      {"pixel offset past the end", BadOffset, "outside the file"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      Decode(C.File);
      // Reached when the decoder accepts the file. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find("Bitmap image is not valid"), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
  }
}

TEST(BmpEncode, TwentyFourBitFileLayout) {
  auto Image = Decode(MakeBmp({40, 3, 2, 24, 0, {}, {}, 0, Bytes(24, 0x5A)})).Image;
  TMemoryStream Stream;
  EncodeBmpFile(*Image, false, Stream);
  const Bytes& B = Stream.Bytes();
  // 14 + 40 header bytes, two rows of 9 bytes padded to 12.
  ASSERT_EQ(B.size(), 54u + 24u);
  // The fields are stored low byte first and their values here are below 256, so checking the
  // first byte of each is enough to read them. The file size is 54 + 24 = 78.
  EXPECT_EQ(B[0], 'B');
  EXPECT_EQ(B[1], 'M');
  EXPECT_EQ(B[2], 78);  // bfSize
  EXPECT_EQ(B[10], 54); // bfOffBits
  EXPECT_EQ(B[14], 40); // biSize
  EXPECT_EQ(B[18], 3);  // width
  EXPECT_EQ(B[22], 2);  // height: bottom-up
  EXPECT_EQ(B[28], 24); // bit count
}

TEST(BmpEncode, RoundTripsPaletteTrueColourAndAlpha) {
  struct Case {
    const char* Name;
    Bytes File;
  };
  // The palette case uses all three entries, and in a different order in each row, so a lost entry
  // or swapped rows would show.
  const Case Cases[] = {
      {"8 bits",
       MakeBmp({40, 3, 2, 8, 0, {}, {0x102030, 0x405060, 0x708090}, 3, {0, 1, 2, 0, 2, 1, 0, 0}})},
      {"24 bits", MakeBmp({40, 1, 2, 24, 0, {}, {}, 0, {1, 2, 3, 0, 4, 5, 6, 0}})},
      {"32 bits with alpha", MakeBmp({124,
                                      2,
                                      1,
                                      32,
                                      3,
                                      {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                      {},
                                      0,
                                      {1, 2, 3, 4, 5, 6, 7, 8}})},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDecodedBmp First = Decode(C.File);
    TMemoryStream Stream;
    EncodeBmpFile(*First.Image, First.HasAlpha, Stream);
    const TDecodedBmp Second = Decode(Stream.Bytes());
    // Compares decoded pictures, not file bytes, so the encoder may choose another header form
    // than the source file had.
    EXPECT_EQ(Second.Image->BitCount(), First.Image->BitCount());
    EXPECT_EQ(Second.HasAlpha, First.HasAlpha);
    EXPECT_EQ(Pixels(*Second.Image, true), Pixels(*First.Image, true));
  }
}

TEST(Bitmap, StreamPositionEndsAfterThePicture) {
  // A form stream or a file may hold more after the bitmap; the reader must not swallow it.
  Bytes Data = MakeBmp({40, 1, 1, 24, 0, {}, {}, 0, {1, 2, 3, 0}});
  // Taken before the extra byte is added: the picture ends at 54 + 4 = 58 and the stream at 59, so
  // reading one byte too many is noticed.
  const std::size_t End = Data.size();
  Data.push_back(0xEE);
  TMemoryStream Stream;
  Stream.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
  // Writing leaves the position at the end, where the loader would find nothing to read.
  Stream.SetPosition(0);
  TBitmap Bitmap;
  Bitmap.LoadFromStream(Stream);
  EXPECT_EQ(Stream.Position(), static_cast<Int64>(End));
  EXPECT_EQ(Bitmap.Width(), 1);
}

TEST(Bitmap, SizeFormatAndChangeEvents) {
  TBitmap Bitmap;
  int Changes = 0;
  Bitmap.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &Bitmap);
    ++Changes;
  };
  EXPECT_TRUE(Bitmap.Empty());
  Bitmap.SetSize(3, 2);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Bitmap.PixelFormat(), pf24bit);
  Bitmap.ScanLine(0)[0] = 0xFF; // blue at the top left
  Bitmap.SetSize(4, 3);         // keeps the shared part
  EXPECT_EQ(Bitmap.ScanLine(0)[0], 0xFF);
  Bitmap.SetPixelFormat(pf4bit);
  EXPECT_EQ(Bitmap.PixelFormat(), pf4bit);
  EXPECT_EQ(PixelAt(*Bitmap.Handle(), 0, 0), Blue);
  // This pixel was not written by the test, so it also shows that a new bitmap starts out black.
  EXPECT_EQ(PixelAt(*Bitmap.Handle(), 1, 0), Black);
  // The two size changes and the format change count; writing through ScanLine raises no event.
  EXPECT_EQ(Changes, 3);
  // The height is 3 by now, so rows 0 to 2 exist and 3 is the first one out of range.
  EXPECT_THROW(Bitmap.ScanLine(3), EInvalidGraphic);
  Bitmap.SetSize(0, 0);
  EXPECT_TRUE(Bitmap.Empty());
}
