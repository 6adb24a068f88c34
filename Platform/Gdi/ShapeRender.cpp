/*
 * Turns vector paths into pixels in two steps: a path becomes coverage limited to the clip's
 * bounding box, then a paint is applied through that coverage with the context's raster operation.
 * Shapes are filled first and stroked second, so the pen lies over the edge of the fill.
 */
#include "Platform/Gdi/ShapeRender.h"

#include "Platform/Gdi/Pen.h"
#include "Platform/Gdi/Transform.h"

namespace Platform {

TRect ClipBounds(TDeviceContext& DC) {
  TRect Box;
  for (const TRect& R : DC.ClipRects())
    UnionRect(Box, Box, R);
  return Box;
}

void FillDevicePath(TDeviceContext& DC, const TVectorPath& Area, bool Winding, const TPaint& Paint) {
  if (DC.Target() == nullptr || Paint.Kind == TPaint::TKind::None) return;
  const TCoverage C = FillCoverage(Area, DC.DeviceOrigin(), Winding, ClipBounds(DC));
  PaintCoverage(DC, C, Paint, DC.State().Rop2);
}

void StrokeDevicePath(TDeviceContext& DC, const TVectorPath& Line) {
  const TDCState& S = DC.State();
  const TGdiPen* Pen = S.Pen.Get();
  if (DC.Target() == nullptr || Pen == nullptr) return;
  const auto Style = StrokeStyleOf(*Pen, LogicalToDevice(S), S.MiterLimit);
  if (!Style) return;
  const TCoverage C = StrokeCoverage(Line, DC.DeviceOrigin(), *Style, ClipBounds(DC));
  PaintCoverage(DC, C, SolidPaint(Pen->Color()), S.Rop2);
}

void RenderShape(TDeviceContext& DC, const TVectorPath& Area, const TVectorPath& Outline,
                 bool Filled) {
  TDCState& S = DC.State();
  // While a path is open the shape is recorded instead of drawn: Area is appended whatever Filled
  // says, and Outline goes unused.
  if (S.PathOpen) {
    S.Path.Append(Area);
    return;
  }
  if (Filled) FillDevicePath(DC, Area, S.PolyFillMode == WINDING, BrushPaint(DC));
  StrokeDevicePath(DC, Outline);
}

} // namespace Platform
