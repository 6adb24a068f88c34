#include "Platform/Gdi/Text/ExtTextOut.h"

#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Gdi/Text/CharSet.h"
#include "Platform/Gdi/Text/FontEngine.h"
#include "Platform/Gdi/Vector/Paint.h"
#include "Platform/Gdi/Vector/ShapeRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace Platform {

namespace {

// Limits that keep one call's work and memory bounded whatever a record asks for.
constexpr Integer MaxCharacters = 1 << 16;
constexpr double MaxPixelHeight = 2048;
constexpr double MaxLineLength = 16384;

std::u32string FromUtf16(const char16_t* Text, UINT Count) {
  std::u32string Out;
  for (UINT I = 0; I < Count; ++I) {
    const char32_t C = Text[I];
    if (C >= 0xD800 && C < 0xDC00 && I + 1 < Count && Text[I + 1] >= 0xDC00 &&
        Text[I + 1] < 0xE000) {
      Out.push_back(0x10000 + ((C - 0xD800) << 10) + (Text[I + 1] - 0xDC00));
      ++I;
    } else {
      Out.push_back(C);
    }
  }
  return Out;
}

double Length(const TPointF& V) {
  return std::hypot(V.X, V.Y);
}

// The selected font at the height the mapping gives it on the device, upright.
std::shared_ptr<TFontInstance> DeviceFont(const LOGFONTA& Logical, double Scale) {
  LOGFONTA L = Logical;
  if (L.lfHeight != 0) {
    const double H = std::clamp(std::fabs(L.lfHeight * Scale), 1.0, MaxPixelHeight);
    L.lfHeight = static_cast<Integer>(std::copysign(std::floor(H + 0.5), L.lfHeight));
  }
  L.lfEscapement = L.lfOrientation = 0;
  return RealizeFont(L);
}

// A line of text rendered upright into an A8 image, with the pen positions of its characters.
// The line's image is Width x Height; only its part Window is kept and drawn into.
struct TTextImage {
  std::vector<Byte> Pixels;
  int Width = 0, Height = 0;
  double Origin = 0; // image column of the line's start
  TRect Window;      // the part of the image that can reach the clip
  int Stride = 0;
};

// The line's image: its size, with room for overhangs and italics on both sides.
TTextImage LineImage(const TFontInstance& Font, double LineWidth) {
  const TEXTMETRICA& M = Font.Metrics();
  TTextImage I;
  const int Pad = M.tmHeight;
  I.Origin = Pad;
  I.Width = static_cast<int>(std::ceil(std::min(LineWidth, MaxLineLength))) + 2 * Pad;
  I.Height = std::max(1, M.tmHeight);
  return I;
}

// The part of an image that the map brings onto Limit (surface pixels), a pixel wider all round.
TRect VisiblePart(const TTextImage& I, const TImageMap& Map, const TRect& Limit) {
  const TAffine ToSurface{Map.M11, Map.M12, Map.M21, Map.M22, Map.Dx, Map.Dy};
  TAffine Back;
  if (IsRectEmpty(Limit) || !ToSurface.Invert(Back)) return {};
  double L = INFINITY, T = INFINITY, R = -INFINITY, B = -INFINITY;
  for (const TPointF P : {TPointF{double(Limit.Left), double(Limit.Top)},
                          TPointF{double(Limit.Right), double(Limit.Top)},
                          TPointF{double(Limit.Right), double(Limit.Bottom)},
                          TPointF{double(Limit.Left), double(Limit.Bottom)}}) {
    const TPointF Q = Back.Apply(P);
    L = std::min(L, Q.X), R = std::max(R, Q.X), T = std::min(T, Q.Y), B = std::max(B, Q.Y);
  }
  auto Clamp = [](double V, int Max) {
    return static_cast<int>(std::clamp(V, 0.0, static_cast<double>(Max)));
  };
  return Rect(Clamp(std::floor(L) - 1, I.Width), Clamp(std::floor(T) - 1, I.Height),
              Clamp(std::ceil(R) + 2, I.Width), Clamp(std::ceil(B) + 2, I.Height));
}

void RenderLine(TFontInstance& Font, const std::u32string& Text, const std::vector<double>& Pens,
                double LineWidth, TTextImage& I) {
  const TEXTMETRICA& M = Font.Metrics();
  const TRect& W = I.Window;
  I.Stride = (W.Width() + 3) & ~3;
  I.Pixels.assign(static_cast<std::size_t>(I.Stride) * W.Height(), 0);
  TCoverageImage Target{I.Pixels.data(), W.Width(), W.Height(), I.Stride};
  const int Pad = M.tmHeight;
  for (std::size_t N = 0; N < Text.size(); ++N) {
    if (Text[N] < 0x20 || Pens[N] > MaxLineLength) continue;
    const int Pen = static_cast<int>(std::floor(I.Origin + Pens[N] + 0.5));
    // Glyphs stay within the pad of their cell: those that cannot reach the window are skipped
    // unrendered.
    if (Pen + Pad < W.Left || Pen - Pad - Font.Advance(Text[N]) >= W.Right) continue;
    Font.DrawGlyph(Text[N], Pen - W.Left, M.tmAscent - W.Top, Target);
  }
  auto Bar = [&](int Top, int Thickness) {
    const int X0 = std::max(static_cast<int>(I.Origin), W.Left);
    const int X1 = std::min(static_cast<int>(I.Origin + LineWidth), W.Right);
    for (int Y = std::max(Top, W.Top); Y < std::min(Top + Thickness, W.Bottom); ++Y)
      for (int X = X0; X < X1; ++X)
        I.Pixels[static_cast<std::size_t>(Y - W.Top) * I.Stride + (X - W.Left)] = 255;
  };
  if (Font.Underline()) Bar(M.tmAscent + Font.UnderlineOffset(), Font.UnderlineThickness());
  if (Font.StrikeOut()) Bar(M.tmAscent - Font.StrikeOutOffset(), Font.StrikeOutThickness());
}

void FillQuad(TDeviceContext& DC, const TPointF (&Q)[4], COLORREF Color) {
  TVectorPath Area;
  Area.MoveTo(Q[0]);
  for (int I = 1; I < 4; ++I)
    Area.LineTo(Q[I]);
  Area.Close();
  const int Rop = std::exchange(DC.State().Rop2, R2_COPYPEN);
  FillDevicePath(DC, Area, false, SolidPaint(Color));
  DC.State().Rop2 = Rop;
}

// Draws the text inside a saved state (the clip of ETO_CLIPPED is the call's own) and answers
// where the current position goes, if anywhere.
struct TTextResult {
  bool Done = false;
  std::optional<TPoint> Position;
};

TTextResult PaintText(HDC H, TDeviceContext* DC, Integer X, Integer Y, UINT Options,
                      const TRect* Rect, const std::u32string& Text, const Integer* Dx) {
  TDCStateGuard Guard(H);
  TDCState& S = DC->State();
  const TAffine M = LogicalToDevice(S);
  const double XScale = Length(M.ApplyVector(1, 0)), YScale = Length(M.ApplyVector(0, 1));
  const LOGFONTA& Logical = S.Font.Get()->LogFont();

  if (Rect != nullptr && (Options & ETO_OPAQUE)) {
    const TPointF Q[4] = {M.Apply(Rect->Left, Rect->Top), M.Apply(Rect->Right, Rect->Top),
                          M.Apply(Rect->Right, Rect->Bottom), M.Apply(Rect->Left, Rect->Bottom)};
    FillQuad(*DC, Q, S.BkColor);
  }
  if (Rect != nullptr && (Options & ETO_CLIPPED))
    IntersectClipRect(H, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
  if (Text.empty()) return {true, {}};
  const auto Font = DeviceFont(Logical, YScale);
  if (!Font) return {};

  std::vector<double> Pens(Text.size());
  double Pen = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    Pens[I] = Pen;
    Pen += Dx != nullptr ? Dx[I] * XScale : (Text[I] < 0x20 ? 0 : Font->Advance(Text[I]));
  }
  const double Width = std::max(0.0, Pen);
  const TEXTMETRICA& TM = Font->Metrics();

  // Text space: x along the baseline, y down across it, in device pixels from the reference
  // point; the escapement turns it counterclockwise as seen on the device.
  const TPointF XAxis = M.ApplyVector(1, 0);
  const double Angle =
      std::atan2(XAxis.Y, XAxis.X) - Logical.lfEscapement * std::numbers::pi / 1800;
  const TPointF U{std::cos(Angle), std::sin(Angle)}, V{-U.Y, U.X};
  const UINT Align = S.TextAlign;
  const TPoint RefLogical = (Align & TA_UPDATECP) ? S.Position : TPoint{X, Y};
  const TPointF Ref = M.Apply(RefLogical.X, RefLogical.Y);
  const UINT Horizontal = Align & TA_CENTER;
  const double X0 = Horizontal == TA_RIGHT ? -Width : Horizontal == TA_CENTER ? -Width / 2 : 0;
  const UINT Vertical = Align & TA_BASELINE;
  const double Top = Vertical == TA_BASELINE ? -TM.tmAscent
                     : Vertical == TA_BOTTOM ? -TM.tmHeight
                                             : 0;
  auto At = [&](double TX, double TY) {
    return TPointF{Ref.X + U.X * TX + V.X * TY, Ref.Y + U.Y * TX + V.Y * TY};
  };
  if (S.BkMode == OPAQUE && !(Options & ETO_OPAQUE)) {
    const TPointF Q[4] = {At(X0, Top), At(X0 + Width, Top), At(X0 + Width, Top + TM.tmHeight),
                          At(X0, Top + TM.tmHeight)};
    FillQuad(*DC, Q, S.BkColor);
  }
  // Only the part of the line that reaches the clip is rendered.
  TTextImage Image = LineImage(*Font, Width);
  const TPointF Corner = At(X0 - Image.Origin, Top);
  const TPoint& O = DC->DeviceOrigin();
  const TImageMap Map{U.X, U.Y, V.X, V.Y, Corner.X + O.X, Corner.Y + O.Y};
  Image.Window = VisiblePart(Image, Map, DC->ClipBounds());
  if (!IsRectEmpty(Image.Window)) {
    RenderLine(*Font, Text, Pens, Width, Image);
    const TPointF WindowCorner = At(X0 - Image.Origin + Image.Window.Left, Top + Image.Window.Top);
    const TImageMap WindowMap{U.X, U.Y, V.X, V.Y, WindowCorner.X + O.X, WindowCorner.Y + O.Y};
    const TCoverage C =
        MapCoverage(Image.Pixels.data(), Image.Window.Width(), Image.Window.Height(), Image.Stride,
                    WindowMap, DC->ClipBounds());
    PaintCoverage(*DC, C, SolidPaint(S.TextColor), R2_COPYPEN);
  }

  TTextResult Result{true, {}};
  TAffine Back;
  if ((Align & TA_UPDATECP) && M.Invert(Back)) {
    // The position moves past the text on the side it grows from.
    const TPointF Next = Horizontal == TA_LEFT    ? At(X0 + Width, 0)
                         : Horizontal == TA_RIGHT ? At(X0, 0)
                                                  : Ref;
    const TPointF L = Back.Apply(Next);
    Result.Position = TPoint{static_cast<Integer>(std::lround(std::clamp(L.X, -1e9, 1e9))),
                             static_cast<Integer>(std::lround(std::clamp(L.Y, -1e9, 1e9)))};
  }
  return Result;
}

BOOL DrawText32(HDC H, Integer X, Integer Y, UINT Options, const TRect* Rect,
                const std::u32string& Text, const Integer* Dx) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || DC->State().Font.Get() == nullptr) return FALSE_;
  const TTextResult R = PaintText(H, DC, X, Y, Options, Rect, Text, Dx);
  if (R.Position) DC->State().Position = *R.Position;
  return R.Done ? TRUE_ : FALSE_;
}

} // namespace

UINT SetTextAlign(HDC H, UINT Align) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return GDI_ERROR;
  return std::exchange(DC->State().TextAlign, Align);
}

UINT GetTextAlign(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().TextAlign : GDI_ERROR;
}

BOOL ExtTextOutW(HDC DC, Integer X, Integer Y, UINT Options, const TRect* Rect,
                 const char16_t* Text, UINT Count, const Integer* Dx) {
  if (Count > static_cast<UINT>(MaxCharacters) || (Text == nullptr && Count > 0)) return FALSE_;
  return DrawText32(DC, X, Y, Options, Rect, FromUtf16(Text, Count), Dx);
}

BOOL ExtTextOutA(HDC H, Integer X, Integer Y, UINT Options, const TRect* Rect, const char* Text,
                 UINT Count, const Integer* Dx) {
  if (Count > static_cast<UINT>(MaxCharacters) || (Text == nullptr && Count > 0)) return FALSE_;
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || DC->State().Font.Get() == nullptr) return FALSE_;
  // The bytes are in the selected font's character set; Dx has an entry a byte, and a
  // two-byte character advances by both of its entries.
  const auto Chars =
      DecodeCharSet(std::string_view(Text, Count), DC->State().Font.Get()->LogFont().lfCharSet);
  std::u32string Codes(Chars.size(), 0);
  std::vector<Integer> Advances(Dx != nullptr ? Chars.size() : 0);
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    Codes[I] = Chars[I].Code;
    for (std::size_t B = 0; Dx != nullptr && B < Chars[I].Length; ++B)
      Advances[I] = SaturatedAdd(Advances[I], Dx[Chars[I].Start + B]);
  }
  return DrawText32(H, X, Y, Options, Rect, Codes, Dx != nullptr ? Advances.data() : nullptr);
}

} // namespace Platform
