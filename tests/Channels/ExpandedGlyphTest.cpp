// A glyph keeps its colours expanded per pixel once it reports a change, and compositing mixes
// from them: the result must be the palette path's, wherever the glyph lands and however it is
// clipped, and the colours must follow every later change of the glyph.

#include "ChannelFixtures.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace ChannelFixtures;
using Platform::Rect;

namespace {

Byte BiasedByte(std::mt19937& Random) {
  static const Byte Special[4] = {0, 127, 128, 255};
  return Random() % 2 ? Special[Random() % 4] : static_cast<Byte>(Random());
}

// A channel written directly, which reports no change and so keeps no expanded colours.
std::unique_ptr<TChannel> RandomChannel(std::mt19937& Random, TChannelMode Mode, int W, int H) {
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    for (int X = 0; X < W; ++X)
      *C->Seek(X, Y) = BiasedByte(Random);
  for (std::size_t I = 0; I < PaletteBytes; ++I)
    C->Palette()[I] = BiasedByte(Random);
  return C;
}

std::unique_ptr<TRGBChannel> RandomSurface(std::mt19937& Random, int W, int H) {
  auto S = std::make_unique<TRGBChannel>();
  S->SetSize({W, H});
  S->SetActive(true);
  for (int I = 0; I < S->DataSize(); ++I)
    S->Bits()[I] = BiasedByte(Random);
  return S;
}

std::unique_ptr<TRGBChannel> Copy(const TRGBChannel& From) {
  auto S = std::make_unique<TRGBChannel>();
  S->SetSize(From.Size());
  S->SetActive(true);
  std::memcpy(S->Bits(), From.Bits(), static_cast<std::size_t>(From.DataSize()));
  return S;
}

std::vector<Byte> Bytes(const TRGBChannel& S) {
  return {S.Bits(), S.Bits() + S.DataSize()};
}

TEST(ExpandedGlyph, CompositesAsThePalettePathOnSeededPlacements) {
  std::mt19937 Random(1414);
  for (int Case = 0; Case < 200; ++Case) {
    const int W = 1 + static_cast<int>(Random() % 40), H = 1 + static_cast<int>(Random() % 20);
    const auto Direct = RandomChannel(Random, cmColorChannel, W, H);
    const auto Mask = RandomChannel(Random, cmAlphaChannel, W, H);
    TChannel Glyph(cmColorChannel);
    Glyph.Assign(Direct.get());
    ASSERT_TRUE(Glyph.ExpandedColors().Active());
    ASSERT_FALSE(Direct->ExpandedColors().Active());
    const int SW = 1 + static_cast<int>(Random() % 50), SH = 1 + static_cast<int>(Random() % 30);
    const auto Surface = RandomSurface(Random, SW, SH);
    const TPoint Pos{static_cast<int>(Random() % (SW + 10)) - 10,
                     static_cast<int>(Random() % (SH + 10)) - 10};
    const TRect Clip = Platform::Bounds(
        static_cast<int>(Random() % SW) - 3, static_cast<int>(Random() % SH) - 3,
        static_cast<int>(Random() % (SW + 6)), static_cast<int>(Random() % (SH + 6)));
    const Byte Power = BiasedByte(Random);
    auto Expected = Copy(*Surface), Actual = Copy(*Surface);
    if (Case % 2) {
      Expected->ColorChannel(Clip, Pos, Direct.get(), Power);
      Actual->ColorChannel(Clip, Pos, &Glyph, Power);
    } else {
      Expected->AlphaColorChannel(Clip, Pos, Direct.get(), Mask.get(), Power);
      Actual->AlphaColorChannel(Clip, Pos, &Glyph, Mask.get(), Power);
    }
    ASSERT_EQ(Bytes(*Actual), Bytes(*Expected)) << "case " << Case;
  }
}

// Guards against colours left from an earlier state of the glyph.
TEST(ExpandedGlyph, ColoursFollowEveryChangeOfTheGlyph) {
  auto Red = MakeChannel(cmColorChannel, {{1, 1}});
  SetEntry(*Red, 1, 0, 0, 255);
  auto Blue = MakeChannel(cmColorChannel, {{2, 2}});
  SetEntry(*Blue, 2, 255, 0, 0);
  TChannel Glyph(cmColorChannel);
  auto PaintedWith = [&](const TChannel& G) {
    auto S = MakeSurface(2, 1, {0, 0, 0});
    S->ColorChannel(S->Extents(), {0, 0}, &G, 255);
    return Bytes(*S);
  };
  Glyph.Assign(Red.get());
  EXPECT_EQ(PaintedWith(Glyph), PaintedWith(*Red));
  Glyph.Assign(Blue.get());
  EXPECT_EQ(PaintedWith(Glyph), PaintedWith(*Blue));
  // A new size clears the pixels, and the colours with them.
  Glyph.SetSize({2, 2});
  EXPECT_FALSE(Glyph.ExpandedColors().Active());
  Glyph.SetActive(false);
  EXPECT_FALSE(Glyph.ExpandedColors().Active());
  // A mask has no colours to expand.
  TChannel Mask(cmAlphaChannel);
  Mask.Assign(Red.get());
  EXPECT_FALSE(Mask.ExpandedColors().Active());
}

} // namespace
