/*
 * Does set arithmetic on pixel regions, each held in one pixman structure that the object
 * initialises, copies and frees itself. Callers build a region from a rectangle, change it through
 * Combine or its rectangle shorthands, and read it back as bounds, a complexity code or a span of
 * rectangles. Empty rectangles are filtered out before they reach pixman as boxes.
 */
#include "Platform/Gdi/Regions/RegionRects.h"

#include "Platform/Core/Exceptions.h"

namespace Platform {

namespace {

// pixman's box and the platform's rectangle are the same four 32-bit edges in the same order.
static_assert(sizeof(pixman_box32_t) == sizeof(TRect));
// Rects hands out pixman's boxes through a cast to TRect, so a change to either layout has to fail
// here at compile time.
static_assert(offsetof(pixman_box32_t, x1) == offsetof(TRect, Left));
static_assert(offsetof(pixman_box32_t, y1) == offsetof(TRect, Top));
static_assert(offsetof(pixman_box32_t, x2) == offsetof(TRect, Right));
static_assert(offsetof(pixman_box32_t, y2) == offsetof(TRect, Bottom));

void Check(pixman_bool_t Ok) {
  if (!Ok) throw EOutOfMemory(SOutOfMemory);
}

} // namespace

TRegion::TRegion() {
  pixman_region32_init(&FData);
}

TRegion::TRegion(const TRect& Rect) : TRegion() {
  Reset(Rect);
}

// The delegated constructor has finished by the time the copy runs, so if Check throws, the
// destructor still frees FData.
TRegion::TRegion(const TRegion& Other) : TRegion() {
  Check(pixman_region32_copy(&FData, &Other.FData));
}

TRegion& TRegion::operator=(const TRegion& Other) {
  if (this != &Other) Check(pixman_region32_copy(&FData, &Other.FData));
  return *this;
}

TRegion::~TRegion() {
  pixman_region32_fini(&FData);
}

bool TRegion::Empty() const {
  return !pixman_region32_not_empty(&FData);
}

TRect TRegion::Bounds() const {
  if (Empty()) return {};
  const pixman_box32_t* B = pixman_region32_extents(&FData);
  return {B->x1, B->y1, B->x2, B->y2};
}

int TRegion::Complexity() const {
  const int N = pixman_region32_n_rects(&FData);
  return N == 0 ? NULLREGION : N == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::span<const TRect> TRegion::Rects() const {
  int N = 0;
  const pixman_box32_t* Boxes = pixman_region32_rectangles(&FData, &N);
  return {reinterpret_cast<const TRect*>(Boxes), static_cast<std::size_t>(N)};
}

bool TRegion::Contains(Integer X, Integer Y) const {
  // Right and bottom edges are exclusive: a region of (0, 0, 10, 10) contains (9, 9) but not (10,
  // 10).
  return pixman_region32_contains_point(&FData, X, Y, nullptr);
}

bool TRegion::Overlaps(const TRect& Rect) const {
  if (IsRectEmpty(Rect)) return false;
  pixman_box32_t Box{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // pixman tells partial from full containment; either one means shared pixels.
  return pixman_region32_contains_rectangle(&FData, &Box) != PIXMAN_REGION_OUT;
}

void TRegion::Reset(const TRect& Rect) {
  // Inverted rectangles count as empty too; as a box, one would break the rule that Left < Right
  // and Top < Bottom.
  if (IsRectEmpty(Rect)) {
    pixman_region32_clear(&FData);
    return;
  }
  pixman_box32_t Box{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  pixman_region32_reset(&FData, &Box);
}

void TRegion::Translate(Integer DX, Integer DY) {
  pixman_region32_translate(&FData, DX, DY);
}

bool TRegion::Combine(const TRegion& A, const TRegion& B, int Mode) {
  // pixman's operations accept a destination that is one of the sources.
  pixman_region32_t* D = &FData;
  auto* PA = const_cast<pixman_region32_t*>(&A.FData);
  auto* PB = const_cast<pixman_region32_t*>(&B.FData);
  switch (Mode) {
  case RGN_AND:
    return pixman_region32_intersect(D, PA, PB);
  case RGN_OR:
    return pixman_region32_union(D, PA, PB);
  case RGN_DIFF:
    return pixman_region32_subtract(D, PA, PB);
  case RGN_COPY:
    return pixman_region32_copy(D, PA);
  case RGN_XOR: {
    // (A - B) ∪ (B - A), built aside so that D may alias A or B.
    TRegion AOnly, BOnly;
    // With A covering columns 0 to 10 and B 5 to 15 of the same rows, AOnly is 0 to 5 and BOnly is
    // 10 to 15. A failure here leaves *this as it was, because D is not written until the union.
    if (!pixman_region32_subtract(&AOnly.FData, PA, PB) ||
        !pixman_region32_subtract(&BOnly.FData, PB, PA))
      return false;
    return pixman_region32_union(D, &AOnly.FData, &BOnly.FData);
  }
  default:
    return false;
  }
}

void TRegion::Intersect(const TRect& Rect) {
  Combine(*this, TRegion(Rect), RGN_AND);
}

void TRegion::Subtract(const TRect& Rect) {
  Combine(*this, TRegion(Rect), RGN_DIFF);
}

bool operator==(const TRegion& A, const TRegion& B) {
  // pixman leaves stale extents on some empty results; all empty regions are one set.
  if (A.Empty() || B.Empty()) return A.Empty() && B.Empty();
  return pixman_region32_equal(const_cast<pixman_region32_t*>(&A.FData),
                               const_cast<pixman_region32_t*>(&B.FData));
}

} // namespace Platform
