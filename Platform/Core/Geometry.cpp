/*
 * Implements the rectangle operations on plain coordinates. Dest may be the same object as R1 or
 * R2, because the combined rectangle is complete before it is assigned. Emptiness is tested by
 * IsRectEmpty alone, so a rectangle turned inside out counts as empty too.
 */
#include "Platform/Core/Geometry.h"

#include <algorithm>

namespace Platform {

bool IsRectEmpty(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

bool IntersectRect(TRect& Dest, const TRect& R1, const TRect& R2) {
  TRect Result{std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
               std::min(R1.Bottom, R2.Bottom)};
  // Rectangles that only touch end here: (0, 0, 10, 10) and (10, 0, 20, 10) give Left 10 and Right
  // 10.
  if (IsRectEmpty(Result)) {
    Dest = TRect{};
    return false;
  }
  Dest = Result;
  return true;
}

bool UnionRect(TRect& Dest, const TRect& R1, const TRect& R2) {
  if (IsRectEmpty(R1)) {
    Dest = IsRectEmpty(R2) ? TRect{} : R2;
  } else if (IsRectEmpty(R2)) {
    Dest = R1;
  } else {
    Dest = TRect{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                 std::max(R1.Bottom, R2.Bottom)};
  }
  return !IsRectEmpty(Dest);
}

bool OffsetRect(TRect& R, Integer DX, Integer DY) {
  R.Left = SaturatedAdd(R.Left, DX);
  R.Right = SaturatedAdd(R.Right, DX);
  R.Top = SaturatedAdd(R.Top, DY);
  R.Bottom = SaturatedAdd(R.Bottom, DY);
  return true;
}

bool InflateRect(TRect& R, Integer DX, Integer DY) {
  // Negative amounts shrink: Left 0 and Right 10 with DX -6 become 6 and 4, which is empty.
  R.Left = SaturatedSub(R.Left, DX);
  R.Right = SaturatedAdd(R.Right, DX);
  R.Top = SaturatedSub(R.Top, DY);
  R.Bottom = SaturatedAdd(R.Bottom, DY);
  return true;
}

bool EqualRect(const TRect& R1, const TRect& R2) {
  return R1 == R2;
}

bool PtInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

} // namespace Platform
