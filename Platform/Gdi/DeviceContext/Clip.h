#pragma once
// Clip regions of a device context. The clip region is kept in device coordinates (see
// DeviceContext.h); rectangles passed to ExcludeClipRect and IntersectClipRect are logical and
// go through the whole mapping (Transform.h) to the device pixels around them.
// Without a clip region the DC draws wherever its surface (and, for a window, its visible
// region) lets it. Every call returns the complexity of the resulting clip, ERROR on failure.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// Copies Region as the new clip region; Region 0 removes the clip region.
int SelectClipRgn(HDC DC, HRGN Region);
// Combines Region with the clip region in Mode (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY);
// with RGN_COPY a 0 Region removes the clip region. A missing clip region counts as the whole
// device.
int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode);
int ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
int IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
// Moves the clip region by a logical distance.
int OffsetClipRgn(HDC DC, Integer DX, Integer DY);
// The smallest logical rectangle around everything that drawing can reach.
int GetClipBox(HDC DC, TRect& Rect);
// Copies the clip region into Region: 1 if the DC has one, 0 if not, -1 on failure.
int GetClipRgn(HDC DC, HRGN Region);

} // namespace Platform
