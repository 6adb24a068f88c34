/*
 * Draws bitmaps and brush blocks through the full mapping by turning logical corners into device
 * points first. A bitmap goes by two opposite corners and so stays an upright rectangle for
 * StretchBlt, while a block keeps all four and is filled as a path.
 */
#include "Platform/Gdi/DibBlit.h"

#include "Platform/Gdi/Blit.h"
#include "Platform/Gdi/DeviceContext.h"
#include "Platform/Gdi/ShapeRender.h"
#include "Platform/Gdi/Transform.h"

namespace Platform {

namespace {

// Answers 0 for an unsupported code, which makes PatBlt fail before it touches the state.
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

} // namespace

BOOL StretchDIBSection(HDC H, Integer X, Integer Y, Integer Width, Integer Height, HBITMAP Source,
                       Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                       DWORD Rop) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !IsGdiObject(Source)) return FALSE_;
  const TDCState& S = DC->State();
  const TPoint A = DevicePoint(S, X, Y);
  // Added in 64 bits, so X + Width near the integer limit cannot overflow.
  const TPoint B = DevicePoint(S, static_cast<Int64>(X) + Width, static_cast<Int64>(Y) + Height);
  HDC Memory = CreateCompatibleDC(H);
  HBITMAP Old = SelectObject(Memory, Source);
  // The blits add the window origin back: hand them device points less it.
  const TPoint& Org = S.WindowOrg;
  const BOOL Done = StretchBlt(H, A.X + Org.X, A.Y + Org.Y, B.X - A.X, B.Y - A.Y, Memory, SourceX,
                               SourceY, SourceWidth, SourceHeight, Rop);
  // Ends the selection count on Source, which would make DeleteObject refuse it.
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
  // FillDevicePath has no raster operation parameter, so the code is swapped into the state for
  // this call and restored after.
  const int Saved = std::exchange(S.Rop2, Rop2);
  FillDevicePath(*DC, Area, false, BrushPaint(*DC));
  S.Rop2 = Saved;
  return TRUE_;
}

} // namespace Platform
