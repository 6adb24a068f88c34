#pragma once
// Row access to DIB sections of every depth in one working form, so that the drawing calls walk
// rows with pointers and convert only at the edges. 24- and 32-bit rows are addressed directly;
// palette rows (1, 4, 8 bits) go through their colour table on reading and through the nearest
// entry on writing.

#include "Platform/Core/DibSection.h"
#include "Platform/Gdi/GdiTypes.h"

#include <unordered_map>

namespace Platform {

// A pixel in the byte order of a 32-bit section. Sources without alpha read as A = 0, as the
// platform's drawing leaves the fourth byte.
struct TPixel {
  Byte B = 0;
  Byte G = 0;
  Byte R = 0;
  Byte A = 0;
};

constexpr TPixel PixelOf(COLORREF C) {
  return {static_cast<Byte>(C >> 16), static_cast<Byte>(C >> 8), static_cast<Byte>(C), 0};
}

// Nearest palette entry by squared RGB distance (the first of equals), remembered per colour.
class TPaletteMatcher {
public:
  explicit TPaletteMatcher(const std::vector<RGBQUAD>& Colors) : FColors(Colors) {}
  Byte Nearest(const TPixel& P);

private:
  const std::vector<RGBQUAD>& FColors;
  std::unordered_map<std::uint32_t, Byte> FCache;
};

// A colour ready for a given section: the pixel and, for a palette section, its index.
struct TSolid {
  TPixel Pixel;
  Byte Index = 0;
};
TSolid SolidFor(const TDibSection& Section, COLORREF Color);

bool IsPaletted(const TDibSection& Section);
// Image row Y (0 = top), Count pixels from X; the caller has clipped to the section.
void ReadRow(const TDibSection& Section, Integer Y, Integer X, Integer Count, TPixel* Out);
// Matcher is needed for palette sections only.
void WriteRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const TPixel* In,
              TPaletteMatcher* Matcher);
void FillRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const TSolid& Color);
// Blends Color over the row by coverage 0..255 per pixel. A palette section takes the colour's
// index where coverage is at least half.
void BlendRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const Byte* Coverage,
              const TSolid& Color);

} // namespace Platform
