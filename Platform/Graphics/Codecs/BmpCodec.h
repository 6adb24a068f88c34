#pragma once
// The bitmap file format: decoding every header form (core 12, OS/2 16..64, info 40, 52, 56,
// V4 108, V5 124), 1, 2, 4, 8, 16, 24 and 32 bits, RLE4, RLE8 and OS/2 RLE24, bit-field masks
// and top-down rows; encoding 1, 4, 8, 24 and 32-bit sections.
//
// Decoded pictures are 8-bit sections with a 256-entry colour table for palette sources (an
// index past the stored colours shows black), 32-bit sections with straight alpha for sources
// with an alpha mask, and 24-bit sections otherwise. Pixels that RLE data skips keep index 0.

#include "Platform/Core/DibSection.h"

#include <cstddef>
#include <memory>

namespace Platform {

class TStream;

struct TDecodedBmp {
  std::unique_ptr<TDibSection> Image;
  bool HasAlpha = false;
  // Bytes of the input the picture occupies (headers, colours and pixels).
  std::size_t Consumed = 0;
};

// A bitmap file ("BM" file header, or an OS/2 "BA" array whose first bitmap is taken).
TDecodedBmp DecodeBmpFile(const Byte* Data, std::size_t Size);
// A packed DIB: info header, colours and pixels with nothing in front, as resources store it.
TDecodedBmp DecodePackedDib(const Byte* Data, std::size_t Size);

// The parts of an icon entry's bitmap: the colour image (top half of the stored height) and the
// offset just after its pixels, where the 1-bit AND mask starts.
struct TIconDib {
  TDecodedBmp Colour;
  std::size_t MaskOffset = 0;
};
TIconDib DecodeIconDib(const Byte* Data, std::size_t Size);

// Writes Image as a bitmap file: a 40-byte header (108 bytes with alpha masks for a 32-bit
// image with alpha), the colour table of a palette image, then the rows bottom-up.
void EncodeBmpFile(const TDibSection& Image, bool HasAlpha, TStream& Stream);

} // namespace Platform
