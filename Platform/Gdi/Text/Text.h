#pragma once
// Fonts and text. Strings are in the platform's ANSI code page (Windows-1252). Glyphs are
// anti-aliased and blended in the DC's text colour; an OPAQUE background mode fills each line's
// cell in the background colour first. Text calls obey the origin and the clip.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Objects/GdiObjects.h"

namespace Platform {

HFONT CreateFontIndirectA(const LOGFONTA& LogFont);
inline HFONT CreateFontIndirect(const LOGFONTA& LogFont) {
  return CreateFontIndirectA(LogFont);
}
BOOL GetTextMetricsA(HDC DC, TEXTMETRICA& Metrics);
inline BOOL GetTextMetrics(HDC DC, TEXTMETRICA& Metrics) {
  return GetTextMetricsA(DC, Metrics);
}
// Size.X := the advance width of the Count characters, Size.Y := the cell height.
BOOL GetTextExtentPoint32A(HDC DC, const char* Text, int Count, TPoint& Size);
inline BOOL GetTextExtentPoint32(HDC DC, const char* Text, int Count, TPoint& Size) {
  return GetTextExtentPoint32A(DC, Text, Count, Size);
}
// Draws Count characters with the top left of their cell at the logical point (X, Y).
BOOL TextOutA(HDC DC, Integer X, Integer Y, const char* Text, int Count);
inline BOOL TextOut(HDC DC, Integer X, Integer Y, const char* Text, int Count) {
  return TextOutA(DC, X, Y, Text, Count);
}
// Formats Text (Count -1: zero-terminated) in Rect with the DT_ flags of GdiTypes.h.
// Lines break at CR, LF and CR LF unless DT_SINGLELINE, and at spaces with DT_WORDBREAK.
// Without DT_NOPREFIX an ampersand underlines the character after it and "&&" shows one.
// DT_VCENTER and DT_BOTTOM apply with DT_SINGLELINE only. DT_EXPANDTABS sets tab stops every
// eight average character widths. Unless DT_NOCLIP, nothing is drawn outside Rect.
// DT_CALCRECT draws nothing and sets Rect.Right and Rect.Bottom to bound the text.
// Returns the text's height, or with DT_VCENTER or DT_BOTTOM the offset from Rect.Top to the
// bottom of the text; 0 on failure.
int DrawTextA(HDC DC, const char* Text, int Count, TRect& Rect, UINT Format);
inline int DrawText(HDC DC, const char* Text, int Count, TRect& Rect, UINT Format) {
  return DrawTextA(DC, Text, Count, Rect, Format);
}

} // namespace Platform
