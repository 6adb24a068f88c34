#pragma once
// Bitmaps and regions inside metafile records.

#include "Platform/Core/DibSection.h"
#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"

#include <memory>
#include <vector>

namespace Platform {

// How a record's DIB gives its colours: as a colour table, or as indexes into the logical
// palette selected when it is drawn (Palette). A palette DIB stored without any colour table
// indexes Palette too.
constexpr unsigned DIB_PAL_COLORS = 1;
struct TDibColours {
  unsigned Usage = DIB_RGB_COLORS;
  const std::vector<RGBQUAD>* Palette = nullptr;
};

// The platform's default logical palette: the 20 colours every device reserves.
const std::vector<RGBQUAD>& DefaultLogicalPalette();

// The DIB whose info header and colours are Info and whose pixels are Bits (nullptr when it
// cannot be decoded). Uncompressed pixels must all be there, and compressed ones cannot
// describe more than their data could, so a record never costs more memory than it holds.
// A 32-bit DIB of RGB pixels keeps its fourth byte when KeepAlpha is set (the premultiplied
// alpha of blending records); otherwise the fourth byte is dropped.
std::unique_ptr<TDibSection> RecordDib(const TRecord& Info, const TRecord& Bits,
                                       const TDibColours& Colours = {}, bool KeepAlpha = false);
// A packed DIB (header, colours and pixels in one block).
std::unique_ptr<TDibSection> RecordPackedDib(const TRecord& Dib, const TDibColours& Colours = {});
// A Windows 3.x device-dependent bitmap (type, width, height, bytes a row, planes, bits a
// pixel, then rows top-down): 1 bit (0 is Foreground, 1 Background), 4 bits (the 16 standard
// colours), 8 bits (Palette), 24 or 32 bits. nullptr for any other or a short record. The rows
// start at RowsAt, or where the record's size says when it is 0.
std::unique_ptr<TDibSection> RecordBitmap16(const TRecord& Bitmap, RGBQUAD Foreground,
                                            RGBQUAD Background, const std::vector<RGBQUAD>& Palette,
                                            std::size_t RowsAt = 0);

// A region from an enhanced metafile's RGNDATA block, in the picture's device coordinates.
TRegion RecordRegion(const TRecord& Data);

} // namespace Platform
