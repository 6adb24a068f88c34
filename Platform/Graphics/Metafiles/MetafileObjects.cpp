/*
 * Fills, empties and finally frees the numbered slots through which a metafile's records reach
 * their GDI objects, and builds fonts from record bytes. Both ways of adding take ownership at
 * once, so the caller must not free an object even when no slot took it. Whatever leaves a slot
 * before the end passes through Release, and a handle that DeleteObject refuses waits in FRetired
 * for the destructor.
 */
#include "Platform/Graphics/Metafiles/MetafileObjects.h"

#include "Platform/Gdi/Gdi.h"

namespace Platform {

TMetafileObjects::~TMetafileObjects() {
  for (HGDIOBJ Object : FSlots)
    if (Object != nullptr) DeleteObject(Object);
  for (HGDIOBJ Object : FRetired)
    DeleteObject(Object);
}

void TMetafileObjects::Release(HGDIOBJ Object) {
  if (Object != nullptr && !DeleteObject(Object)) FRetired.push_back(Object);
}

bool TMetafileObjects::AddToFreeSlot(HGDIOBJ Object) {
  for (HGDIOBJ& Slot : FSlots)
    if (Slot == nullptr) {
      Slot = Object;
      return true;
    }
  Release(Object);
  return false;
}

bool TMetafileObjects::Put(std::size_t Index, HGDIOBJ Object) {
  if (Index >= FSlots.size()) {
    Release(Object);
    return false;
  }
  Release(FSlots[Index]);
  FSlots[Index] = Object;
  return true;
}

HGDIOBJ TMetafileObjects::At(std::size_t Index) const {
  return Index < FSlots.size() ? FSlots[Index] : nullptr;
}

void TMetafileObjects::Delete(std::size_t Index) {
  if (Index >= FSlots.size()) return;
  Release(FSlots[Index]);
  FSlots[Index] = nullptr;
}

HFONT CreateRecordFont(const TRecord& R, const TLogFontLayout& L) {
  auto Number = [&](std::size_t I) {
    const std::size_t At = L.At + I * L.NumberSize;
    return L.NumberSize == 2 ? Integer(R.I16(At)) : R.I32(At);
  };
  // With At 0 and two-byte numbers the flags start at 10 and the name at 18; with four-byte
  // numbers, at 20 and 28.
  const std::size_t Bytes = L.At + 5 * L.NumberSize, Face = Bytes + 8;
  LOGFONTA F;
  F.lfHeight = Number(0);
  F.lfWidth = Number(1);
  F.lfEscapement = Number(2);
  F.lfOrientation = Number(3);
  F.lfWeight = Number(4);
  F.lfItalic = R.U8(Bytes);
  F.lfUnderline = R.U8(Bytes + 1);
  F.lfStrikeOut = R.U8(Bytes + 2);
  F.lfCharSet = R.U8(Bytes + 3);
  F.lfQuality = R.U8(Bytes + 6);
  F.lfPitchAndFamily = R.U8(Bytes + 7);
  // The font engine maps names by their ASCII spelling; other characters would reach
  // fontconfig as text that is not UTF-8.
  for (std::size_t I = 0; I + 1 < LF_FACESIZE && R.Holds(Face + I * L.CharSize, L.CharSize); ++I) {
    const std::size_t At = Face + I * L.CharSize;
    const unsigned C = L.CharSize == 2 ? R.U16(At) : R.U8(At);
    if (C == 0) break;
    F.lfFaceName[I] = C < 0x80 ? static_cast<char>(C) : '?';
  }
  return CreateFontIndirectA(F);
}

} // namespace Platform
