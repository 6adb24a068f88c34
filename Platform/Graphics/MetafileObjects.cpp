/*
 * Fills, replaces and empties the slots of a playback's object table, taking ownership of each
 * object handed in even when it finds no slot. Objects leave through Release, and the destructor
 * deletes whatever is left.
 */
#include "Platform/Graphics/MetafileObjects.h"

namespace Platform {

TMetafileObjects::~TMetafileObjects() {
  for (HGDIOBJ Object : FSlots)
    if (Object != nullptr) DeleteObject(Object);
  for (HGDIOBJ Object : FRetired)
    DeleteObject(Object);
}

void TMetafileObjects::Release(HGDIOBJ Object) {
  // DeleteObject refuses an object still selected into a DC; keeping the handle lets the
  // destructor try again.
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
  // Clearing the slot makes it available to AddToFreeSlot and prevents a second delete.
  FSlots[Index] = nullptr;
}

} // namespace Platform
