/*
 * Computes each row operation one pixel at a time in plain integer arithmetic, giving the results
 * the vector kernels must reproduce. Luminosity and white-alpha rows push bytes toward black or
 * white through Darken and Lighten. The colour rows differ in where a pixel's source colour comes
 * from, so palette and expanded-colour variants pass a small lookup to a shared mixing loop.
 * Nothing is kept between calls, and pixels are overwritten in place.
 */
#include "Channels/Kernels.h"

namespace Channels::Kernels::Scalar {

namespace {

// Expects Amount >= 128: 192 turns 100 into 100 + (155 * 64 >> 7) = 177. The top amount, 255,
// scales by 127/128, so 0 becomes 253, not 255.
constexpr Byte Lighten(Byte B, Byte Amount) {
  return static_cast<Byte>(B + (((255 - B) * (Amount - 128)) >> 7));
}
constexpr Byte Darken(Byte B, Byte Amount) {
  return static_cast<Byte>((B * Amount) >> 7);
}

// Mixes the colour ColorAt(I) (blue, green, red) of each pixel I with weight Power / 256.
template <class ColorAtFn>
void MixColors(Byte Power, std::int32_t Count, ColorAtFn ColorAt, Byte* Pixels) {
  for (std::int32_t I = 0; I < Count; ++I, Pixels += 3) {
    const Byte* E = ColorAt(I);
    Pixels[0] = MixByte8(E[0], Pixels[0], Power);
    Pixels[1] = MixByte8(E[1], Pixels[1], Power);
    Pixels[2] = MixByte8(E[2], Pixels[2], Power);
  }
}

// Mixes the colour ColorAt(I) of each pixel with weight Mask * Power / 65536, copying it where
// both are 255.
template <class ColorAtFn>
void MixMaskedColors(Byte Power, std::int32_t Count, ColorAtFn ColorAt, const Byte* Mask,
                     Byte* Pixels) {
  for (std::int32_t I = 0; I < Count; ++I, Pixels += 3) {
    const Byte* E = ColorAt(I);
    const Byte M = Mask[I];
    // The largest weight is 65025, short of 65536, so mixing 255 over 0 would give 253; full
    // coverage therefore needs this copy.
    if (M == 255 && Power == 255) {
      Pixels[0] = E[0];
      Pixels[1] = E[1];
      Pixels[2] = E[2];
      continue;
    }
    const std::int32_t W = M * Power;
    Pixels[0] = MixByte16(E[0], Pixels[0], W);
    Pixels[1] = MixByte16(E[1], Pixels[1], W);
    Pixels[2] = MixByte16(E[2], Pixels[2], W);
  }
}

} // namespace

void LuminosityBytes(Byte Amount, std::int32_t Count, Byte* Bytes) {
  if (Amount == 128) return;
  Byte* const End = Bytes + Count;
  if (Amount < 128) {
    for (; Bytes < End; ++Bytes)
      *Bytes = Darken(*Bytes, Amount);
  } else {
    for (; Bytes < End; ++Bytes)
      *Bytes = Lighten(*Bytes, Amount);
  }
}

void WhiteAlphaChannelRow(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  for (const Byte* const End = Mask + Count; Mask < End; ++Mask, Pixels += 3) {
    const Byte M = *Mask;
    // Without this skip 127 would reach Darken and turn 255 into 253. Mask 128 needs no such case,
    // since Lighten then adds 0.
    if (M == 127) continue;
    if (M > 127) {
      Pixels[0] = Lighten(Pixels[0], M);
      Pixels[1] = Lighten(Pixels[1], M);
      Pixels[2] = Lighten(Pixels[2], M);
    } else {
      Pixels[0] = Darken(Pixels[0], M);
      Pixels[1] = Darken(Pixels[1], M);
      Pixels[2] = Darken(Pixels[2], M);
    }
  }
}

void ColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                     Byte* Pixels) {
  // Palette entries are four bytes apart, so index 5 starts at byte 20; the fourth byte is never
  // read.
  MixColors(
      Power, Count, [&](std::int32_t I) { return Palette + 4 * Glyph[I]; }, Pixels);
}

void AlphaColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels) {
  MixMaskedColors(
      Power, Count, [&](std::int32_t I) { return Palette + 4 * Glyph[I]; }, Mask, Pixels);
}

void ColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels) {
  MixColors(
      Power, Count, [&](std::int32_t I) { return Colors + 3 * I; }, Pixels);
}

void AlphaColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                         Byte* Pixels) {
  MixMaskedColors(
      Power, Count, [&](std::int32_t I) { return Colors + 3 * I; }, Mask, Pixels);
}

void ColorAlphaChannelRow(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                          Byte* Pixels) {
  for (const Byte* const End = Mask + Count; Mask < End; ++Mask, Pixels += 3) {
    const Byte M = *Mask;
    // Power is not consulted here, unlike in MixMaskedColors: at power 128, 255 over 0 gives 126
    // under mask 254 but 255 under mask 255.
    if (M == 255) {
      Pixels[0] = Color[0];
      Pixels[1] = Color[1];
      Pixels[2] = Color[2];
      continue;
    }
    const std::int32_t W = M * Power;
    Pixels[0] = MixByte16(Color[0], Pixels[0], W);
    Pixels[1] = MixByte16(Color[1], Pixels[1], W);
    Pixels[2] = MixByte16(Color[2], Pixels[2], W);
  }
}

} // namespace Channels::Kernels::Scalar
