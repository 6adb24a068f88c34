#pragma once
// Playing a metafile onto a device context: the records are drawn mapped from the picture's
// frame onto a logical rectangle of the DC, limited to the DC's clip and that rectangle, from a
// saved state that is restored afterwards whatever the records did. A damaged record (shorter
// than its fields, or counts that run past it) is skipped; a record size that cannot be true
// ends the playback there, and what came before stays drawn.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Metafiles/MetafileHeader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// Data and Header are the whole file and what ReadMetafileHeader made of it. Returns false
// when a damaged record was skipped or cut the playback short.
bool PlayMetafile(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                  const TRect& Dest);

// The state a picture's records start from: black pen, white brush, Font, black text on an
// opaque white background, left-top text alignment, R2_COPYPEN, ALTERNATE filling, the current
// position at the origin, and bitmaps stretched by picking pixels.
void ResetPlaybackState(HDC DC, HFONT Font);

// The record types of each format, in the order of the player's table: drawn (or set as state)
// or passed over, and why.
struct TMetafileRecordKind {
  std::string Name;
  bool Played = false;
  std::string Skipped;
};
std::vector<TMetafileRecordKind> WindowsRecordKinds();
std::vector<TMetafileRecordKind> EnhancedRecordKinds();

// The two players, with the DC already saved.
bool PlayEnhancedRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                         const TRect& Dest);
bool PlayWindowsRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                        const TRect& Dest);

} // namespace Platform
