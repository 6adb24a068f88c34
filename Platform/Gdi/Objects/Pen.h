#pragma once
// Pens. A cosmetic pen is one device pixel wide whatever the mapping; a geometric pen is as wide
// as its logical width maps to, with its end caps and joins. Styled pens draw dashes: a
// cosmetic pen's dash lengths are fixed in pixels, a geometric pen's grow with its width.
// PS_INSIDEFRAME draws solid; PS_NULL draws nothing.

#include "Platform/Gdi/Objects/GdiObjects.h"
#include "Platform/Gdi/Vector/Affine.h"
#include "Platform/Gdi/Vector/Raster.h"
#include "Platform/Gdi/Vector/VectorTypes.h"

#include <optional>

namespace Platform {

// Style: PS_SOLID .. PS_INSIDEFRAME; a width of 0 or 1 is a one-pixel cosmetic pen, a wider
// one geometric with round caps and joins. 0 for an unknown style.
HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN& LogPen);
// A pen of type, style, cap and join bits (PS_*), coloured by the brush's colour (hatches and
// patterns draw in that colour); PS_USERSTYLE takes Count dash lengths from Style.
HPEN ExtCreatePen(DWORD PenStyle, DWORD Width, const LOGBRUSH& Brush, DWORD Count,
                  const DWORD* Style);

// How Pen strokes under the logical-to-device map; nothing for a null pen.
std::optional<TStrokeStyle> StrokeStyleOf(const TGdiPen& Pen, const TAffine& ToDevice,
                                          double MiterLimit);

} // namespace Platform
