#pragma once
// TColor: a 32-bit colour value. The low three bytes are red, green and blue (red lowest); a value
// with the top bit set names a system colour by its index in the low byte.

#include "Platform/Core/SysTypes.h"

#include <functional>
#include <string>

namespace Platform {

using TColor = Integer;

namespace detail {
constexpr TColor SysColor(Integer Index) {
  return static_cast<TColor>(0x80000000u | Index);
}
} // namespace detail

constexpr Integer COLOR_ENDCOLORS = 30; // highest system colour index

constexpr TColor clScrollBar = detail::SysColor(0);
constexpr TColor clBackground = detail::SysColor(1);
constexpr TColor clActiveCaption = detail::SysColor(2);
constexpr TColor clInactiveCaption = detail::SysColor(3);
constexpr TColor clMenu = detail::SysColor(4);
constexpr TColor clWindow = detail::SysColor(5);
constexpr TColor clWindowFrame = detail::SysColor(6);
constexpr TColor clMenuText = detail::SysColor(7);
constexpr TColor clWindowText = detail::SysColor(8);
constexpr TColor clCaptionText = detail::SysColor(9);
constexpr TColor clActiveBorder = detail::SysColor(10);
constexpr TColor clInactiveBorder = detail::SysColor(11);
constexpr TColor clAppWorkSpace = detail::SysColor(12);
constexpr TColor clHighlight = detail::SysColor(13);
constexpr TColor clHighlightText = detail::SysColor(14);
constexpr TColor clBtnFace = detail::SysColor(15);
constexpr TColor clBtnShadow = detail::SysColor(16);
constexpr TColor clGrayText = detail::SysColor(17);
constexpr TColor clBtnText = detail::SysColor(18);
constexpr TColor clInactiveCaptionText = detail::SysColor(19);
constexpr TColor clBtnHighlight = detail::SysColor(20);
constexpr TColor cl3DDkShadow = detail::SysColor(21);
constexpr TColor cl3DLight = detail::SysColor(22);
constexpr TColor clInfoText = detail::SysColor(23);
constexpr TColor clInfoBk = detail::SysColor(24);
constexpr TColor clHotLight = detail::SysColor(26);
constexpr TColor clGradientActiveCaption = detail::SysColor(27);
constexpr TColor clGradientInactiveCaption = detail::SysColor(28);
constexpr TColor clMenuHighlight = detail::SysColor(29);
constexpr TColor clMenuBar = detail::SysColor(30);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The cl... identifier of a colour that has one ("clWindow" for clWindow), as form files store
// colours; IdentToColor is the inverse and ignores case. Both return false for anything else.
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(const std::string& Ident, TColor& Color);
// A colour written as people and files write one: a cl... identifier (any case), "#RRGGBB" (red
// first, as in web colours), or a TColor value in decimal or as "$00BBGGRR" (red in the low
// byte; a negative value, or one with the top bit set, names a system colour). False for any
// other text. Every program reads colours through this one function.
bool TextToColor(const std::string& Text, TColor& Color);
// Every cl... identifier, in the order of the table (the standard colours, then the system ones).
void GetColorValues(const std::function<void(const std::string& Ident)>& Proc);

// The system colour of index Index (0..COLOR_ENDCOLORS) from the classic default scheme; an
// unknown index gives black.
TColor GetSysColor(Integer Index);
// A system colour resolved to its RGB value; any other value is returned as it is.
TColor ColorToRGB(TColor Color);

constexpr Byte GetRValue(TColor C) {
  return static_cast<Byte>(C & 0xFF);
}
constexpr Byte GetGValue(TColor C) {
  return static_cast<Byte>((C >> 8) & 0xFF);
}
constexpr Byte GetBValue(TColor C) {
  return static_cast<Byte>((C >> 16) & 0xFF);
}
constexpr TColor RGB(Byte R, Byte G, Byte B) {
  return static_cast<TColor>(R | (G << 8) | (static_cast<Cardinal>(B) << 16));
}

} // namespace Platform
