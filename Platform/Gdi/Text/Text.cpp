/*
 * Measures single lines of text and draws them on a device context's target surface. ANSI bytes
 * are decoded by the selected font's character set into a TTextLine, whose characters then take
 * their advances and glyph coverage from the realised TFontInstance. Measuring and drawing both
 * step through AdvanceOf, so the background and the rules come out as wide as the pen's travel.
 * Pen positions count from the line's start, and DrawLine adds the surface position.
 */
#include "Platform/Gdi/Text/Text.h"

#include "Platform/Gdi/Blit/PixelAccess.h"
#include "Platform/Gdi/Text/CharSet.h"
#include "Platform/Gdi/Text/TextRender.h"

#include <cstring>

namespace Platform {

TFontInstance* TGdiFont::Instance() const {
  // FResolved is kept apart from the pointer so that a failed search, which leaves FInstance null,
  // is remembered too and not repeated on each call.
  if (!FResolved) {
    FInstance = RealizeFont(FLogFont);
    FResolved = true;
  }
  return FInstance.get();
}

// Null both when no font is selected and when no face could be loaded for it, so callers need one
// test for either.
TFontInstance* SelectedFont(TDeviceContext& DC) {
  const TGdiFont* F = DC.State().Font.Get();
  return F != nullptr ? F->Instance() : nullptr;
}

Byte SelectedCharSet(TDeviceContext& DC) {
  const TGdiFont* F = DC.State().Font.Get();
  return F != nullptr ? F->LogFont().lfCharSet : DEFAULT_CHARSET;
}

TTextLine DecodeAnsi(const char* Text, std::size_t Length, Byte CharSet) {
  const auto Chars = DecodeCharSet(std::string_view(Text, Length), CharSet);
  TTextLine Line(Chars.size());
  for (std::size_t I = 0; I < Chars.size(); ++I)
    Line[I].Code = Chars[I].Code;
  return Line;
}

Integer AdvanceOf(TFontInstance& Font, const TTextChar& C, Integer PenX, const TLineStyle& Style) {
  // A tab runs to the next stop strictly past the pen: with TabWidth 40, a pen at 39 advances 1
  // and a pen at 40 advances 40. This comes before the control-code test, which would give the tab
  // no width.
  if (C.Code == U'\t' && Style.TabWidth > 0)
    return (PenX / Style.TabWidth + 1) * Style.TabWidth - PenX;
  if (C.Code < 0x20) return 0;
  return Font.Advance(C.Code);
}

Integer LineWidth(TFontInstance& Font, const TTextChar* First, const TTextChar* Last,
                  const TLineStyle& Style) {
  // A line of a million wide characters passes 32 bits: the width saturates.
  Integer X = 0;
  // The running width is passed as the pen because a tab's advance depends on it. An empty range
  // gives 0.
  for (const TTextChar* C = First; C != Last && X < INT32_MAX; ++C)
    X = SaturatedAdd(X, AdvanceOf(Font, *C, X, Style));
  return X;
}

namespace {

void FillSurfaceRect(TDeviceContext& DC, const TRect& SurfaceRect, const TSolid& Color) {
  TDibSection& T = *DC.Target();
  ForEachClipped(DC, SurfaceRect, [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      FillRow(T, Y, R.Left, R.Width(), Color);
  });
}

void DrawGlyph(TDeviceContext& DC, const TGlyph& G, Integer PenX, Integer BaseY, const TRect& Limit,
               const TSolid& Color) {
  const TRect Box =
      Bounds(SaturatedAdd(PenX, G.Left), SaturatedSub(BaseY, G.Top), G.Width, G.Height);
  TRect Area;
  if (!IntersectRect(Area, Box, Limit)) return;
  TDibSection& T = *DC.Target();
  ForEachClipped(DC, Area, [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      // R may be any clipped piece of the glyph, so its place in Coverage is counted from Box: in
      // a glyph 10 wide, a piece starting 3 columns in reads its third row from index 2 * 10 + 3 =
      // 23.
      const Byte* Coverage =
          &G.Coverage[static_cast<std::size_t>(Y - Box.Top) * G.Width + (R.Left - Box.Left)];
      BlendRow(T, Y, R.Left, R.Width(), Coverage, Color);
    }
  });
}

} // namespace

void DrawLine(TDeviceContext& DC, TFontInstance& Font, const TTextLine& Line, const TPoint& TopLeft,
              const TLineStyle& Style, const std::optional<TRect>& Limit) {
  TDibSection* T = DC.Target();
  if (T == nullptr || Line.empty()) return;
  const TPoint Shift = DC.LogicalToSurface();
  const TRect Everywhere = Bounds(0, 0, T->Width(), T->Height());
  // Limit comes in logical coordinates and is shifted like the text; without one, the surface's
  // own bounds serve.
  const TRect Lim = Limit ? Translated(*Limit, Shift) : Everywhere;
  const TEXTMETRICA& M = Font.Metrics();
  // A caption placed from extreme offsets may start near the limits of 32 bits: positions
  // saturate there, and the limit rectangle cuts what lies beyond.
  const Integer Left = SaturatedAdd(TopLeft.X, Shift.X);
  const Integer Top = SaturatedAdd(TopLeft.Y, Shift.Y);
  const Integer BaseY = SaturatedAdd(Top, M.tmAscent);
  const Integer Width = LineWidth(Font, Line.data(), Line.data() + Line.size(), Style);
  auto Clipped = [&](const TRect& R) {
    TRect Out;
    IntersectRect(Out, R, Lim);
    return Out;
  };

  const TDCState& S = DC.State();
  // The background goes first, since the glyphs are blended over it and a later fill would cover
  // them.
  if (S.BkMode == OPAQUE)
    FillSurfaceRect(DC, Clipped(Bounds(Left, Top, Width, M.tmHeight)), SolidFor(*T, S.BkColor));
  const TSolid Ink = SolidFor(*T, S.TextColor);
  Integer Pen = 0;
  for (const TTextChar& C : Line) {
    const Integer Advance = AdvanceOf(Font, C, Pen, Style);
    // The glyph is drawn before the next Glyph call, which may overwrite the one returned here.
    if (C.Code >= 0x20) DrawGlyph(DC, Font.Glyph(C.Code), SaturatedAdd(Left, Pen), BaseY, Lim, Ink);
    if (C.Prefixed)
      FillSurfaceRect(
          DC,
          Clipped(Bounds(SaturatedAdd(Left, Pen), SaturatedAdd(BaseY, Font.UnderlineOffset()),
                         Advance, Font.UnderlineThickness())),
          Ink);
    Pen = SaturatedAdd(Pen, Advance);
  }
  if (Font.Underline())
    FillSurfaceRect(DC,
                    Clipped(Bounds(Left, SaturatedAdd(BaseY, Font.UnderlineOffset()), Width,
                                   Font.UnderlineThickness())),
                    Ink);
  if (Font.StrikeOut())
    FillSurfaceRect(DC,
                    Clipped(Bounds(Left, SaturatedSub(BaseY, Font.StrikeOutOffset()), Width,
                                   Font.StrikeOutThickness())),
                    Ink);
}

// A request no face can serve still gets a handle; the failure shows later as a null SelectedFont.
HFONT CreateFontIndirectA(const LOGFONTA& LogFont) {
  return new TGdiFont(LogFont);
}

BOOL GetTextMetricsA(HDC H, TEXTMETRICA& Metrics) {
  TDeviceContext* DC = DeviceContextOf(H);
  TFontInstance* Font = DC != nullptr ? SelectedFont(*DC) : nullptr;
  if (Font == nullptr) return FALSE_;
  Metrics = Font->Metrics();
  return TRUE_;
}

BOOL GetTextExtentPoint32A(HDC H, const char* Text, int Count, TPoint& Size) {
  TDeviceContext* DC = DeviceContextOf(H);
  TFontInstance* Font = DC != nullptr ? SelectedFont(*DC) : nullptr;
  if (Font == nullptr || Count < 0 || (Text == nullptr && Count > 0)) return FALSE_;
  const TTextLine Line = DecodeAnsi(Text, static_cast<std::size_t>(Count), SelectedCharSet(*DC));
  // Empty text measures 0 wide but still a full line high.
  Size = {LineWidth(*Font, Line.data(), Line.data() + Line.size(), {}), Font->Metrics().tmHeight};
  return TRUE_;
}

// (X, Y) is the top left of the text's cell, as DrawLine adds the ascent to reach the baseline.
BOOL TextOutA(HDC H, Integer X, Integer Y, const char* Text, int Count) {
  TDeviceContext* DC = DeviceContextOf(H);
  TFontInstance* Font = DC != nullptr ? SelectedFont(*DC) : nullptr;
  if (Font == nullptr || Count < 0 || (Text == nullptr && Count > 0)) return FALSE_;
  DrawLine(*DC, *Font, DecodeAnsi(Text, static_cast<std::size_t>(Count), SelectedCharSet(*DC)),
           {X, Y}, {}, std::nullopt);
  return TRUE_;
}

} // namespace Platform
