#pragma once
// Bitmaps and brush blocks placed through the whole logical-to-device mapping (Transform.h), as
// pictures draw them. The older blits (Blit.h) move by the window origin alone.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// Stretches the source rectangle of Source onto the logical rectangle (negative sizes mirror)
// with one of Blit.h's raster operations, in the DC's stretch mode.
BOOL StretchDIBSection(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, HBITMAP Source,
                       Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                       DWORD Rop);
// Blends the source rectangle of Source over the logical rectangle as AlphaBlend does (a
// mirroring mapping or negative size turns a 32-bit source over).
BOOL AlphaBlendDIBSection(HDC DC, Integer X, Integer Y, Integer Width, Integer Height,
                          HBITMAP Source, Integer SourceX, Integer SourceY, Integer SourceWidth,
                          Integer SourceHeight, BLENDFUNCTION Blend);
// Fills the logical rectangle by Rop: PATCOPY (the brush), PATINVERT (brush XOR pixels),
// DSTINVERT, BLACKNESS or WHITENESS; FALSE for any other.
BOOL PatBlt(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, DWORD Rop);

} // namespace Platform
