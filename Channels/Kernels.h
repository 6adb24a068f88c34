#pragma once
// The row kernels: every per-pixel operation of the imaging library. A kernel walks one run of
// pixels in place, first element to last, and knows nothing of rectangles, strides or channels.
// Pixels are three bytes blue, green, red; masks and glyphs one byte per pixel; a palette is 256
// entries of four bytes (blue, green, red, unused). Results are exact to the bit: every division
// truncates and no rounding term is added. Callers guarantee Count >= 1 and runs inside their
// buffers; a Count of 0 writes nothing.

#include <cstdint>
#include <vector>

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

// The kernels as the rest of the library calls them: each runs the vector form built for the
// widest instruction set of the machine, which gives the same bytes as the scalar reference below.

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

// ColorChannelRow and AlphaColorChannelRow with the palette lookups done beforehand: Colors holds
// each pixel's palette colour as three bytes blue, green, red (a glyph's expanded colours).
void ColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels);
void AlphaColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                         Byte* Pixels);

// The scalar reference: the plain per-pixel rules, which the vector forms must match bit for bit.
namespace Scalar {

void LuminosityBytes(Byte Amount, std::int32_t Count, Byte* Bytes);
void WhiteAlphaChannelRow(std::int32_t Count, const Byte* Mask, Byte* Pixels);
void ColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                     Byte* Pixels);
void AlphaColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels);
void ColorAlphaChannelRow(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                          Byte* Pixels);
void ColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels);
void AlphaColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                         Byte* Pixels);

} // namespace Scalar

// While forced, the dispatched kernels run the scalar reference. The switch starts on when the
// environment variable TAVREL_SCALAR_KERNELS is set to anything but "" or "0" (read once).
void SetScalarKernelsForced(bool Forced);
bool ScalarKernelsForced();

// The instruction sets this build has vector kernels for and this machine can run, as Highway
// target bits; the last is the fallback, which runs the scalar reference.
std::vector<std::int64_t> AvailableKernelTargets();
// Restricts dispatch to one of AvailableKernelTargets(); 0 lifts the restriction.
void UseKernelTarget(std::int64_t Target);
// The name of the instruction set the dispatched kernels use now, e.g. "AVX2".
const char* KernelTargetName();

} // namespace Channels::Kernels
