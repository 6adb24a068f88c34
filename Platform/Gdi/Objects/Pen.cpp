/*
 * Creates pens and turns them into stroke settings for the vector code. The creating calls pack
 * line style, type, cap and join bits into one Style value and hold the width in logical units.
 * StrokeStyleOf later unpacks those bits and applies the scale of the current mapping, so one pen
 * can serve DCs with different transforms.
 */
#include "Platform/Gdi/Objects/Pen.h"

#include "Platform/Core/Colors.h"

#include <algorithm>

namespace Platform {

namespace {

// The most dash lengths a user style may have, as on the platform.
constexpr DWORD MaxDashes = 16;

COLORREF Resolved(COLORREF Color) {
  return ColorRef(ColorToRGB(static_cast<TColor>(Color)));
}

// Dash patterns of the styled pens in units of Unit pixels.
std::vector<double> StyleDashes(UINT Style, double Unit) {
  std::vector<double> D;
  switch (Style) {
  case PS_DASH:
    D = {18, 6};
    break;
  case PS_DOT:
    D = {3, 3};
    break;
  case PS_DASHDOT:
    D = {9, 6, 3, 6};
    break;
  case PS_DASHDOTDOT:
    D = {9, 3, 3, 3, 3, 3};
    break;
  case PS_ALTERNATE:
    D = {1, 1};
    break;
  default:
    break;
  }
  // An empty list passes through unchanged, so solid and inside-frame pens end up with no dashes.
  for (double& L : D)
    L *= Unit;
  return D;
}

} // namespace

HPEN CreatePen(int Style, int Width, COLORREF Color) {
  if (Style < 0 || Style > static_cast<int>(PS_INSIDEFRAME)) return nullptr;
  // The cap and join bits stay zero here, and StrokeStyleOf reads zero as round for both.
  const UINT Type = Width > 1 ? PS_GEOMETRIC : PS_COSMETIC;
  return new TGdiPen(static_cast<UINT>(Style) | Type, std::max(Width, 1), Resolved(Color));
}

HPEN CreatePenIndirect(const LOGPEN& LogPen) {
  return CreatePen(static_cast<int>(LogPen.lopnStyle & PS_STYLE_MASK), LogPen.lopnWidth.X,
                   LogPen.lopnColor);
}

HPEN ExtCreatePen(DWORD PenStyle, DWORD Width, const LOGBRUSH& Brush, DWORD Count,
                  const DWORD* Style) {
  const UINT Kind = PenStyle & PS_STYLE_MASK;
  if (Kind > PS_ALTERNATE) return nullptr;
  // Stays empty unless the style is PS_USERSTYLE; Count and Style are ignored for the other
  // styles.
  std::vector<DWORD> Dashes;
  if (Kind == PS_USERSTYLE) {
    if (Count == 0 || Count > MaxDashes || Style == nullptr) return nullptr;
    Dashes.assign(Style, Style + Count);
  }
  const bool Geometric = (PenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
  if (!Geometric) Width = 1;
  const COLORREF Color = Brush.lbStyle == BS_NULL ? 0 : Resolved(Brush.lbColor);
  // A null brush makes a null pen, for which StrokeStyleOf returns nothing; the type, cap and join
  // bits are kept.
  const UINT Drawn = Brush.lbStyle == BS_NULL ? PS_NULL : Kind;
  // Integer is signed, so a width above INT32_MAX is capped rather than turning negative.
  const Integer W = static_cast<Integer>(std::min<DWORD>(Width, INT32_MAX));
  return new TGdiPen((PenStyle & ~PS_STYLE_MASK) | Drawn, W, Color, std::move(Dashes));
}

std::optional<TStrokeStyle> StrokeStyleOf(const TGdiPen& Pen, const TAffine& ToDevice,
                                          double MiterLimit) {
  const UINT Style = Pen.Style();
  const UINT Kind = Style & PS_STYLE_MASK;
  if (Kind == PS_NULL) return std::nullopt;
  TStrokeStyle S;
  const bool Geometric = (Style & PS_TYPE_MASK) == PS_GEOMETRIC;
  S.MiterLimit = MiterLimit;
  if (Geometric) {
    // A strong reduction never thins the line below one device pixel: width 3 at scale 0.1 gives
    // 1, not 0.3.
    S.Width = std::max(1.0, Pen.Width() * ToDevice.Scale());
    const UINT Cap = Style & PS_ENDCAP_MASK, Join = Style & PS_JOIN_MASK;
    S.Cap = Cap == PS_ENDCAP_SQUARE ? TLineCap::Square
            : Cap == PS_ENDCAP_FLAT ? TLineCap::Flat
                                    : TLineCap::Round;
    S.Join = Join == PS_JOIN_BEVEL   ? TLineJoin::Bevel
             : Join == PS_JOIN_MITER ? TLineJoin::Miter
                                     : TLineJoin::Round;
  }
  const double Unit = Geometric ? S.Width / 3 : 1;
  if (Kind == PS_USERSTYLE) {
    for (DWORD L : Pen.Dashes())
      S.Dashes.push_back(Geometric ? L * ToDevice.Scale() : L);
  } else {
    S.Dashes = StyleDashes(Kind, Unit);
  }
  return S;
}

} // namespace Platform
