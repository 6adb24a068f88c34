#pragma once
// Handle types, structures and constants of the drawing layer. Every handle is the address of a
// live object of the handle table (Platform/Core/GdiObject.h); a stale handle is refused, never
// followed. Device contexts are not table objects: they have a table of their own.

#include "Platform/Core/DibSection.h"
#include "Platform/Core/Geometry.h"
#include "Platform/Core/SysTypes.h"

namespace Platform {

class TGdiRegion;
class TGdiBrush;
class TGdiFont;
using HRGN = TGdiRegion*;
using HBRUSH = TGdiBrush*;
using HFONT = TGdiFont*;
using UINT = std::uint32_t;
using COLORREF = DWORD; // 0x00BBGGRR
// Windows arrive with the window system; the drawing layer only hands them to a provider.
using HWND = struct TWindowHandle*;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Region complexity, the result of the region and clip calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// CombineRgn / ExtSelectClipRgn modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr DWORD RDH_RECTANGLES = 1;

#pragma pack(push, 1)
struct RGNDATAHEADER {
  DWORD dwSize = 0;   // 32
  DWORD iType = 0;    // RDH_RECTANGLES
  DWORD nCount = 0;   // rectangles that follow the header
  DWORD nRgnSize = 0; // bytes of those rectangles
  TRect rcBound;
};
// The header followed by nCount TRect values.
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
#pragma pack(pop)
static_assert(sizeof(RGNDATAHEADER) == 32);
static_assert(sizeof(TRect) == 16);

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stretch modes.
constexpr int BLACKONWHITE = 1; // STRETCH_ANDSCANS: merged pixels are ANDed
constexpr int WHITEONBLACK = 2; // STRETCH_ORSCANS: merged pixels are ORed
constexpr int COLORONCOLOR = 3; // STRETCH_DELETESCANS: nearest pixel
constexpr int HALFTONE = 4;     // merged pixels are averaged
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Raster operations understood by BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;  // dest | src
constexpr DWORD SRCAND = 0x008800C6;    // dest & src
constexpr DWORD SRCINVERT = 0x00660046; // dest ^ src
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// AlphaBlend.
constexpr Byte AC_SRC_OVER = 0x00;
constexpr Byte AC_SRC_ALPHA = 0x01;
struct BLENDFUNCTION {
  Byte BlendOp = AC_SRC_OVER;
  Byte BlendFlags = 0;
  Byte SourceConstantAlpha = 255;
  Byte AlphaFormat = 0;
};

// The render path of a DC (SetRenderPath).
enum class TRenderPath : bool { Fast, Reference };

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// Fonts.
constexpr int LF_FACESIZE = 32;
constexpr Integer FW_DONTCARE = 0;
constexpr Integer FW_NORMAL = 400;
constexpr Integer FW_SEMIBOLD = 600;
constexpr Integer FW_BOLD = 700;
constexpr Byte ANSI_CHARSET = 0;
constexpr Byte DEFAULT_CHARSET = 1;
constexpr Byte SYMBOL_CHARSET = 2;
constexpr Byte MAC_CHARSET = 77;
constexpr Byte SHIFTJIS_CHARSET = 128;
constexpr Byte HANGUL_CHARSET = 129;
constexpr Byte JOHAB_CHARSET = 130;
constexpr Byte GB2312_CHARSET = 134;
constexpr Byte CHINESEBIG5_CHARSET = 136;
constexpr Byte GREEK_CHARSET = 161;
constexpr Byte TURKISH_CHARSET = 162;
constexpr Byte VIETNAMESE_CHARSET = 163;
constexpr Byte HEBREW_CHARSET = 177;
constexpr Byte ARABIC_CHARSET = 178;
constexpr Byte BALTIC_CHARSET = 186;
constexpr Byte RUSSIAN_CHARSET = 204;
constexpr Byte THAI_CHARSET = 222;
constexpr Byte EASTEUROPE_CHARSET = 238;
constexpr Byte OEM_CHARSET = 255;
constexpr Byte DEFAULT_PITCH = 0;
constexpr Byte FIXED_PITCH = 1;
constexpr Byte VARIABLE_PITCH = 2;
constexpr Byte DEFAULT_QUALITY = 0;
constexpr Byte ANTIALIASED_QUALITY = 4;

struct LOGFONTA {
  // < 0: character height (em height) in pixels; > 0: cell height; 0: the default height.
  Integer lfHeight = 0;
  Integer lfWidth = 0;
  Integer lfEscapement = 0;
  Integer lfOrientation = 0;
  Integer lfWeight = FW_NORMAL;
  Byte lfItalic = 0;
  Byte lfUnderline = 0;
  Byte lfStrikeOut = 0;
  Byte lfCharSet = DEFAULT_CHARSET;
  Byte lfOutPrecision = 0;
  Byte lfClipPrecision = 0;
  Byte lfQuality = DEFAULT_QUALITY;
  Byte lfPitchAndFamily = DEFAULT_PITCH;
  char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRICA {
  Integer tmHeight = 0; // tmAscent + tmDescent: the cell height, also the line height
  Integer tmAscent = 0;
  Integer tmDescent = 0;
  Integer tmInternalLeading = 0; // tmHeight less the character height
  Integer tmExternalLeading = 0;
  Integer tmAveCharWidth = 0;
  Integer tmMaxCharWidth = 0;
  Integer tmWeight = 0;
  Integer tmOverhang = 0;
  Integer tmDigitizedAspectX = 96;
  Integer tmDigitizedAspectY = 96;
  char tmFirstChar = 0x20;
  char tmLastChar = static_cast<char>(0xFF);
  char tmDefaultChar = '?';
  char tmBreakChar = ' ';
  Byte tmItalic = 0;
  Byte tmUnderlined = 0;
  Byte tmStruckOut = 0;
  Byte tmPitchAndFamily = 0;
  Byte tmCharSet = ANSI_CHARSET;
};

// DrawTextA formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004; // with DT_SINGLELINE only
constexpr UINT DT_BOTTOM = 0x0008;  // with DT_SINGLELINE only
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;

// COLORREF from a resolved colour value (red in the low byte, as TColor has it).
constexpr COLORREF ColorRef(Integer RGBValue) {
  return static_cast<COLORREF>(RGBValue) & 0xFFFFFF;
}

} // namespace Platform
