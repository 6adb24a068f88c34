#include "Platform/Gdi/Brush.h"

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/DeviceContextData.h"
#include "Platform/Gdi/PixelAccess.h"

namespace Platform {

HBRUSH CreateSolidBrush(COLORREF Color) {
  return new TGdiBrush(BS_SOLID, ColorRef(ColorToRGB(static_cast<TColor>(Color))));
}

int FillRect(HDC H, const TRect& Rect, HBRUSH Brush) {
  TDeviceContext* DC = DeviceContextOf(H);
  const TGdiBrush* B = GdiObjectAs<TGdiBrush>(Brush);
  if (DC == nullptr || B == nullptr) return 0;
  TDibSection* Target = DC->Target();
  // Having nothing to draw counts as success; 0 is kept for bad handles.
  if (B->Style() == BS_NULL || Target == nullptr) return 1;
  const TSolid Color = SolidFor(*Target, B->Color());
  ForEachClipped(*DC, Translated(Rect, DC->LogicalToSurface()), [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      FillRow(*Target, Y, R.Left, R.Width(), Color);
  });
  return 1;
}

} // namespace Platform
