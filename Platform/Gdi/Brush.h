#pragma once
// Brushes, stock objects and FillRect.

#include "Platform/Gdi/GdiObjects.h"
#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// A solid brush; a system colour value is resolved (ColorToRGB).
HBRUSH CreateSolidBrush(COLORREF Color);
// WHITE_BRUSH .. NULL_BRUSH, ANSI_VAR_FONT, SYSTEM_FONT, DEFAULT_GUI_FONT; 0 otherwise. Stock
// objects live for the whole run: DeleteObject refuses them.
HGDIOBJ GetStockObject(int Index);
// Fills the logical rectangle (Right and Bottom exclusive) with the brush; a NULL_BRUSH draws
// nothing. Obeys the origin and the clip.
int FillRect(HDC DC, const TRect& Rect, HBRUSH Brush);

} // namespace Platform
