#pragma once
// Lines of text as the text calls lay them out and draw them: code points with a prefix mark,
// measured with the font's whole-pixel advances. Control characters take no room and leave no
// ink; a tab jumps to the next tab stop when tab stops are given.

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Platform/Gdi/Text/FontEngine.h"

#include <optional>
#include <vector>

namespace Platform {

struct TTextChar {
  char32_t Code = 0;
  bool Prefixed = false; // underlined as the ampersand prefix asks
};
using TTextLine = std::vector<TTextChar>;

// Byte text in a font's character set.
TTextLine DecodeAnsi(const char* Text, std::size_t Length, Byte CharSet);
// The character set of the font selected into DC.
Byte SelectedCharSet(TDeviceContext& DC);

struct TLineStyle {
  Integer TabWidth = 0; // 0: tabs are not expanded
};

Integer AdvanceOf(TFontInstance& Font, const TTextChar& C, Integer PenX, const TLineStyle& Style);
Integer LineWidth(TFontInstance& Font, const TTextChar* First, const TTextChar* Last,
                  const TLineStyle& Style);

// Draws a line with the top left of its cell at the logical point TopLeft: the background cell
// (OPAQUE mode), the glyphs in the text colour, the font's underline and strike-out and the
// prefix underlines. Limit (logical) narrows the DC's clip.
void DrawLine(TDeviceContext& DC, TFontInstance& Font, const TTextLine& Line, const TPoint& TopLeft,
              const TLineStyle& Style, const std::optional<TRect>& Limit);

// The font selected into DC, ready to draw; nullptr if no face can be had.
TFontInstance* SelectedFont(TDeviceContext& DC);

} // namespace Platform
