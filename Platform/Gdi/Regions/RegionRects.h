#pragma once
// TRegion: a set of pixels as a list of rectangles, on pixman's 32-bit region code; TGdiRegion:
// the handle-table object behind an HRGN.
//
// Invariants (pixman keeps them; every operation here goes through pixman):
// - The rectangles are non-empty (Left < Right, Top < Bottom) and pairwise disjoint, so the
//   region's area is the sum of their areas.
// - They are banded: sorted by Top, then by Left; the rectangles of one band share Top and
//   Bottom, bands do not overlap vertically, and rectangles of one band do not touch, so a
//   region has one canonical list and two regions are equal exactly when their lists are.
// - The bounds are the smallest rectangle around all rectangles; an empty region has no
//   rectangles and bounds (0, 0, 0, 0).
// - Coordinates are 32-bit; a translation that would overflow clips at the limits.

#include "Platform/Core/GdiObject.h"
#include "Platform/Gdi/GdiTypes.h"

#include <pixman.h>
#include <span>

namespace Platform {

class TRegion {
public:
  TRegion();
  explicit TRegion(const TRect& Rect); // an empty Rect gives an empty region
  TRegion(const TRegion& Other);
  TRegion& operator=(const TRegion& Other);
  ~TRegion();

  bool Empty() const;
  TRect Bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  // The rectangles in band order; valid until the region changes.
  std::span<const TRect> Rects() const;
  bool Contains(Integer X, Integer Y) const;
  bool Overlaps(const TRect& Rect) const;

  void Reset(const TRect& Rect);
  void Translate(Integer DX, Integer DY);
  // *this := A op B for RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (RGN_COPY: *this := A); false for
  // another mode or when pixman runs out of memory.
  bool Combine(const TRegion& A, const TRegion& B, int Mode);
  void Intersect(const TRect& Rect);
  void Subtract(const TRect& Rect);

  friend bool operator==(const TRegion& A, const TRegion& B);

private:
  pixman_region32_t FData;
};

class TGdiRegion : public TGdiObject {
public:
  TRegion Region;
};

} // namespace Platform
