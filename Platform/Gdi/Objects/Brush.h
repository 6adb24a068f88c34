#pragma once
// Brushes, stock objects and FillRect.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Objects/GdiObjects.h"
#include "Platform/Gdi/Vector/VectorTypes.h"

namespace Platform {

// A solid brush; a system colour value is resolved (ColorToRGB).
HBRUSH CreateSolidBrush(COLORREF Color);
// A brush of LogBrush's style: BS_SOLID, BS_NULL or BS_HATCHED (lbHatch an HS_ value).
HBRUSH CreateBrushIndirect(const LOGBRUSH& LogBrush);
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color);
// A brush tiled with a copy of Pattern (1, 4, 8, 24 or 32 bits, palette ones through their
// colour table), aligned to the brush origin.
HBRUSH CreatePatternBrush(HBITMAP Pattern);
// WHITE_BRUSH .. NULL_BRUSH, WHITE_PEN .. NULL_PEN, ANSI_VAR_FONT, SYSTEM_FONT, DEFAULT_GUI_FONT; 0
// otherwise. Stock objects live for the whole run: DeleteObject refuses them.
HGDIOBJ GetStockObject(int Index);
// Fills the logical rectangle (Right and Bottom exclusive) with the brush; a NULL_BRUSH draws
// nothing. Obeys the origin and the clip.
int FillRect(HDC DC, const TRect& Rect, HBRUSH Brush);

} // namespace Platform
