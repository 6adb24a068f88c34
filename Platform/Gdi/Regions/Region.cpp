/*
 * Implements the region calls as a thin layer over TRegion, which does the geometry. Each call
 * that takes a handle first resolves it through RegionOf and reports failure in its own way when
 * that gives null: ERROR, FALSE_ or 0. Calls that change or measure a region mostly answer with
 * its complexity, so a caller learns at once whether the result is empty, one rectangle or more.
 */
#include "Platform/Gdi/Regions/Region.h"

#include "Platform/Gdi/Regions/RegionRects.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// The pointer leads into the handle's own object, so it must not be kept beyond the life of that
// object.
TRegion* RegionOf(HRGN H) {
  auto* R = GdiObjectAs<TGdiRegion>(H);
  return R != nullptr ? &R->Region : nullptr;
}

// Corners may come in any order: (10, 8, 2, 4) becomes (2, 4, 10, 8).
TRect Normalized(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
          std::max(Top, Bottom)};
}

} // namespace

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  auto* R = new TGdiRegion;
  R->Region.Reset(Normalized(Left, Top, Right, Bottom));
  return R;
}

HRGN CreateRectRgnIndirect(const TRect& Rect) {
  return CreateRectRgn(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

BOOL SetRectRgn(HRGN Region, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  TRegion* R = RegionOf(Region);
  if (R == nullptr) return FALSE_;
  R->Reset(Normalized(Left, Top, Right, Bottom));
  return TRUE_;
}

int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode) {
  TRegion* D = RegionOf(Dest);
  const TRegion* A = RegionOf(Source1);
  // RGN_COPY has no use for Source2, so A stands in for it and the null check below passes even
  // when the caller gave no second region.
  const TRegion* B = Mode == RGN_COPY ? A : RegionOf(Source2);
  if (D == nullptr || A == nullptr || B == nullptr) return ERROR;
  if (!D->Combine(*A, *B, Mode)) return ERROR;
  return D->Complexity();
}

DWORD GetRegionData(HRGN Region, DWORD Count, RGNDATA* Data) {
  const TRegion* R = RegionOf(Region);
  if (R == nullptr) return 0;
  const std::span<const TRect> Rects = R->Rects();
  const DWORD RectBytes = static_cast<DWORD>(Rects.size_bytes());
  // A region of two rectangles needs 32 + 2 * 16 = 64 bytes. With a null Data this size is the
  // answer, so a caller can ask first and allocate afterwards.
  const DWORD Needed = static_cast<DWORD>(sizeof(RGNDATAHEADER)) + RectBytes;
  if (Data == nullptr) return Needed;
  // A buffer that is too small is left untouched.
  if (Count < Needed) return 0;
  Data->rdh.dwSize = sizeof(RGNDATAHEADER);
  Data->rdh.iType = RDH_RECTANGLES;
  Data->rdh.nCount = static_cast<DWORD>(Rects.size());
  Data->rdh.nRgnSize = RectBytes;
  Data->rdh.rcBound = R->Bounds();
  if (!Rects.empty()) std::memcpy(Data->Buffer, Rects.data(), RectBytes);
  // Success returns the size the caller passed in, which can be larger than the bytes written.
  return Count;
}

BOOL PtInRegion(HRGN Region, Integer X, Integer Y) {
  const TRegion* R = RegionOf(Region);
  return R != nullptr && R->Contains(X, Y) ? TRUE_ : FALSE_;
}

BOOL RectInRegion(HRGN Region, const TRect& Rect) {
  const TRegion* R = RegionOf(Region);
  return R != nullptr && R->Overlaps(Rect) ? TRUE_ : FALSE_;
}

int GetRgnBox(HRGN Region, TRect& Rect) {
  const TRegion* R = RegionOf(Region);
  if (R == nullptr) return ERROR;
  Rect = R->Bounds();
  return R->Complexity();
}

int OffsetRgn(HRGN Region, Integer DX, Integer DY) {
  TRegion* R = RegionOf(Region);
  if (R == nullptr) return ERROR;
  R->Translate(DX, DY);
  return R->Complexity();
}

BOOL EqualRgn(HRGN Region1, HRGN Region2) {
  const TRegion* A = RegionOf(Region1);
  const TRegion* B = RegionOf(Region2);
  // Two invalid handles do not compare as equal.
  return A != nullptr && B != nullptr && *A == *B ? TRUE_ : FALSE_;
}

BOOL DeleteObject(HRGN Region) {
  // The cast picks the HGDIOBJ overload; without it this function would call itself endlessly.
  return DeleteObject(static_cast<HGDIOBJ>(Region));
}

} // namespace Platform
