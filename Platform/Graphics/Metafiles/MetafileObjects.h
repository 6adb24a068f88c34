#pragma once
// The object table of a metafile being played: the pens, brushes, fonts, regions and palettes
// its records create, by index. The table owns them; an object deleted while selected is kept
// until the table ends, which is after the player has restored the DC.

#include "Platform/Core/DibSection.h"
#include "Platform/Core/GdiObject.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"

#include <cstddef>
#include <vector>

namespace Platform {

class TMetafileObjects {
public:
  explicit TMetafileObjects(std::size_t Slots) : FSlots(Slots, nullptr) {}
  ~TMetafileObjects();
  TMetafileObjects(const TMetafileObjects&) = delete;
  TMetafileObjects& operator=(const TMetafileObjects&) = delete;

  // Windows metafiles put a new object into the lowest free slot; false (the object freed)
  // when every slot is taken.
  bool AddToFreeSlot(HGDIOBJ Object);
  // Enhanced metafiles name the slot; an object already there is deleted. False (the object
  // freed) for an index outside the table.
  bool Put(std::size_t Index, HGDIOBJ Object);
  // The object in a slot; nullptr for an empty slot or an index outside the table.
  HGDIOBJ At(std::size_t Index) const;
  void Delete(std::size_t Index);

private:
  void Release(HGDIOBJ Object);
  std::vector<HGDIOBJ> FSlots;
  std::vector<HGDIOBJ> FRetired;
};

// A LOGFONT in a record: five signed numbers of NumberSize bytes (height, width, escapement,
// orientation, weight) from At, eight bytes (italic, underline, strike-out, charset, three
// precisions and quality, pitch and family), then the face name in characters of CharSize bytes.
struct TLogFontLayout {
  std::size_t At;
  std::size_t NumberSize;
  std::size_t CharSize;
};
HFONT CreateRecordFont(const TRecord& R, const TLogFontLayout& Layout);

// A stand-in for objects that the drawing layer has no use for, or that a damaged record failed
// to make: it takes its slot, and selecting it changes nothing.
class TPlaceholderObject : public TGdiObject {};

// A logical palette: the player, not the DC, keeps the selected one, for the bitmaps whose
// pixels index it.
class TMetafilePalette : public TGdiObject {
public:
  std::vector<RGBQUAD> Colours;
};

} // namespace Platform
