/*
 * Paints bevels and control text from plain fills and DrawTextA. DrawFrameEdge maps each style to
 * one or two Frame3D calls, which in turn use FillSolid, and each call leaves Rect shrunk for
 * whatever is drawn next. The brush is shared state: FillSolid leaves it solid, DrawControlText
 * leaves it clear.
 */
#include "Platform/StdCtrls/Frame3D.h"

#include "Platform/Gdi/Gdi.h"

namespace Platform {

void FillSolid(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Rect);
}

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width) {
  for (; Width > 0 && Rect.Width() > 0 && Rect.Height() > 0; --Width) {
    const TRect& R = Rect;
    FillSolid(Canvas, {R.Left, R.Top, R.Right - 1, R.Top + 1}, TopColor);
    FillSolid(Canvas, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopColor);
    // Drawn after the top and left strips, which stop one pixel short so that these own the shared
    // corners.
    FillSolid(Canvas, {R.Right - 1, R.Top, R.Right, R.Bottom}, BottomColor);
    FillSolid(Canvas, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomColor);
    InflateRect(Rect, -1, -1);
  }
  // Once Rect has no area nothing is drawn, but it still shrinks by the full Width, so callers can
  // count on the inset.
  for (; Width > 0; --Width)
    InflateRect(Rect, -1, -1);
}

void DrawFrameEdge(TCanvas* Canvas, TRect& Rect, TFrameEdge Style) {
  switch (Style) {
  case feRaised:
    Frame3D(Canvas, Rect, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(Canvas, Rect, cl3DLight, clBtnShadow, 1);
    break;
  case feSunken:
    Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
    Frame3D(Canvas, Rect, cl3DDkShadow, cl3DLight, 1);
    break;
  case feRaisedSoft:
    Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
    break;
  case feSunkenSoft:
    Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
    break;
  }
}

void DrawControlText(TCanvas* Canvas, const std::string& Text, TRect Rect, UINT Flags,
                     bool Enabled) {
  Canvas->Brush()->SetStyle(bsClear);
  HDC DC = Canvas->Handle();
  SetBkMode(DC, TRANSPARENT);
  if (Enabled) {
    SetTextColor(DC, ColorRef(ColorToRGB(Canvas->Font()->Color())));
    DrawTextA(DC, Text.c_str(), -1, Rect, Flags);
    return;
  }
  // The highlight goes first, so the shadow text covers it where they overlap and only a
  // lower-right rim shows.
  TRect Shifted = Rect;
  OffsetRect(Shifted, 1, 1);
  SetTextColor(DC, ColorRef(ColorToRGB(clBtnHighlight)));
  DrawTextA(DC, Text.c_str(), -1, Shifted, Flags);
  SetTextColor(DC, ColorRef(ColorToRGB(clBtnShadow)));
  DrawTextA(DC, Text.c_str(), -1, Rect, Flags);
}

} // namespace Platform
