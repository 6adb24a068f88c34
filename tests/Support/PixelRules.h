#pragma once
// The per-pixel rules of compositing written out plainly, one colour byte at a time, so that a
// test can work out what a surface must hold without calling the imaging library's kernels. They
// are spelled as weighted sums with divisions, not as the library's shifted differences, and every
// division truncates.

#include "Platform/Core/Colors.h"

#include <array>
#include <cstdint>

namespace TestSupport::PixelRules {

using Byte = std::uint8_t;

// Darkens in the proportion M / 128 below 127, lightens towards white in the proportion
// (M - 128) / 128 above 128; 127 and 128 leave the byte.
constexpr Byte WhiteAlpha(Byte B, Byte M) {
  if (M == 127) return B;
  return M > 127 ? static_cast<Byte>(B + (255 - B) * (M - 128) / 128)
                 : static_cast<Byte>(B * M / 128);
}

// S laid over D with weight K / 256, K in 0..255.
constexpr Byte Mix256(Byte S, Byte D, int K) {
  return static_cast<Byte>((S * K + D * (256 - K)) / 256);
}

// S laid over D with weight W / 65536, W in 0..255 * 255.
constexpr Byte Mix65536(Byte S, Byte D, int W) {
  return static_cast<Byte>((S * W + D * (65536 - W)) / 65536);
}

// A solid colour byte through a mask byte at a power: the colour itself where the mask is full.
constexpr Byte Tint(Byte Colour, Byte D, Byte M, Byte Power) {
  return M == 255 ? Colour : Mix65536(Colour, D, M * Power);
}

// A glyph's palette byte at a power.
constexpr Byte Glyph(Byte Entry, Byte D, Byte Power) {
  return Mix256(Entry, D, Power);
}

// A glyph's palette byte through a mask byte at a power: the entry itself only where both are
// full.
constexpr Byte MaskedGlyph(Byte Entry, Byte D, Byte M, Byte Power) {
  return M == 255 && Power == 255 ? Entry : Mix65536(Entry, D, M * Power);
}

// A plain colour value (no system colour) as the bytes of a pixel: blue, green, red.
constexpr std::array<Byte, 3> PixelBytesOf(Platform::TColor Colour) {
  return {static_cast<Byte>((Colour >> 16) & 0xFF), static_cast<Byte>((Colour >> 8) & 0xFF),
          static_cast<Byte>(Colour & 0xFF)};
}

} // namespace TestSupport::PixelRules
