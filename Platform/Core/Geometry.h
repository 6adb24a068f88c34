#pragma once
// Points and rectangles with the platform's semantics: Left and Top inclusive, Right and Bottom
// exclusive; a rectangle whose Right <= Left or Bottom <= Top is empty.
//
// Sums and differences of coordinates saturate at the limits of 32 bits instead of wrapping:
// values read from a file may lie near them, and a rectangle that wrapped round would turn
// inside out.

#include "Platform/Core/SysTypes.h"

#include <algorithm>

namespace Platform {

// A control's position and size are device coordinates, which the platform's drawing keeps
// within 27 bits; the form reader refuses values beyond.
constexpr Integer MinCoordinate = -(Integer(1) << 27);
constexpr Integer MaxCoordinate = (Integer(1) << 27) - 1;

constexpr Integer SaturatedInteger(Int64 Value) {
  return static_cast<Integer>(std::clamp<Int64>(Value, INT32_MIN, INT32_MAX));
}
constexpr Integer SaturatedAdd(Integer A, Integer B) {
  return SaturatedInteger(Int64(A) + B);
}
constexpr Integer SaturatedSub(Integer A, Integer B) {
  return SaturatedInteger(Int64(A) - B);
}

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  Integer Width() const { return SaturatedSub(Right, Left); }
  Integer Height() const { return SaturatedSub(Bottom, Top); }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(Integer X, Integer Y) {
  return {X, Y};
}
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  return {Left, Top, SaturatedAdd(Left, Width), SaturatedAdd(Top, Height)};
}

bool IsRectEmpty(const TRect& R);
// Dest := R1 ∩ R2; an empty intersection sets Dest to (0, 0, 0, 0) and returns false.
bool IntersectRect(TRect& Dest, const TRect& R1, const TRect& R2);
// Whether R1 and R2 share a pixel: IntersectRect's answer without its result, for the scans of
// many rectangles that want only that.
constexpr bool RectsMeet(const TRect& R1, const TRect& R2) {
  return std::max(R1.Left, R2.Left) < std::min(R1.Right, R2.Right) &&
         std::max(R1.Top, R2.Top) < std::min(R1.Bottom, R2.Bottom);
}
// Dest := the smallest rectangle holding both; empty sources are ignored.
bool UnionRect(TRect& Dest, const TRect& R1, const TRect& R2);
bool OffsetRect(TRect& R, Integer DX, Integer DY);
// R moved by By.
inline TRect Translated(TRect R, const TPoint& By) {
  OffsetRect(R, By.X, By.Y);
  return R;
}
bool InflateRect(TRect& R, Integer DX, Integer DY);
bool EqualRect(const TRect& R1, const TRect& R2);
bool PtInRect(const TRect& R, const TPoint& P);

} // namespace Platform
