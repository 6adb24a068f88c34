/*
 * Records the address of each object from construction to destruction, so that a handle can be
 * checked without following it.
 */
#include "Platform/Core/GdiObject.h"

#include <unordered_set>

namespace Platform {

namespace {

std::unordered_set<const TGdiObject*>& LiveObjects() {
  static std::unordered_set<const TGdiObject*> Objects;
  return Objects;
}

} // namespace

TGdiObject::TGdiObject() {
  LiveObjects().insert(this);
}

TGdiObject::~TGdiObject() {
  LiveObjects().erase(this);
}

bool IsGdiObject(HGDIOBJ H) {
  return H != nullptr && LiveObjects().count(H) != 0;
}

BOOL DeleteObject(HGDIOBJ H) {
  // The table lookup must come first, because SelectCount reads through H.
  if (!IsGdiObject(H) || H->SelectCount() != 0) return FALSE_;
  delete H;
  return TRUE_;
}

} // namespace Platform
