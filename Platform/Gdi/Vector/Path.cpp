/*
 * Records, finishes and uses up the path held in the DC's state. BeginPath opens the bracket and
 * EndPath closes it; the calls that use the path go through WithClosedPath, which refuses an open
 * or empty one. Filling, stroking and clipping clear the path when done, so each needs a new
 * bracket, while a refused call leaves it as it was.
 */
#include "Platform/Gdi/Vector/Path.h"

#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Gdi/Vector/ShapeRender.h"

namespace Platform {

namespace {

// The DC when it has a finished path to use.
TDeviceContext* WithClosedPath(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || DC->State().PathOpen || DC->State().Path.Empty()) return nullptr;
  return DC;
}

// The pixels a coverage mask covers, as a region in device coordinates.
TRegion CoveredRegion(const TCoverage& C, const TPoint& DeviceOrigin) {
  TRegion Result;
  for (Integer Y = C.Box.Top; Y < C.Box.Bottom; ++Y) {
    const Byte* Row = C.Row(Y);
    const Integer W = C.Box.Width();
    for (Integer X = 0; X < W;) {
      if (Row[X] == 0) {
        ++X;
        continue;
      }
      Integer End = X;
      while (End < W && Row[End] != 0)
        ++End;
      // Each run of nonzero pixels becomes a rectangle one row high, moved back from surface to
      // device coordinates. With Box.Left 10, device origin 0 and a row of 0, 255, 255, 0, the run
      // spans 11 to 13, right edge excluded.
      const Integer L = C.Box.Left + X - DeviceOrigin.X, T = Y - DeviceOrigin.Y;
      Result.Combine(Result, TRegion(Rect(L, T, L + End - X, T + 1)), RGN_OR);
      X = End;
    }
  }
  return Result;
}

} // namespace

BOOL BeginPath(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  // A second BeginPath inside an open bracket starts over and loses the figures recorded so far.
  DC->State().Path.Clear();
  DC->State().PathOpen = true;
  return TRUE_;
}

BOOL EndPath(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !DC->State().PathOpen) return FALSE_;
  DC->State().PathOpen = false;
  return TRUE_;
}

BOOL AbortPath(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  // Works in any state, so it also drops a finished path that has not been used.
  DC->State().Path.Clear();
  DC->State().PathOpen = false;
  return TRUE_;
}

BOOL CloseFigure(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !DC->State().PathOpen) return FALSE_;
  DC->State().Path.Close();
  return TRUE_;
}

BOOL FillPath(HDC H) {
  TDeviceContext* DC = WithClosedPath(H);
  if (DC == nullptr) return FALSE_;
  TDCState& S = DC->State();
  FillDevicePath(*DC, S.Path, S.PolyFillMode == WINDING, BrushPaint(*DC));
  S.Path.Clear();
  return TRUE_;
}

BOOL StrokePath(HDC H) {
  TDeviceContext* DC = WithClosedPath(H);
  if (DC == nullptr) return FALSE_;
  // Unlike StrokeAndFillPath, this strokes figures as recorded, so open ones keep their two ends.
  StrokeDevicePath(*DC, DC->State().Path);
  DC->State().Path.Clear();
  return TRUE_;
}

BOOL StrokeAndFillPath(HDC H) {
  TDeviceContext* DC = WithClosedPath(H);
  if (DC == nullptr) return FALSE_;
  TDCState& S = DC->State();
  // The fill goes first so that the stroke lies on top of it.
  FillDevicePath(*DC, S.Path, S.PolyFillMode == WINDING, BrushPaint(*DC));
  // Strokes close the figures that the fill closed.
  TVectorPath Closed;
  for (const auto& Seg : S.Path.Segments()) {
    // A new MoveTo ends the figure before it; the very first has none to close. Figures A-B-C and
    // D-E become A-B-C-close, D-E-close.
    if (Seg.Verb == TVectorPath::TVerb::MoveTo && !Closed.Empty()) Closed.Close();
    switch (Seg.Verb) {
    case TVectorPath::TVerb::MoveTo:
      Closed.MoveTo(Seg.Points[0]);
      break;
    case TVectorPath::TVerb::LineTo:
      Closed.LineTo(Seg.Points[0]);
      break;
    case TVectorPath::TVerb::BezierTo:
      Closed.BezierTo(Seg.Points[0], Seg.Points[1], Seg.Points[2]);
      break;
    case TVectorPath::TVerb::Close:
      Closed.Close();
      break;
    }
  }
  // No MoveTo follows the last figure, so it is closed here.
  Closed.Close();
  StrokeDevicePath(*DC, Closed);
  S.Path.Clear();
  return TRUE_;
}

BOOL FlattenPath(HDC H) {
  // Only reports whether a finished path exists and, unlike the other users, keeps it for the next
  // call.
  return WithClosedPath(H) != nullptr ? TRUE_ : FALSE_;
}

BOOL SelectClipPath(HDC H, int Mode) {
  TDeviceContext* DC = WithClosedPath(H);
  // The mode is checked before anything changes, so a bad one costs neither the path nor the clip.
  if (DC == nullptr || Mode < RGN_AND || Mode > RGN_COPY) return FALSE_;
  TDCState& S = DC->State();
  const TDibSection* Target = DC->Target();
  TRegion Area;
  if (Target != nullptr) {
    const TCoverage C = FillCoverage(S.Path, DC->DeviceOrigin(), S.PolyFillMode == WINDING,
                                     Bounds(0, 0, Target->Width(), Target->Height()));
    Area = CoveredRegion(C, DC->DeviceOrigin());
  }
  S.Path.Clear();
  if (Mode == RGN_COPY) {
    S.Clip = std::move(Area);
  } else {
    // With no clip set, the whole device extent stands in for it, so RGN_DIFF cuts the path out of
    // the full surface.
    TRegion Clip = S.Clip ? *S.Clip : TRegion(DC->DeviceExtent());
    Clip.Combine(Clip, Area, Mode);
    S.Clip = std::move(Clip);
  }
  DC->ClipChanged();
  return TRUE_;
}

} // namespace Platform
