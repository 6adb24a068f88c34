#pragma once
// Bitmaps and regions inside metafile records.

#include "Platform/Core/DibSection.h"
#include "Platform/Gdi/RegionData.h"
#include "Platform/Graphics/MetafileRecords.h"

#include <memory>

namespace Platform {

// The DIB whose info header and colours are Info and whose pixels are Bits (nullptr when it
// cannot be decoded). Uncompressed pixels must all be there, and compressed ones cannot
// describe more than their data could, so a record never costs more memory than it holds.
std::unique_ptr<TDibSection> RecordDib(const TRecord& Info, const TRecord& Bits);
// A packed DIB (header, colours and pixels in one block).
std::unique_ptr<TDibSection> RecordPackedDib(const TRecord& Dib);

// A region from an enhanced metafile's RGNDATA block, in the picture's device coordinates.
TRegion RecordRegion(const TRecord& Data);

} // namespace Platform
