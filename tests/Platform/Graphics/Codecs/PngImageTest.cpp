/*
 * Tests the PNG decoder on files assembled chunk by chunk here, with zlib supplying only the CRCs
 * and the compression, so that the expected pixels do not depend on the encoder. A test describes
 * a file with Layout, MakePng turns it into bytes and Decode reads them back. The cases cover
 * colour types, interlacing and damaged or oversized files. The last two tests send decoded
 * pictures through the encoder, to memory and to a file on disk.
 */
#include "Platform/Graphics/Codecs/PngImage.h"

#include "PictureFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// PNG stores integers with the high byte first: 0x01020304 is appended as 1, 2, 3, 4.
void PutBE(Bytes& B, unsigned V) {
  for (int I = 3; I >= 0; --I)
    B.push_back(static_cast<Byte>(V >> (8 * I)));
}

void AddChunk(Bytes& Png, const char* Type, const Bytes& Data) {
  PutBE(Png, static_cast<unsigned>(Data.size()));
  // The length written above counts the data alone, while the CRC covers type and data together,
  // so these two are joined first.
  Bytes Body(Type, Type + 4);
  Body.insert(Body.end(), Data.begin(), Data.end());
  Png.insert(Png.end(), Body.begin(), Body.end());
  PutBE(Png, static_cast<unsigned>(crc32(0, Body.data(), static_cast<uInt>(Body.size()))));
}

struct TPngLayout {
  unsigned Width = 1, Height = 1;
  int BitDepth = 8, ColorType = 2, Interlace = 0;
  Bytes Scanlines; // filter byte and packed samples per row (per pass when interlaced)
  Bytes Palette, Transparency;
};

// The values fill TPngLayout by position, so this list must follow the order of its fields.
TPngLayout Layout(unsigned W, unsigned H, int Depth, int Type, int Interlace, Bytes Scanlines,
                  Bytes Palette = {}, Bytes Transparency = {}) {
  return {W,
          H,
          Depth,
          Type,
          Interlace,
          std::move(Scanlines),
          std::move(Palette),
          std::move(Transparency)};
}

// Nothing here checks the fields against each other; the tests rely on this to write headers that
// disagree with the pixel data.
Bytes MakePng(const TPngLayout& S) {
  Bytes Png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes Header;
  PutBE(Header, S.Width);
  PutBE(Header, S.Height);
  Header.insert(Header.end(), {Byte(S.BitDepth), Byte(S.ColorType), 0, 0, Byte(S.Interlace)});
  AddChunk(Png, "IHDR", Header);
  // The format wants PLTE before tRNS and both before IDAT.
  if (!S.Palette.empty()) AddChunk(Png, "PLTE", S.Palette);
  if (!S.Transparency.empty()) AddChunk(Png, "tRNS", S.Transparency);
  // compressBound gives the worst case; compress then sets Size to the real length, and the resize
  // keeps unused bytes out of IDAT.
  uLongf Size = compressBound(static_cast<uLong>(S.Scanlines.size()));
  Bytes Packed(Size);
  compress(Packed.data(), &Size, S.Scanlines.data(), static_cast<uLong>(S.Scanlines.size()));
  Packed.resize(Size);
  AddChunk(Png, "IDAT", Packed);
  AddChunk(Png, "IEND", {});
  return Png;
}

// An RGB picture with a distinct colour per pixel.
Bytes ColourAt(unsigned X, unsigned Y) {
  return {Byte(40 * X + 1), Byte(40 * Y + 2), Byte(X * Y + 3)};
}

// Rows of an 8-bit RGB picture, all at once or in the seven passes of Adam7 interlacing.
Bytes RgbScanlines(unsigned W, unsigned H, bool Interlaced) {
  struct Pass {
    unsigned X0, Y0, DX, DY;
  };
  const std::vector<Pass> Passes =
      Interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                 : std::vector<Pass>{{0, 0, 1, 1}};
  Bytes Out;
  for (const Pass& P : Passes) {
    // A pass without columns has no rows at all, not even filter bytes. At a width of 3 the second
    // pass, starting at column 4, is left out; the row loop does the same for passes starting
    // below the picture.
    if (P.X0 >= W) continue;
    for (unsigned Y = P.Y0; Y < H; Y += P.DY) {
      // Filter type 0: the samples follow unchanged.
      Out.push_back(0);
      for (unsigned X = P.X0; X < W; X += P.DX) {
        const Bytes C = ColourAt(X, Y);
        Out.insert(Out.end(), C.begin(), C.end());
      }
    }
  }
  return Out;
}

TDecodedPng Decode(const Bytes& Png) {
  return DecodePng(Png.data(), Png.size());
}

// Matches the layout the tests expect of PixelAt: {1, 2, 3} gives 0xFF010203.
unsigned Argb(const Bytes& C, unsigned A = 0xFF) {
  return (A << 24) | (unsigned(C[0]) << 16) | (unsigned(C[1]) << 8) | C[2];
}

} // namespace

TEST(PngDecode, EveryColourTypeNormalisesToBgrOrBgra) {
  struct Case {
    const char* Name;
    TPngLayout Layout;
    bool Alpha;
    std::vector<unsigned> Expected; // left to right, top to bottom, 0xAARRGGBB
  };
  // Samples are packed from the high bit down. 0xA0 is 1010 and four padding bits, so white,
  // black, white, black; 0x18 is 00 01 10 and padding, so entries 0, 1, 2. The single tRNS byte
  // 0x40 covers entry 0 and the others stay opaque. For grey, tRNS {0, 7} is one 16-bit value that
  // makes grey 7 fully transparent.
  const Case Cases[] = {
      {"RGB 8",
       Layout(2, 1, 8, 2, 0, {0, 10, 20, 30, 40, 50, 60}),
       false,
       {0xFF0A141E, 0xFF28323C}},
      {"RGBA 8", Layout(1, 1, 8, 6, 0, {0, 10, 20, 30, 128}), true, {0x800A141E}},
      {"grey 1 bit",
       Layout(4, 1, 1, 0, 0, {0, 0xA0}),
       false,
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
      {"grey + alpha 8", Layout(1, 1, 8, 4, 0, {0, 100, 50}), true, {0x32646464}},
      {"palette 2 bits with a transparent entry",
       Layout(3, 1, 2, 3, 0, {0, 0x18}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0x40}),
       true,
       {0x40FF0000, 0xFF00FF00, 0xFF0000FF}},
      {"RGB 16 scaled to 8",
       Layout(1, 1, 16, 2, 0, {0, 0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}),
       false,
       {0xFFFF8000}},
      {"grey 8 with a transparent grey",
       Layout(2, 1, 8, 0, 0, {0, 7, 9}, {}, {0, 7}),
       true,
       {0x00070707, 0xFF090909}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDecodedPng D = Decode(MakePng(C.Layout));
    EXPECT_EQ(D.HasAlpha, C.Alpha);
    EXPECT_EQ(D.Image->BitCount(), C.Alpha ? 32 : 24);
    std::vector<unsigned> Got;
    for (int Y = 0; Y < D.Image->Height(); ++Y)
      for (int X = 0; X < D.Image->Width(); ++X)
        Got.push_back(PixelAt(*D.Image, X, Y, C.Alpha));
    EXPECT_EQ(Got, C.Expected);
  }
}

TEST(PngDecode, InterlacedEqualsPlain) {
  // Large enough for all seven passes to hold pixels, and not a multiple of 8 either way, so the
  // passes end unevenly.
  const unsigned W = 11, H = 9;
  const TDecodedPng Interlaced = Decode(MakePng(Layout(W, H, 8, 2, 1, RgbScanlines(W, H, true))));
  for (unsigned Y = 0; Y < H; ++Y)
    for (unsigned X = 0; X < W; ++X)
      ASSERT_EQ(PixelAt(*Interlaced.Image, int(X), int(Y)), Argb(ColourAt(X, Y))) << X << "," << Y;
}

TEST(PngDecode, DamagedFilesRaiseEInvalidGraphic) {
  const Bytes Good = MakePng(Layout(3, 2, 8, 2, 0, RgbScanlines(3, 2, false)));
  Bytes BadCrc = Good;
  // Offset 29 is 8 for the signature, 4 length, 4 type and 13 data bytes.
  BadCrc[29] ^= 0xFF; // inside IHDR's CRC
  Bytes Cut = Good;
  // The 20 bytes are IEND (12), IDAT's CRC (4) and the last 4 bytes of its data.
  Cut.resize(Good.size() - 20); // inside IDAT
  struct Case {
    const char* Name;
    Bytes Png;
    const char* Message;
  };
  // The wide picture has its full row, 1 + 3 * 40000 = 120001 bytes, so only the width is at
  // fault. The 400 million pixel one has a single byte of data, yet the error must name the limit,
  // not the missing data.
  const Case Cases[] = {
      {"no signature", Text("GIF89a........"), "signature"},
      {"bad header CRC", BadCrc, "CRC"},
      {"cut inside the pixels", Cut, "truncated"},
      {"wider than the side limit", MakePng(Layout(40000, 1, 8, 2, 0, Bytes(120001, 0))), "width"},
      {"more pixels than the limit", MakePng(Layout(20000, 20000, 1, 0, 0, {0})), "larger than"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      Decode(C.Png);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find("PNG image is not valid: "), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
  }
}

TEST(PngEncode, RoundTripsColourAndAlpha) {
  const TDecodedPng Rgb = Decode(MakePng(Layout(11, 9, 8, 2, 0, RgbScanlines(11, 9, false))));
  // The second pixel has alpha 0 but a colour of 5, 6, 7, which must survive as well.
  const TDecodedPng Rgba = Decode(MakePng(Layout(2, 1, 8, 6, 0, {0, 1, 2, 3, 4, 5, 6, 7, 0})));
  for (const TDecodedPng* Source : {&Rgb, &Rgba}) {
    TMemoryStream Stream;
    EncodePng(*Source->Image, Source->HasAlpha, Stream);
    const TDecodedPng Back = Decode(Stream.Bytes());
    ASSERT_EQ(Back.HasAlpha, Source->HasAlpha);
    for (int Y = 0; Y < Source->Image->Height(); ++Y)
      for (int X = 0; X < Source->Image->Width(); ++X)
        ASSERT_EQ(PixelAt(*Back.Image, X, Y, true), PixelAt(*Source->Image, X, Y, true));
  }
}

TEST(PngEncode, SavePngFileWritesALoadableFile) {
  const auto Path = std::filesystem::temp_directory_path() / "pics_png_save_test.png";
  const TDecodedPng Rgb = Decode(MakePng(Layout(2, 1, 8, 2, 0, {0, 10, 20, 30, 40, 50, 60})));
  SavePngFile(*Rgb.Image, false, Path.string());
  TPngImage Image;
  Image.LoadFromFile(Path.string());
  EXPECT_EQ(Image.Width(), 2);
  // The second pixel, 40, 50, 60 in hexadecimal and opaque. EXPECT, unlike ASSERT, lets a failed
  // check go on to the removal below.
  EXPECT_EQ(PixelAt(*Image.Dib(), 1, 0), 0xFF28323Cu);
  std::filesystem::remove(Path);
}
