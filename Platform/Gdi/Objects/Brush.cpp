/*
 * Makes brush objects and fills rectangles with them. Hatch brushes pass through
 * CreateBrushIndirect, so a single place checks the hatch value. FillRect moves its rectangle from
 * logical to surface coordinates, cuts it by the clip and writes the remaining pieces row by row.
 */
#include "Platform/Gdi/Objects/Brush.h"

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/Blit/PixelAccess.h"
#include "Platform/Gdi/DeviceContext/DeviceContextData.h"

#include <cstring>

namespace Platform {

HBRUSH CreateSolidBrush(COLORREF Color) {
  return new TGdiBrush(BS_SOLID, ColorRef(ColorToRGB(static_cast<TColor>(Color))));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& LogBrush) {
  const COLORREF Color = ColorRef(ColorToRGB(static_cast<TColor>(LogBrush.lbColor)));
  switch (LogBrush.lbStyle) {
  case BS_SOLID:
    return new TGdiBrush(BS_SOLID, Color);
  case BS_NULL:
    return new TGdiBrush(BS_NULL, 0);
  case BS_HATCHED:
    // CreateHatchBrush casts its int to UINT, so a Hatch of -1 arrives as 4294967295 and this
    // upper bound refuses it too.
    if (LogBrush.lbHatch > HS_DIAGCROSS) return nullptr;
    return new TGdiBrush(BS_HATCHED, Color, LogBrush.lbHatch);
  default:
    return nullptr;
  }
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
  return CreateBrushIndirect({BS_HATCHED, Color, static_cast<UINT>(Hatch)});
}

HBRUSH CreatePatternBrush(HBITMAP Pattern) {
  const TDibSection* Source = GdiObjectAs<TDibSection>(Pattern);
  if (Source == nullptr) return nullptr;
  // Building the copy from the source's own header and colours gives both the same layout, which
  // the memcpy of DataSize bytes relies on.
  auto Copy = std::make_shared<TDibSection>(Source->Header(), Source->Colors());
  std::memcpy(Copy->Bits(), Source->Bits(), Source->DataSize());
  return new TGdiBrush(BS_PATTERN, 0, 0, std::move(Copy));
}

int FillRect(HDC H, const TRect& Rect, HBRUSH Brush) {
  TDeviceContext* DC = DeviceContextOf(H);
  const TGdiBrush* B = GdiObjectAs<TGdiBrush>(Brush);
  if (DC == nullptr || B == nullptr) return 0;
  TDibSection* Target = DC->Target();
  // Nothing to draw still counts as success; 0 is kept for a bad DC or brush handle.
  if (B->Style() == BS_NULL || Target == nullptr) return 1;
  const TSolid Color = SolidFor(*Target, B->Color());
  ForEachClipped(*DC, Translated(Rect, DC->LogicalToSurface()), [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      FillRow(*Target, Y, R.Left, R.Width(), Color);
  });
  return 1;
}

} // namespace Platform
