#include "Platform/Gdi/Blit/DibBlit.h"

#include "Platform/Gdi/Blit/Blit.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Gdi/Vector/ShapeRender.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Platform {

namespace {

int Rop2For(DWORD Rop) {
  switch (Rop) {
  case PATCOPY:
    return R2_COPYPEN;
  case PATINVERT:
    return R2_XORPEN;
  case DSTINVERT:
    return R2_NOT;
  case BLACKNESS:
    return R2_BLACK;
  case WHITENESS:
    return R2_WHITE;
  default:
    return 0;
  }
}

// The part of a 32-bit Source inside Part (clamped to it), turned over left to right and/or top
// to bottom.
std::unique_ptr<TDibSection> Mirrored(const TDibSection& Source, TRect Part, bool AcrossX,
                                      bool AcrossY) {
  IntersectRect(Part, Part, Rect(0, 0, Source.Width(), Source.Height()));
  BITMAPINFOHEADER H;
  H.biSize = sizeof H;
  H.biWidth = std::max(Part.Right - Part.Left, 1);
  H.biHeight = -std::max(Part.Bottom - Part.Top, 1);
  H.biPlanes = 1;
  H.biBitCount = 32;
  auto Copy = std::make_unique<TDibSection>(H, std::vector<RGBQUAD>{});
  for (Integer Y = Part.Top; Y < Part.Bottom; ++Y) {
    const Byte* In = Source.ScanLine(Y) + std::size_t(Part.Left) * 4;
    Byte* Out = Copy->ScanLine(AcrossY ? Part.Bottom - 1 - Y : Y - Part.Top);
    for (Integer X = 0, W = Part.Right - Part.Left; X < W; ++X, In += 4)
      std::memcpy(Out + std::size_t(AcrossX ? W - 1 - X : X) * 4, In, 4);
  }
  return Copy;
}

} // namespace

BOOL AlphaBlendDIBSection(HDC H, Integer X, Integer Y, Integer Width, Integer Height,
                          HBITMAP Source, Integer SourceX, Integer SourceY, Integer SourceWidth,
                          Integer SourceHeight, BLENDFUNCTION Blend) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !IsGdiObject(Source) || SourceWidth <= 0 || SourceHeight <= 0) return FALSE_;
  const TDCState& S = DC->State();
  const TPoint A = DevicePoint(S, X, Y);
  const TPoint B = DevicePoint(S, static_cast<Int64>(X) + Width, static_cast<Int64>(Y) + Height);
  const bool AcrossX = B.X < A.X, AcrossY = B.Y < A.Y;
  std::unique_ptr<TDibSection> Turned;
  HBITMAP Drawn = Source;
  if ((AcrossX || AcrossY) && Source->BitCount() == 32) {
    Turned =
        Mirrored(*Source, Bounds(SourceX, SourceY, SourceWidth, SourceHeight), AcrossX, AcrossY);
    Drawn = Turned.get();
    SourceX = SourceY = 0;
    SourceWidth = Drawn->Width();
    SourceHeight = Drawn->Height();
  }
  HDC Memory = CreateCompatibleDC(H);
  HBITMAP Old = SelectObject(Memory, Drawn);
  const TPoint& Org = S.WindowOrg;
  const BOOL Done =
      AlphaBlend(H, std::min(A.X, B.X) + Org.X, std::min(A.Y, B.Y) + Org.Y, std::abs(B.X - A.X),
                 std::abs(B.Y - A.Y), Memory, SourceX, SourceY, SourceWidth, SourceHeight, Blend);
  SelectObject(Memory, Old);
  DeleteDC(Memory);
  return Done;
}

BOOL StretchDIBSection(HDC H, Integer X, Integer Y, Integer Width, Integer Height, HBITMAP Source,
                       Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                       DWORD Rop) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !IsGdiObject(Source)) return FALSE_;
  const TDCState& S = DC->State();
  const TPoint A = DevicePoint(S, X, Y);
  const TPoint B = DevicePoint(S, static_cast<Int64>(X) + Width, static_cast<Int64>(Y) + Height);
  HDC Memory = CreateCompatibleDC(H);
  HBITMAP Old = SelectObject(Memory, Source);
  // The blits add the window origin back: hand them device points less it.
  const TPoint& Org = S.WindowOrg;
  const BOOL Done = StretchBlt(H, A.X + Org.X, A.Y + Org.Y, B.X - A.X, B.Y - A.Y, Memory, SourceX,
                               SourceY, SourceWidth, SourceHeight, Rop);
  SelectObject(Memory, Old);
  DeleteDC(Memory);
  return Done;
}

BOOL PatBlt(HDC H, Integer X, Integer Y, Integer Width, Integer Height, DWORD Rop) {
  TDeviceContext* DC = DeviceContextOf(H);
  const int Rop2 = Rop2For(Rop);
  if (DC == nullptr || Rop2 == 0) return FALSE_;
  TDCState& S = DC->State();
  const TAffine M = LogicalToDevice(S);
  const double R = static_cast<double>(X) + Width, B = static_cast<double>(Y) + Height;
  TVectorPath Area;
  Area.MoveTo(M.Apply(X, Y));
  Area.LineTo(M.Apply(R, Y));
  Area.LineTo(M.Apply(R, B));
  Area.LineTo(M.Apply(X, B));
  Area.Close();
  const int Saved = std::exchange(S.Rop2, Rop2);
  FillDevicePath(*DC, Area, false, BrushPaint(*DC));
  S.Rop2 = Saved;
  return TRUE_;
}

} // namespace Platform
