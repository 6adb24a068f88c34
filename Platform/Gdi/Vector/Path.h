#pragma once
// Path brackets: between BeginPath and EndPath the line and shape calls record figures (in
// device coordinates, so later mapping changes leave them alone) instead of drawing. The closed
// path is then filled, stroked, or made the clip; each of those uses the path up.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// Discards any earlier path.
BOOL BeginPath(HDC DC);
BOOL EndPath(HDC DC);
BOOL AbortPath(HDC DC);
// Closes the figure being recorded with a line to its start.
BOOL CloseFigure(HDC DC);
// Fill closes open figures and uses the polygon fill mode.
BOOL FillPath(HDC DC);
BOOL StrokePath(HDC DC);
BOOL StrokeAndFillPath(HDC DC);
// Curves are already kept as the rasteriser draws them; flattening changes nothing drawn.
BOOL FlattenPath(HDC DC);
// The filled area of the path combined into the clip region in Mode (RGN_AND .. RGN_COPY).
BOOL SelectClipPath(HDC DC, int Mode);

} // namespace Platform
