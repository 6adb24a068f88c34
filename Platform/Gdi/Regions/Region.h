#pragma once
// Regions: sets of pixels kept as non-overlapping rectangles (on pixman's region code). The
// invariants of the representation are stated in RegionRects.h.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// Left > Right or Top > Bottom are swapped, as the platform does.
HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateRectRgnIndirect(const TRect& Rect);
BOOL SetRectRgn(HRGN Region, Integer Left, Integer Top, Integer Right, Integer Bottom);
// Dest := Source1 op Source2 (Source2 unused by RGN_COPY); Dest may be one of the sources.
// Returns NULLREGION, SIMPLEREGION, COMPLEXREGION, or ERROR for a bad handle or mode.
int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode);
// With Data nullptr: the bytes the region's data needs (32 + 16 per rectangle). Otherwise
// writes the header (dwSize 32, iType RDH_RECTANGLES, nCount, nRgnSize, rcBound) and the
// rectangles, banded top to bottom and left to right, and returns Count; 0 if Count is too
// small or the handle is bad.
DWORD GetRegionData(HRGN Region, DWORD Count, RGNDATA* Data);
BOOL PtInRegion(HRGN Region, Integer X, Integer Y);
BOOL RectInRegion(HRGN Region, const TRect& Rect);
int GetRgnBox(HRGN Region, TRect& Rect);
int OffsetRgn(HRGN Region, Integer DX, Integer DY);
BOOL EqualRgn(HRGN Region1, HRGN Region2);
// DeleteObject for a region (the region's class stays private to the drawing layer).
BOOL DeleteObject(HRGN Region);

} // namespace Platform
