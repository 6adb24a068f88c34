#include "Platform/Core/Colors.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <strings.h>

namespace Platform {

namespace {

// The classic "Windows Standard" scheme of the 9x/NT4 era, as RGB values (red lowest byte).
// Index 25 has no colour of its own.
constexpr std::array<TColor, COLOR_ENDCOLORS + 1> ClassicScheme = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop background
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(192, 192, 192), // 3-D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
    RGB(0, 0, 0),       // (unused)
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // gradient of the active caption
    RGB(181, 181, 181), // gradient of the inactive caption
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

} // namespace

TColor GetSysColor(Integer Index) {
  if (Index < 0 || Index > COLOR_ENDCOLORS) return clBlack;
  return ClassicScheme[static_cast<std::size_t>(Index)];
}

TColor ColorToRGB(TColor Color) {
  return Color < 0 ? GetSysColor(Color & 0xFF) : Color;
}

namespace {

struct TColorIdent {
  TColor Color;
  const char* Ident;
};

// In the platform's order; where two names share a value (clGray and clDkGray, clSilver and
// clLtGray) the first one is the name written.
constexpr TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

} // namespace

bool ColorToIdent(TColor Color, std::string& Ident) {
  for (const auto& Entry : ColorIdents) {
    if (Entry.Color == Color) {
      Ident = Entry.Ident;
      return true;
    }
  }
  return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (const auto& Entry : ColorIdents) {
    if (strcasecmp(Entry.Ident, Ident.c_str()) == 0) {
      Color = Entry.Color;
      return true;
    }
  }
  return false;
}

namespace {

// The whole of Text as an integer of that base, within [Min, Max].
bool WholeNumber(const std::string& Text, int Base, long long Min, long long Max,
                 long long& Value) {
  if (Text.empty() || Text[0] == ' ' || Text[0] == '+' || (Base == 16 && Text[0] == '-'))
    return false;
  char* End = nullptr;
  errno = 0;
  Value = std::strtoll(Text.c_str(), &End, Base);
  return errno == 0 && *End == '\0' && Value >= Min && Value <= Max;
}

} // namespace

bool TextToColor(const std::string& Text, TColor& Color) {
  if (IdentToColor(Text, Color)) return true;
  long long Value = 0;
  if (Text.size() == 7 && Text[0] == '#') {
    if (!WholeNumber(Text.substr(1), 16, 0, 0xFFFFFF, Value)) return false;
    Color = RGB(static_cast<Byte>(Value >> 16), static_cast<Byte>(Value >> 8),
                static_cast<Byte>(Value));
    return true;
  }
  const bool Hex = !Text.empty() && Text[0] == '$';
  if (!WholeNumber(Hex ? Text.substr(1) : Text, Hex ? 16 : 10, INT32_MIN, UINT32_MAX, Value))
    return false;
  Color = static_cast<TColor>(static_cast<std::uint32_t>(Value));
  return true;
}

void GetColorValues(const std::function<void(const std::string& Ident)>& Proc) {
  for (const auto& Entry : ColorIdents)
    Proc(Entry.Ident);
}

} // namespace Platform
