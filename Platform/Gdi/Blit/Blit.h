#pragma once
// Copies between device contexts. Sources and destinations are the DIB sections selected into
// them: 1, 4, 8, 24 or 32 bits (palette sources are read through their colour table; palette
// destinations get the nearest entry of theirs). Both sides obey their window origin; the
// destination obeys its clip. Source pixels outside the source bitmap are not drawn.
//
// Fast paths: a copy between rows of one layout moves bytes, and a stretch whose every share is
// one source pixel picks it instead of merging. A destination DC set to the reference render
// path (SetRenderPath) takes the generic code instead: every row read as colours, combined and
// written back through the destination's palette. Both give the same colours; between palette
// sections that share a table holding a colour twice, the byte copy keeps each index where the
// generic code takes the colour's first entry.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

// Rop: SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, DSTINVERT, BLACKNESS or WHITENESS; FALSE for any
// other.
BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
            Integer SourceX, Integer SourceY, DWORD Rop);
// Maps the source rectangle onto the destination rectangle (a negative width or height on one
// side mirrors). Enlarging repeats pixels. Shrinking merges the source pixels of a destination
// pixel as the destination's stretch mode says: BLACKONWHITE ANDs them (the default; dark
// detail survives), WHITEONBLACK ORs them, COLORONCOLOR keeps the first one, HALFTONE averages.
BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                DWORD Rop);
// Source-over blending, stretched like COLORONCOLOR. With AC_SRC_ALPHA the source must be a
// 32-bit section with premultiplied alpha (colour already multiplied by alpha), as on the
// platform; SourceConstantAlpha scales the whole source. Without AC_SRC_ALPHA every source
// pixel has alpha SourceConstantAlpha.
BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                BLENDFUNCTION Blend);

} // namespace Platform
