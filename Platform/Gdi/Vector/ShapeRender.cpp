/*
 * Turns device-space paths into pixels: a path becomes coverage within the clip bounds, which is
 * then painted through the context's binary raster operation. RenderShape decides between
 * recording a figure in the open path and drawing it, and when drawing it fills first so that the
 * pen's outline lies over the edge of the fill. Lines for one-pixel pens are shifted slightly
 * before their coverage is computed.
 */
#include "Platform/Gdi/Vector/ShapeRender.h"

#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Gdi/Objects/Pen.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void FillDevicePath(TDeviceContext& DC, const TVectorPath& Area, bool Winding,
                    const TPaint& Paint) {
  if (DC.Target() == nullptr || Paint.Kind == TPaint::TKind::None) return;
  const TCoverage C = FillCoverage(Area, DC.DeviceOrigin(), Winding, DC.ClipBounds());
  PaintCoverage(DC, C, Paint, DC.State().Rop2);
}

namespace {

// A negative Distance gives a point on the far side of From. Coinciding points have no direction,
// so From comes back as it is rather than after a division by zero.
TPointF Along(const TPointF& From, const TPointF& Towards, double Distance) {
  const double DX = Towards.X - From.X, DY = Towards.Y - From.Y;
  const double Length = std::hypot(DX, DY);
  if (Length == 0) return From;
  return {From.X + DX * Distance / Length, From.Y + DY * Distance / Length};
}

TPointF EndOf(const TVectorPath::TSegment& S) {
  return S.Points[S.Verb == TVectorPath::TVerb::BezierTo ? 2 : 0];
}

// A one-pixel line covers its first pixel and stops short of its last, whichever way it runs:
// each open figure moves a quarter pixel back along itself at both ends, so that the start
// pixel's centre is inside the stroke and the end pixel's centre beyond it.
TVectorPath HalfOpen(const TVectorPath& Line) {
  using TVerb = TVectorPath::TVerb;
  const auto& Segs = Line.Segments();
  TVectorPath Out;
  for (std::size_t First = 0; First < Segs.size();) {
    std::size_t End = First + 1;
    while (End < Segs.size() && Segs[End].Verb != TVerb::MoveTo && Segs[End].Verb != TVerb::Close)
      ++End;
    const bool Closed = End < Segs.size() && Segs[End].Verb == TVerb::Close;
    // A closed figure has no ends to shift, and a lone MoveTo has no direction to shift along, so
    // both are copied unchanged.
    const bool Open = !Closed && Segs[First].Verb == TVerb::MoveTo && End > First + 1;
    for (std::size_t K = First; K < End; ++K) {
      TVectorPath::TSegment S = Segs[K];
      // A line from (0, 0) to (10, 0) comes out running from (-0.25, 0) to (9.75, 0).
      if (Open && K == First) S.Points[0] = Along(S.Points[0], Segs[K + 1].Points[0], -0.25);
      if (Open && K + 1 == End) {
        // A curve arrives from the direction of its second control point, a straight line from the
        // end of the segment before it.
        const TPointF From = S.Verb == TVerb::BezierTo ? S.Points[1] : EndOf(Segs[K - 1]);
        TPointF& Last = S.Points[S.Verb == TVerb::BezierTo ? 2 : 0];
        Last = Along(Last, From, 0.25);
      }
      Out.Add(S);
    }
    if (Closed) {
      Out.Close();
      ++End;
    }
    First = End;
  }
  return Out;
}

} // namespace

void StrokeDevicePath(TDeviceContext& DC, const TVectorPath& Line) {
  const TDCState& S = DC.State();
  const TGdiPen* Pen = S.Pen.Get();
  if (DC.Target() == nullptr || Pen == nullptr) return;
  const auto Style = StrokeStyleOf(*Pen, LogicalToDevice(S), S.MiterLimit);
  if (!Style) return;
  const bool OnePixel = (Pen->Style() & PS_TYPE_MASK) == PS_COSMETIC;
  const TCoverage C =
      StrokeCoverage(OnePixel ? HalfOpen(Line) : Line, DC.DeviceOrigin(), *Style, DC.ClipBounds());
  PaintCoverage(DC, C, SolidPaint(Pen->Color()), S.Rop2);
}

void RenderShape(TDeviceContext& DC, const TVectorPath& Area, const TVectorPath& Outline,
                 bool Filled) {
  TDCState& S = DC.State();
  if (S.PathOpen) {
    // Only Area is recorded; Outline is left out, and nothing is painted.
    S.Path.Append(Area);
    return;
  }
  if (Filled) FillDevicePath(DC, Area, S.PolyFillMode == WINDING, BrushPaint(DC));
  StrokeDevicePath(DC, Outline);
}

} // namespace Platform
