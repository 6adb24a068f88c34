#pragma once
// The base of every graphics object handed out by handle (bitmaps here; brushes, fonts and
// regions with the drawing layer). A handle is the object's address, but only handles that are
// live in the object table are honoured, so a stale or foreign handle is refused, not followed.

#include "Platform/Core/SysTypes.h"

namespace Platform {

class TGdiObject {
public:
  TGdiObject();
  virtual ~TGdiObject();
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;

  // Device contexts count their selections; a selected object cannot be deleted.
  int SelectCount() const { return FSelectCount; }
  void AddSelection() { ++FSelectCount; }
  void RemoveSelection() { --FSelectCount; }

private:
  int FSelectCount = 0;
};

using HGDIOBJ = TGdiObject*;

// True if H designates a live object.
bool IsGdiObject(HGDIOBJ H);
// The live object of type T behind H, or nullptr.
template <class T> T* GdiObjectAs(HGDIOBJ H) {
  return IsGdiObject(H) ? dynamic_cast<T*>(H) : nullptr;
}
// Frees the object; false for an unknown handle or an object still selected into a context.
BOOL DeleteObject(HGDIOBJ H);

} // namespace Platform
