#pragma once
// Text at a reference point, as pictures record it: the selected font scaled by the mapping
// (its height is in logical units), turned by its escapement (tenths of a degree
// counterclockwise) and by a rotating world transform, placed by the text alignment (TA_LEFT,
// TA_CENTER, TA_RIGHT with TA_TOP, TA_BASELINE, TA_BOTTOM; TA_UPDATECP starts at and moves the
// current position), each character advanced by its entry of Dx (logical units) when given.
// An OPAQUE background mode fills the text's cell in the background colour; ETO_OPAQUE fills
// Rect, ETO_CLIPPED clips to it. The text itself ignores the raster operation.

#include "Platform/Gdi/GdiTypes.h"

#include <string>

namespace Platform {

UINT SetTextAlign(HDC DC, UINT Align); // the previous alignment, or GDI_ERROR
UINT GetTextAlign(HDC DC);
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// Text in UTF-16 (surrogate pairs joined).
BOOL ExtTextOutW(HDC DC, Integer X, Integer Y, UINT Options, const TRect* Rect,
                 const char16_t* Text, UINT Count, const Integer* Dx);
// Text in the ANSI code page.
BOOL ExtTextOutA(HDC DC, Integer X, Integer Y, UINT Options, const TRect* Rect, const char* Text,
                 UINT Count, const Integer* Dx);

} // namespace Platform
