/*
 * Tests the PNG encoder by round trip: pictures made in memory or loaded from the source tree are
 * encoded, decoded again and compared pixel by pixel. File sizes are then measured against a
 * libpng writer's, and the fixed bytes at both ends of a file are checked directly. The drawn
 * cases read docs/demo.png under the source directory, so they need that file.
 */
#include "Platform/Graphics/Codecs/PngEncoder.h"

#include "PictureFixtures.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Support/LibpngDefaultWriter.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>
#include <random>

using namespace Platform;
using namespace PictureFixtures;

namespace {

constexpr TPngCompression Compressions[] = {TPngCompression::Fast, TPngCompression::Default,
                                            TPngCompression::Best};

// A photograph's texture: smooth light with sensor noise on top, seeded.
std::unique_ptr<TDibSection> Photo(int W, int H, int Depth = 24) {
  auto Image = NewDib(W, H, static_cast<Word>(Depth));
  std::mt19937 Random(7);
  // Noise can push a value past a byte: 255 + 3 is clamped to 255, where the bare cast would wrap
  // it to 2.
  std::uniform_int_distribution<int> Noise(-3, 3);
  for (int Y = 0; Y < H; ++Y) {
    Byte* P = Image->ScanLine(Y);
    // Each channel has its own slope: at X = 10, Y = 5 the first three bytes are 25, 30 and 35
    // before noise. At 32 bits the fourth byte varies as well, 4 * X modulo 256 before noise.
    for (int X = 0; X < W; ++X, P += Depth / 8)
      for (int C = 0; C < Depth / 8; ++C)
        P[C] = static_cast<Byte>(
            std::clamp((X * (C + 1) + Y * (3 - C)) % 256 + Noise(Random), 0, 255));
  }
  return Image;
}

// A drawn picture: the demo form as the renderer painted it.
std::unique_ptr<TDibSection> Drawn() {
  TPngImage Demo;
  Demo.LoadFromFile(TestSupport::SourceDir() + "/docs/demo.png");
  return ConvertDib(*Demo.Dib(), 24);
}

// The drawn picture repeated Times x Times, large enough to be measured by samples.
std::unique_ptr<TDibSection> Tiled(const TDibSection& Tile, int Times) {
  auto Image = NewDib(Tile.Width() * Times, Tile.Height() * Times, 24);
  // Pixel bytes only, without row padding, so that copies join seamlessly. The 3 requires a 24-bit
  // tile.
  const std::size_t Bytes = static_cast<std::size_t>(Tile.Width()) * 3;
  for (int Y = 0; Y < Image->Height(); ++Y)
    for (int T = 0; T < Times; ++T)
      std::memcpy(Image->ScanLine(Y) + T * Bytes, Tile.ScanLine(Y % Tile.Height()), Bytes);
  return Image;
}

std::vector<Byte> Encoded(const TDibSection& Image, bool Alpha, TPngCompression Compression) {
  TMemoryStream Stream;
  EncodePng(Image, Alpha, Stream, Compression);
  return Stream.Bytes();
}

// The sizes are asserted first, so the pixel loop stays inside both pictures. A failed ASSERT
// leaves only this helper, and the calling test goes on with its next case.
void ExpectSamePixels(const TDibSection& Written, bool Alpha, const std::vector<Byte>& Png) {
  const TDecodedPng Back = DecodePng(Png.data(), Png.size());
  ASSERT_EQ(Back.Image->Width(), Written.Width());
  ASSERT_EQ(Back.Image->Height(), Written.Height());
  ASSERT_EQ(Back.HasAlpha, Alpha);
  for (int Y = 0; Y < Written.Height(); ++Y)
    for (int X = 0; X < Written.Width(); ++X)
      ASSERT_EQ(PixelAt(*Back.Image, X, Y, Alpha), PixelAt(Written, X, Y, Alpha)) << X << "," << Y;
}

} // namespace

TEST(PngEncoder, EverySettingKeepsEveryPixel) {
  std::vector<RGBQUAD> Grey(256);
  for (int I = 0; I < 256; ++I)
    Grey[I] = {Byte(I), Byte(I / 2), Byte(255 - I), 0};
  auto Palette = NewDib(37, 5, 8, Grey);
  // Indices run past a byte at the last pixel: 36 * 7 + 4 = 256 becomes entry 0.
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 37; ++X)
      Palette->ScanLine(Y)[X] = static_cast<Byte>(X * 7 + Y);
  const auto Drawing = Drawn();
  // Each case owns its picture, hence the copy of Drawing, which Tiled reads as well.
  struct TCase {
    const char* Name;
    std::unique_ptr<TDibSection> Image;
    bool Alpha;
  } Cases[] = {
      {"one pixel", Photo(1, 1), false},
      {"one row", Photo(300, 1), false},
      {"one column", Photo(1, 300), false},
      {"palette", std::move(Palette), false},
      {"alpha", Photo(61, 47, 32), true},
      {"32 bits without alpha", Photo(61, 47, 32), false},
      {"photograph sampled by stripes", Photo(700, 520), false},
      {"drawing", CopyDib(*Drawing), false},
      {"drawing sampled by stripes", Tiled(*Drawing, 3), false},
  };
  for (const TCase& C : Cases)
    for (const TPngCompression Compression : Compressions) {
      // The helper's failures report its own lines; the trace adds which of the 27 combinations
      // was running.
      SCOPED_TRACE(testing::Message() << C.Name << ", setting " << static_cast<int>(Compression));
      ExpectSamePixels(*C.Image, C.Alpha, Encoded(*C.Image, C.Alpha, Compression));
    }
}

// The settings against libpng's defaults: the usual one at most a tenth larger, the best one no
// larger, on a photograph and on a drawn picture; the fast one gives up size, never gains it.
TEST(PngEncoder, FilesStayNearLibpngsDefaultSize) {
  const auto Drawing = Drawn();
  const std::unique_ptr<TDibSection> Pictures[] = {Photo(700, 520), Tiled(*Drawing, 3)};
  for (const auto& Picture : Pictures) {
    const std::vector<Byte> Peer = EncodePngWithLibpngDefaults(*Picture);
    // A size comparison means something only if the peer's file holds the same picture.
    ExpectSamePixels(*Picture, false, Peer);
    // Kept as double for the tenth's margin: a peer of 100000 bytes allows up to 110000 here.
    const double Default = Encoded(*Picture, false, TPngCompression::Default).size();
    const double Best = Encoded(*Picture, false, TPngCompression::Best).size();
    const double Fast = Encoded(*Picture, false, TPngCompression::Fast).size();
    EXPECT_LE(Default, 1.10 * Peer.size()) << Picture->Width();
    EXPECT_LE(Best, Peer.size()) << Picture->Width();
    EXPECT_LE(Best, Default) << Picture->Width();
    EXPECT_GE(Fast, Default) << Picture->Width();
  }
}

TEST(PngEncoder, WritesTheStandardLayout) {
  const std::vector<Byte> Png = Encoded(*Photo(3, 2), false, TPngCompression::Default);
  // 33 bytes are the signature (8) and the whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC).
  // Asserting this first keeps the reads below inside the file.
  ASSERT_GT(Png.size(), 33u);
  EXPECT_TRUE(IsPng(Png.data(), Png.size()));
  // Length 13, type, width 3, height 2, then 8 bits a sample, colour type 2 (RGB), and zero for
  // compression, filter and interlace methods. The chunk's CRC is not compared.
  const Byte Ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(Ihdr), std::end(Ihdr), Png.begin() + 8));
  // IEND carries no data, so its CRC covers the type alone and is the same in every PNG.
  const Byte Iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(std::begin(Iend), std::end(Iend), Png.end() - 12));
}
