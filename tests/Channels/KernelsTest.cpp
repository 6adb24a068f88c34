/*
 * Pins the rounding and the end points of the byte-mixing kernels with worked inputs and outputs.
 * The single-byte mixes come first; the bytes expected from the row kernels follow from the same
 * arithmetic, a weight in 256ths or 65536ths with the result rounded down. A weight of 255 can
 * therefore stop one or two short of the source, and several cases exist to tell such a mix from a
 * plain copy. Rows are passed as bare byte pointers with a count, so guard values after some runs
 * show where writing ends.
 */
#include "Channels/Kernels.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace Channels::Kernels;

namespace {

// The row kernels receive the address of B and write three bytes per pixel from there, so the
// members must keep this order and have no padding between them.
struct Pixel {
  Byte B, G, R;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

std::ostream& operator<<(std::ostream& Out, const Pixel& P) {
  return Out << "(" << int(P.B) << ", " << int(P.G) << ", " << int(P.R) << ")";
}

// A palette whose entry 1 is pure red and whose reserved bytes hold noise, which must never
// influence a result.
std::array<Byte, 1024> RedPalette() {
  std::array<Byte, 1024> P{};
  for (std::size_t I = 3; I < P.size(); I += 4)
    P[I] = 0xA5;
  // Entries are four bytes wide, blue, green, red, reserved, so byte 4 * 1 + 2 = 6 is the red of
  // entry 1.
  P[4 * 1 + 2] = 255;
  return P;
}

} // namespace

TEST(Kernels, MixByte8) {
  // The results follow from (S * K + D * (256 - K)) / 256, rounded down: 255 over 0 at K = 255 is
  // 65025 / 256 = 254, while equal inputs keep their value.
  struct Case {
    Byte S, D, K, Expected;
  } Cases[] = {{200, 100, 128, 150}, {255, 0, 128, 127}, {10, 250, 0, 250}, {255, 0, 1, 0},
               {255, 0, 255, 254},   {0, 255, 255, 0},   {0, 0, 255, 0},    {255, 255, 255, 255}};
  for (const auto& C : Cases)
    EXPECT_EQ(MixByte8(C.S, C.D, C.K), C.Expected)
        << int(C.S) << " " << int(C.D) << " " << int(C.K);
}

TEST(Kernels, MixByte16) {
  // W is a product of two bytes, at most 65025, taken over 65536. The step from D rounds down even
  // when negative: 40 over 240 at 16320 is 240 - 49.8, giving 190.
  struct Case {
    Byte S, D;
    int W;
    Byte Expected;
  } Cases[] = {{200, 100, 128 * 255, 149}, {255, 0, 128 * 128, 63}, {40, 240, 255 * 64, 190},
               {255, 0, 255 * 255, 253},   {0, 255, 255 * 255, 1},  {17, 99, 0, 99}};
  for (const auto& C : Cases)
    EXPECT_EQ(MixByte16(C.S, C.D, C.W), C.Expected) << C.W;
}

TEST(Kernels, LuminosityBytes) {
  // 128 changes nothing, lower amounts scale by Amount / 128, and higher ones mix towards 255 with
  // weight 2 * (Amount - 128): 192 over 100 adds 155 * 128 / 256 = 77.5, giving 177.
  struct Case {
    Byte Amount, In, Out;
  } Cases[] = {{64, 200, 100},  {192, 100, 177}, {129, 0, 1},     {1, 255, 1},  {0, 255, 0},
               {127, 255, 253}, {255, 0, 253},   {255, 255, 255}, {128, 77, 77}};
  for (const auto& C : Cases) {
    std::array<Byte, 3> Run = {C.In, C.In, 42};
    // The count is in bytes here, whereas the row kernels count pixels of three bytes.
    LuminosityBytes(C.Amount, 2, Run.data());
    EXPECT_EQ(Run[0], C.Out) << "amount " << int(C.Amount);
    EXPECT_EQ(Run[1], C.Out);
    EXPECT_EQ(Run[2], 42) << "wrote past the run";
  }
}

TEST(Kernels, WhiteAlphaChannelRow) {
  // Differs from LuminosityBytes at 127, which is neutral here: 255 stays 255 instead of dropping
  // to 253.
  struct Case {
    Byte Mask, In, Out;
  } Cases[] = {{0, 200, 0},     {64, 200, 100},  {126, 200, 196}, {127, 200, 200}, {128, 200, 200},
               {129, 200, 200}, {192, 200, 227}, {254, 200, 254}, {255, 200, 254}, {255, 0, 253},
               {126, 255, 251}, {129, 0, 1},     {127, 255, 255}, {128, 0, 0}};
  for (const auto& C : Cases) {
    std::array<Byte, 4> Pixels = {C.In, C.In, C.In, 42};
    const Byte Mask = C.Mask;
    WhiteAlphaChannelRow(1, &Mask, Pixels.data());
    EXPECT_EQ(Pixels[0], C.Out) << "mask " << int(C.Mask) << " over " << int(C.In);
    EXPECT_EQ(Pixels[2], C.Out);
    EXPECT_EQ(Pixels[3], 42);
  }
}

TEST(Kernels, ColorChannelRowMixesRedOverWhite) {
  const auto Palette = RedPalette();
  struct Case {
    Byte Power;
    Pixel Expected;
  } Cases[] = {{0, {255, 255, 255}},
               {1, {254, 254, 255}},
               {64, {191, 191, 255}},
               {128, {127, 127, 255}},
               {255, {0, 0, 255}}};
  for (const auto& C : Cases) {
    std::vector<Pixel> Run(3, Pixel{255, 255, 255});
    const Byte Glyph[3] = {1, 1, 1};
    ColorChannelRow(C.Power, 3, Palette.data(), Glyph, &Run[0].B);
    for (const auto& P : Run)
      EXPECT_EQ(P, C.Expected) << "power " << int(C.Power);
  }
  // Index 0 is mixed like any other: at full power black over white is black, white over black
  // short of white.
  std::array<Byte, 1024> Two{};
  Two[4] = Two[5] = Two[6] = 255;
  Pixel P[2] = {{255, 255, 255}, {0, 0, 0}};
  const Byte Glyph[2] = {0, 1};
  ColorChannelRow(255, 2, Two.data(), Glyph, &P[0].B);
  EXPECT_EQ(P[0], (Pixel{0, 0, 0}));
  EXPECT_EQ(P[1], (Pixel{254, 254, 254}));
}

TEST(Kernels, AlphaColorChannelRowMixesRedOverWhite) {
  const auto Palette = RedPalette();
  struct Case {
    // Mask * Power is the 16-bit weight, so 128 and 128 give 16384, a quarter, and blue falls from
    // 255 to 191. Only 255 with 255 reaches blue 0; mixing at 65025 would leave 1.
    Byte Mask, Power;
    Pixel Expected;
  } Cases[] = {{255, 255, {0, 0, 255}},     {255, 128, {127, 127, 255}},
               {128, 255, {127, 127, 255}}, {128, 128, {191, 191, 255}},
               {254, 255, {2, 2, 255}},     {1, 255, {254, 254, 255}},
               {0, 255, {255, 255, 255}},   {255, 0, {255, 255, 255}}};
  for (const auto& C : Cases) {
    Pixel P{255, 255, 255};
    const Byte Glyph = 1;
    AlphaColorChannelRow(C.Power, 1, Palette.data(), &Glyph, &C.Mask, &P.B);
    EXPECT_EQ(P, C.Expected) << "mask " << int(C.Mask) << " power " << int(C.Power);
  }
  // Full mask at power 254 mixes instead of copying.
  std::array<Byte, 1024> White{};
  White[0] = White[1] = White[2] = 255;
  Pixel P{0, 0, 0};
  const Byte Glyph = 0, Mask = 255;
  AlphaColorChannelRow(254, 1, White.data(), &Glyph, &Mask, &P.B);
  EXPECT_EQ(P, (Pixel{252, 252, 252}));
}

TEST(Kernels, ColorAlphaChannelRowCopiesAtFullMaskWhateverThePower) {
  const Byte Red[3] = {0, 0, 255};
  struct Case {
    // Mask 255 alone decides the copy, so even power 0 gives pure red, while mask 254 at power 0
    // leaves white.
    Byte Mask, Power;
    Pixel Expected;
  } Cases[] = {{255, 128, {0, 0, 255}},   {254, 128, {128, 128, 255}}, {255, 0, {0, 0, 255}},
               {254, 0, {255, 255, 255}}, {0, 255, {255, 255, 255}},   {255, 255, {0, 0, 255}}};
  for (const auto& C : Cases) {
    Pixel P{255, 255, 255};
    ColorAlphaChannelRow(C.Power, 1, Red, &C.Mask, &P.B);
    EXPECT_EQ(P, C.Expected) << "mask " << int(C.Mask) << " power " << int(C.Power);
  }
}

TEST(Kernels, RowsWalkEveryPixelAndStopAtTheirEnd) {
  // Three pixels with different masks, and a guard pixel after the run.
  std::vector<Byte> Pixels = {100, 100, 100, 100, 100, 100, 100, 100, 100, 9, 9, 9};
  // The fourth mask is 0, which would blacken the guard pixel if the row ran one pixel too far.
  const Byte Mask[4] = {0, 255, 127, 0};
  WhiteAlphaChannelRow(3, Mask, Pixels.data());
  EXPECT_EQ(Pixels, (std::vector<Byte>{0, 0, 0, 253, 253, 253, 100, 100, 100, 9, 9, 9}));
  WhiteAlphaChannelRow(0, Mask, Pixels.data()); // a count of 0 writes nothing
  EXPECT_EQ(Pixels[0], 0);
}
