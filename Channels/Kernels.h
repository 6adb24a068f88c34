#pragma once
// The row kernels: every per-pixel operation of the imaging library. A kernel walks one run of
// pixels in place, first element to last, and knows nothing of rectangles, strides or channels.
// Pixels are three bytes blue, green, red; masks and glyphs one byte per pixel; a palette is 256
// entries of four bytes (blue, green, red, unused). Results are exact to the bit: every division
// truncates and no rounding term is added. Callers guarantee Count >= 1 and runs inside their
// buffers; a Count of 0 writes nothing.

#include <cstdint>

namespace Channels::Kernels {

using Byte = std::uint8_t;

// (S * K + D * (256 - K)) >> 8. K = 0 keeps D; K = 255 still mixes (255 over 0 gives 254).
constexpr Byte MixByte8(Byte S, Byte D, Byte K) {
  return static_cast<Byte>(((S - D) * K + D * 256) >> 8);
}

// (S * W + D * (65536 - W)) >> 16 for W = mask * power in 0..255*255.
constexpr Byte MixByte16(Byte S, Byte D, std::int32_t W) {
  return static_cast<Byte>(((S - D) * W + D * 65536) >> 16);
}

// Darkens (Amount < 128) or lightens (Amount > 128) each byte; 128 writes nothing.
void LuminosityBytes(Byte Amount, std::int32_t Count, Byte* Bytes);

// Darkens or lightens each pixel by its mask byte; mask 127 and 128 leave the pixel as it is.
void WhiteAlphaChannelRow(std::int32_t Count, const Byte* Mask, Byte* Pixels);

// Mixes the palette colour of each glyph index into the pixel with weight Power / 256.
void ColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                     Byte* Pixels);

// Mixes the palette colour of each glyph index with weight Mask * Power / 65536; a mask of 255 at
// power 255 copies the palette colour exactly.
void AlphaColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels);

// Mixes one colour (three bytes blue, green, red) with weight Mask * Power / 65536; a mask of 255
// copies the colour exactly whatever the power.
void ColorAlphaChannelRow(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                          Byte* Pixels);

} // namespace Channels::Kernels
