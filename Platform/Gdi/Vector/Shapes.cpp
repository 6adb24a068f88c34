/*
 * Converts drawing calls in logical coordinates into device-space paths, then has them filled,
 * stroked or recorded in the open path. Closed shapes and plain arcs are built as an area and an
 * outline and go to RenderShape, while open lines are collected in one path and stroked. Calls
 * that start at the current position take their target from ContinueFrom, then move the position,
 * then call FinishLines; ContinueFrom must come first because it reads the old position. That
 * position is kept in logical units and mapped only when used. Region and pixel calls fill
 * directly, some under a temporarily replaced raster operation.
 */
#include "Platform/Gdi/Vector/Shapes.h"

#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Gdi/Vector/Paint.h"
#include "Platform/Gdi/Vector/ShapeRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

namespace Platform {

namespace {

constexpr double Pi = std::numbers::pi;
// More points than any file or call could reasonably hold are refused before anything is drawn.
constexpr Int64 MaxPoints = 1 << 24;

// BoxGeometry orders the sides so that L <= R and T <= B; the radii computed from a box rely on
// that to be non-negative.
struct TBox {
  double L, T, R, B;
};

// The box a shape fills and the box its outline runs along, in the space Map takes to device
// coordinates. Under a map that keeps the axes both are device pixels, the outline one pixel in
// from the right and bottom edges; under a rotating one both are the logical box.
struct TBoxGeometry {
  // Left at its default when Device is true: the box is already in device pixels then, and mapping
  // it again would transform it twice.
  TAffine Map;
  TBox Area;
  TBox Line;
  bool Device = false;
};

// Halves go up whatever the sign: 2.5 becomes 3 and -2.5 becomes -2. Moving a shape by whole
// pixels therefore never changes how its edges round.
double Round(double V) {
  return std::floor(V + 0.5);
}

TBoxGeometry BoxGeometry(const TAffine& ToDevice, Integer L, Integer T, Integer R, Integer B) {
  TBoxGeometry G;
  if (ToDevice.AxisAligned()) {
    // Corners may come in either order, and a mirroring map swaps them again, so the sides are
    // sorted after mapping, not before.
    const TPointF A = ToDevice.Apply(L, T), C = ToDevice.Apply(R, B);
    G.Area = {Round(std::min(A.X, C.X)), Round(std::min(A.Y, C.Y)), Round(std::max(A.X, C.X)),
              Round(std::max(A.Y, C.Y))};
    // A box from (0, 0) to (10, 5) under an identity map gets an outline box from (0, 0) to (9,
    // 4). The max keeps an empty box from turning inside out.
    G.Line = {G.Area.L, G.Area.T, std::max(G.Area.L, G.Area.R - 1),
              std::max(G.Area.T, G.Area.B - 1)};
    G.Device = true;
  } else {
    G.Map = ToDevice;
    G.Area = G.Line = {double(std::min(L, R)), double(std::min(T, B)), double(std::max(L, R)),
                       double(std::max(T, B))};
  }
  return G;
}

TDeviceContext* Drawable(HDC H) {
  return DeviceContextOf(H);
}

TAffine MapOf(TDeviceContext& DC) {
  return LogicalToDevice(DC.State());
}

TPointF Mapped(const TAffine& M, const TPoint& P) {
  return M.Apply(P.X, P.Y);
}

// Count is 64 bits wide so that int and DWORD counts compare alike, and the -1 that TotalPoints
// reports for a bad figure fails the Least test here.
bool PointsValid(const TPoint* Points, Int64 Count, Int64 Least) {
  return Count >= Least && Count <= MaxPoints && Points != nullptr;
}

// Appends the elliptic arc of centre C and radii RX, RY from parameter angle Start through
// Sweep radians (y down: positive sweeps run clockwise on the device), as Bézier curves mapped
// by Map. With Connect the arc's start is joined by a line, else it starts a figure.
void AddArc(TVectorPath& Path, const TAffine& Map, TPointF C, double RX, double RY, double Start,
            double Sweep, bool Connect) {
  auto At = [&](double A) { return Map.Apply(C.X + RX * std::cos(A), C.Y + RY * std::sin(A)); };
  if (Connect)
    Path.LineTo(At(Start));
  else
    Path.MoveTo(At(Start));
  // One curve covers at most a quarter turn, which keeps the error of the approximation small. The
  // 1e-9 stops rounding from adding a fifth curve to a full ellipse, where the quotient is 4. The
  // lower bound of 1 keeps a zero sweep from dividing by zero below.
  const int Parts = std::max(1, static_cast<int>(std::ceil(std::fabs(Sweep) / (Pi / 2) - 1e-9)));
  const double Step = Sweep / Parts;
  // Distance of the control points along the tangent, as a fraction of the radius: about 0.5523
  // for a quarter turn. It takes the sign of Step, so a negative sweep needs no case of its own.
  const double K = 4.0 / 3.0 * std::tan(Step / 4);
  for (int I = 0; I < Parts; ++I) {
    const double A0 = Start + I * Step, A1 = A0 + Step;
    const TPointF P0{C.X + RX * std::cos(A0), C.Y + RY * std::sin(A0)};
    const TPointF P3{C.X + RX * std::cos(A1), C.Y + RY * std::sin(A1)};
    const TPointF C1{P0.X - K * RX * std::sin(A0), P0.Y + K * RY * std::cos(A0)};
    const TPointF C2{P3.X + K * RX * std::sin(A1), P3.Y - K * RY * std::cos(A1)};
    // The control points are computed before mapping and then mapped like the ends. An affine map
    // carries a Bézier curve to the curve of its mapped points, so rotation and shear need no
    // special handling.
    Path.BezierTo(Map.Apply(C1), Map.Apply(C2), Map.Apply(P3));
  }
}

TPointF Centre(const TBox& B) {
  return {(B.L + B.R) / 2, (B.T + B.B) / 2};
}

void AddEllipse(TVectorPath& Path, const TAffine& Map, const TBox& B) {
  // A sweep of two pi gives four curves that end where they began; Close then joins the ends, so
  // the stroke has no caps there.
  AddArc(Path, Map, Centre(B), (B.R - B.L) / 2, (B.B - B.T) / 2, 0, 2 * Pi, false);
  Path.Close();
}

void AddRectangle(TVectorPath& Path, const TAffine& Map, const TBox& B) {
  Path.MoveTo(Map.Apply(B.L, B.T));
  Path.LineTo(Map.Apply(B.R, B.T));
  Path.LineTo(Map.Apply(B.R, B.B));
  Path.LineTo(Map.Apply(B.L, B.B));
  Path.Close();
}

void AddRoundRect(TVectorPath& Path, const TAffine& Map, const TBox& B, double RX, double RY) {
  // Radii larger than half the box are cut down to it: in a box 10 wide an RX of 8 becomes 5, and
  // the straight parts of the top and bottom edges vanish.
  RX = std::min(RX, (B.R - B.L) / 2);
  RY = std::min(RY, (B.B - B.T) / 2);
  // With a zero radius or an empty box the corners have no curve left, so a plain rectangle takes
  // over.
  if (RX <= 0 || RY <= 0) return AddRectangle(Path, Map, B);
  // The corners run clockwise on the device from the top right. Each connecting arc first draws
  // the straight edge leading to it, and Close supplies the top edge.
  AddArc(Path, Map, {B.R - RX, B.T + RY}, RX, RY, -Pi / 2, Pi / 2, false);
  AddArc(Path, Map, {B.R - RX, B.B - RY}, RX, RY, 0, Pi / 2, true);
  AddArc(Path, Map, {B.L + RX, B.B - RY}, RX, RY, Pi / 2, Pi / 2, true);
  AddArc(Path, Map, {B.L + RX, B.T + RY}, RX, RY, Pi, Pi / 2, true);
  Path.Close();
}

// A closed shape in a box: Add builds it into a path from the box (and, for shapes with sizes
// of their own, the map and whether the box is in device pixels).
template <class F>
BOOL DrawBox(HDC H, Integer Left, Integer Top, Integer Right, Integer Bottom, F&& Add) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr) return FALSE_;
  const TAffine ToDevice = MapOf(*DC);
  const TBoxGeometry G = BoxGeometry(ToDevice, Left, Top, Right, Bottom);
  TVectorPath Area, Outline;
  auto Build = [&](TVectorPath& Path, const TBox& Box) {
    // Picks the call by the builder's signature at compile time: AddRectangle and AddEllipse take
    // three arguments, while RoundRect's lambda also needs the transform to scale its corner
    // radii.
    if constexpr (std::is_invocable_v<F, TVectorPath&, const TAffine&, const TBox&>)
      Add(Path, G.Map, Box);
    else
      Add(Path, G.Map, Box, ToDevice, G.Device);
  };
  Build(Area, G.Area);
  // The same builder runs again on the outline box, so builders must not keep state from one call
  // to the next.
  Build(Outline, G.Line);
  RenderShape(*DC, Area, Outline, true);
  return TRUE_;
}

// The points of a set of figures of at least two points each; -1 when a figure has fewer.
template <class T> Int64 TotalPoints(const T* Counts, Int64 Figures) {
  Int64 Total = 0;
  for (Int64 I = 0; I < Figures; ++I) {
    // Also catches negative counts when T is signed, so the total cannot be lowered by a bad
    // entry.
    if (Counts[I] < 2) return -1;
    Total += Counts[I];
  }
  return Total;
}

// Where lines from the current position go: the open path, continuing its figure, or a new
// figure of Local that starts at the current position.
TVectorPath& ContinueFrom(TDeviceContext& DC, TVectorPath& Local) {
  TDCState& S = DC.State();
  TVectorPath& Target = S.PathOpen ? S.Path : Local;
  // A figure already open in the path goes on from its own last point, and no MoveTo is added.
  // Local is empty when passed in, so outside a path bracket the line always begins at the current
  // position.
  if (!Target.FigureOpen()) Target.MoveTo(MapOf(DC).Apply(S.Position.X, S.Position.Y));
  return Target;
}

BOOL DrawLines(TDeviceContext& DC, const TVectorPath& Line) {
  TDCState& S = DC.State();
  // The line was built separately here, so it has to be appended to the open path; FinishLines has
  // no such step because ContinueFrom already handed out the path itself.
  if (S.PathOpen)
    S.Path.Append(Line);
  else
    StrokeDevicePath(DC, Line);
  return TRUE_;
}

// Strokes what ContinueFrom collected in Local (nothing is left to do inside a path).
BOOL FinishLines(TDeviceContext& DC, const TVectorPath& Local) {
  if (!DC.State().PathOpen) StrokeDevicePath(DC, Local);
  return TRUE_;
}

enum class TArcKind { Open, Chord, Pie };

// The parameter angles of the radials through Start and End, and the sweep between them in the
// DC's arc direction as seen on the device.
struct TSweep {
  double Start, Sweep;
};

TSweep ArcSweep(const TDCState& S, const TBoxGeometry& G, TPointF Start, TPointF End) {
  const TPointF C = Centre(G.Area);
  // An empty box would make both arguments of atan2 zero whatever the points are; the tiny minimum
  // keeps the angles dependent on them.
  const double RX = std::max((G.Area.R - G.Area.L) / 2, 1e-9);
  const double RY = std::max((G.Area.B - G.Area.T) / 2, 1e-9);
  // Parameter angles differ from geometric ones unless the radii are equal. Multiplying by the
  // opposite radius does the conversion without dividing: with RX 20 and RY 10, a point 20 right
  // of and 10 below the centre gives atan2(200, 200), which is 45 degrees.
  const double A0 = std::atan2((Start.Y - C.Y) * RX, (Start.X - C.X) * RY);
  const double A1 = std::atan2((End.Y - C.Y) * RX, (End.X - C.X) * RY);
  // Decreasing angles run counterclockwise on a y-down device; a map that mirrors turns that.
  bool Counter = S.ArcDirection == AD_COUNTERCLOCKWISE;
  // Only the logical-space case needs the correction. In device space the box and both points are
  // mapped before the angles are taken, so a mirror is already accounted for.
  if (!G.Device && G.Map.Determinant() < 0) Counter = !Counter;
  double Sweep = A1 - A0;
  if (Counter) {
    // The comparison includes zero so that equal radials turn into a full turn of -2 pi, or +2 pi
    // in the other branch. From 10 to 50 degrees, counterclockwise gives -320 and clockwise 40.
    while (Sweep >= 0)
      Sweep -= 2 * Pi;
  } else {
    while (Sweep <= 0)
      Sweep += 2 * Pi;
  }
  return {A0, Sweep};
}

// Builds an arc, chord or pie into Path from the geometry's Box (Area or Line).
void AddArcShape(TVectorPath& Path, const TBoxGeometry& G, const TBox& Box, const TSweep& W,
                 TArcKind Kind, bool Connect) {
  const TPointF C = Centre(Box);
  // A pie starts at the centre, the arc then connects to it with a line, and Close draws the
  // second radius back. For a chord, Close draws the line between the arc's ends.
  if (Kind == TArcKind::Pie) Path.MoveTo(G.Map.Apply(C));
  AddArc(Path, G.Map, C, (Box.R - Box.L) / 2, (Box.B - Box.T) / 2, W.Start, W.Sweep,
         Kind == TArcKind::Pie || Connect);
  if (Kind != TArcKind::Open) Path.Close();
}

BOOL DrawArc(HDC H, Integer L, Integer T, Integer R, Integer B, Integer XS, Integer YS, Integer XE,
             Integer YE, TArcKind Kind, bool FromPosition) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr) return FALSE_;
  TDCState& S = DC->State();
  const TAffine ToDevice = MapOf(*DC);
  const TBoxGeometry G = BoxGeometry(ToDevice, L, T, R, B);
  TPointF Start{double(XS), double(YS)}, End{double(XE), double(YE)};
  if (G.Device) {
    // The radial points must be in the same space as the box, since ArcSweep measures them from
    // its centre.
    Start = ToDevice.Apply(Start);
    End = ToDevice.Apply(End);
  }
  // The angles are taken once from the area box and used for the outline box too, so the fill and
  // its outline start and stop at the same parameter angles.
  const TSweep W = ArcSweep(S, G, Start, End);
  if (FromPosition) {
    TVectorPath Local;
    AddArcShape(ContinueFrom(*DC, Local), G, G.Area, W, Kind, true);
    // The current position ends where the arc does, in logical coordinates.
    const TPointF C = Centre(G.Area);
    const double RX = (G.Area.R - G.Area.L) / 2, RY = (G.Area.B - G.Area.T) / 2;
    const double A = W.Start + W.Sweep;
    const TPointF EndDevice = G.Map.Apply(C.X + RX * std::cos(A), C.Y + RY * std::sin(A));
    TAffine Back;
    // A transform without an inverse leaves the current position where it was; the arc itself is
    // still drawn.
    if (ToDevice.Invert(Back)) {
      const TPointF P = Back.Apply(EndDevice);
      S.Position = {static_cast<Integer>(Round(P.X)), static_cast<Integer>(Round(P.Y))};
    }
    return FinishLines(*DC, Local);
  }
  TVectorPath Area, Outline;
  AddArcShape(Area, G, G.Area, W, Kind, false);
  AddArcShape(Outline, G, G.Line, W, Kind, false);
  // A plain arc encloses nothing to fill, so only its outline is stroked. Inside a path bracket
  // RenderShape records the area version instead.
  RenderShape(*DC, Area, Outline, Kind != TArcKind::Open);
  return TRUE_;
}

// A figure of Count mapped points, closed when Closed.
void AddPoints(TVectorPath& Path, const TAffine& M, const TPoint* Points, Int64 Count,
               bool Closed) {
  Path.MoveTo(Mapped(M, Points[0]));
  for (Int64 I = 1; I < Count; ++I)
    Path.LineTo(Mapped(M, Points[I]));
  if (Closed) Path.Close();
}

// Shared body of the mode setters. An invalid value or handle changes nothing and returns T{},
// which is 0 for the int modes; their valid values start at 1, so a caller can tell failure from
// an old mode.
template <class T> T Exchange(HDC H, T TDCState::*Field, T Value, bool Valid) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !Valid) return T{};
  T Old = DC->State().*Field;
  DC->State().*Field = Value;
  return Old;
}

template <class T> T Read(HDC H, T TDCState::*Field) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().*Field : T{};
}

} // namespace

BOOL MoveToEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr) return FALSE_;
  TDCState& S = DC->State();
  // Stored before the position is overwritten, so Previous receives the old one.
  if (Previous != nullptr) *Previous = S.Position;
  S.Position = {X, Y};
  // Outside a path bracket nothing needs recording: ContinueFrom starts the next line from the
  // stored position, under whatever transform is set by then.
  if (S.PathOpen) S.Path.MoveTo(MapOf(*DC).Apply(X, Y));
  return TRUE_;
}

BOOL GetCurrentPositionEx(HDC H, TPoint& Point) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr) return FALSE_;
  Point = DC->State().Position;
  return TRUE_;
}

BOOL LineTo(HDC H, Integer X, Integer Y) {
  const TPoint P{X, Y};
  // PolylineTo checks the handle and moves the current position, so a single line needs no
  // handling of its own.
  return PolylineTo(H, &P, 1);
}

BOOL Polyline(HDC H, const TPoint* Points, int Count) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr || !PointsValid(Points, Count, 2)) return FALSE_;
  TVectorPath Line;
  AddPoints(Line, MapOf(*DC), Points, Count, false);
  return DrawLines(*DC, Line);
}

BOOL PolylineTo(HDC H, const TPoint* Points, int Count) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr || !PointsValid(Points, Count, 1)) return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Local;
  TVectorPath& Line = ContinueFrom(*DC, Local);
  for (int I = 0; I < Count; ++I)
    Line.LineTo(Mapped(M, Points[I]));
  // Stored unmapped, because the current position is in logical units. Count is at least 1 here,
  // so the index is valid.
  DC->State().Position = Points[Count - 1];
  return FinishLines(*DC, Local);
}

BOOL PolyPolyline(HDC H, const TPoint* Points, const DWORD* Counts, DWORD Polylines) {
  TDeviceContext* DC = Drawable(H);
  // The order of the tests matters: TotalPoints reads Counts, so the null check has to come before
  // it.
  if (DC == nullptr || Counts == nullptr || Polylines == 0 ||
      !PointsValid(Points, TotalPoints(Counts, Polylines), 2))
    return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Line;
  for (DWORD I = 0; I < Polylines; Points += Counts[I], ++I)
    AddPoints(Line, M, Points, Counts[I], false);
  return DrawLines(*DC, Line);
}

BOOL Polygon(HDC H, const TPoint* Points, int Count) {
  // A count below 2 is refused through TotalPoints, like a bad figure in a larger set.
  return PolyPolygon(H, Points, &Count, 1);
}

BOOL PolyPolygon(HDC H, const TPoint* Points, const int* Counts, int Polygons) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr || Counts == nullptr || Polygons <= 0 ||
      !PointsValid(Points, TotalPoints(Counts, Polygons), 2))
    return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Area;
  for (int I = 0; I < Polygons; Points += Counts[I], ++I)
    AddPoints(Area, M, Points, Counts[I], true);
  // The same path serves as area and outline, so unlike the box shapes the outline runs through
  // the given points themselves. All figures are filled together, which lets the fill mode decide
  // about overlaps and holes.
  RenderShape(*DC, Area, Area, true);
  return TRUE_;
}

BOOL Rectangle(HDC H, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return DrawBox(H, Left, Top, Right, Bottom, AddRectangle);
}

BOOL RoundRect(HDC H, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
               Integer Height) {
  return DrawBox(H, Left, Top, Right, Bottom,
                 [&](TVectorPath& Path, const TAffine& Map, const TBox& Box,
                     const TAffine& ToDevice, bool Device) {
                   // Width and Height are full axes of the corner ellipse, so the radii are half
                   // of them, with signs ignored.
                   double RX = std::fabs(Width) / 2.0, RY = std::fabs(Height) / 2.0;
                   if (Device) {
                     // The box is already in device pixels here, so the radii must be scaled to
                     // match: a Width of 20 with an M11 of 2 gives a radius of 20 pixels.
                     // Otherwise Map scales them along with the box.
                     RX *= std::fabs(ToDevice.M11);
                     RY *= std::fabs(ToDevice.M22);
                   }
                   AddRoundRect(Path, Map, Box, RX, RY);
                 });
}

BOOL Ellipse(HDC H, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return DrawBox(H, Left, Top, Right, Bottom, AddEllipse);
}

BOOL Arc(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer XS, Integer YS, Integer XE,
         Integer YE) {
  return DrawArc(DC, L, T, R, B, XS, YS, XE, YE, TArcKind::Open, false);
}

BOOL ArcTo(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer XS, Integer YS, Integer XE,
           Integer YE) {
  return DrawArc(DC, L, T, R, B, XS, YS, XE, YE, TArcKind::Open, true);
}

BOOL Chord(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer XS, Integer YS, Integer XE,
           Integer YE) {
  return DrawArc(DC, L, T, R, B, XS, YS, XE, YE, TArcKind::Chord, false);
}

BOOL Pie(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer XS, Integer YS, Integer XE,
         Integer YE) {
  return DrawArc(DC, L, T, R, B, XS, YS, XE, YE, TArcKind::Pie, false);
}

BOOL PolyBezier(HDC H, const TPoint* Points, DWORD Count) {
  TDeviceContext* DC = Drawable(H);
  // One start point plus three per curve: 4, 7 or 10 points are accepted, 5 or 6 refused. The
  // minimum of 4 is tested first, so Count - 1 cannot wrap around.
  if (DC == nullptr || !PointsValid(Points, Count, 4) || (Count - 1) % 3 != 0) return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Line;
  Line.MoveTo(Mapped(M, Points[0]));
  for (DWORD I = 1; I + 2 < Count; I += 3)
    Line.BezierTo(Mapped(M, Points[I]), Mapped(M, Points[I + 1]), Mapped(M, Points[I + 2]));
  return DrawLines(*DC, Line);
}

BOOL PolyBezierTo(HDC H, const TPoint* Points, DWORD Count) {
  TDeviceContext* DC = Drawable(H);
  // The current position serves as the start point, so the count is a plain multiple of three: 6
  // points make two curves.
  if (DC == nullptr || !PointsValid(Points, Count, 3) || Count % 3 != 0) return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Local;
  TVectorPath& Line = ContinueFrom(*DC, Local);
  for (DWORD I = 0; I + 2 < Count; I += 3)
    Line.BezierTo(Mapped(M, Points[I]), Mapped(M, Points[I + 1]), Mapped(M, Points[I + 2]));
  DC->State().Position = Points[Count - 1];
  return FinishLines(*DC, Local);
}

BOOL AngleArc(HDC H, Integer X, Integer Y, DWORD Radius, float StartAngle, float SweepAngle) {
  TDeviceContext* DC = Drawable(H);
  // Infinite or NaN angles are refused up front, since the clamp below would let a NaN through and
  // the sines and cosines would spoil every point.
  if (DC == nullptr || Radius > INT32_MAX || !std::isfinite(StartAngle) ||
      !std::isfinite(SweepAngle))
    return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Local;
  TVectorPath& Line = ContinueFrom(*DC, Local);
  // Degrees counterclockwise with y up are negative radians with y down.
  const double Start = -StartAngle * Pi / 180,
               Sweep = -std::clamp(SweepAngle, -3600.f, 3600.f) * Pi / 180;
  const double R = Radius;
  AddArc(Line, M, {double(X), double(Y)}, R, R, Start, Sweep, true);
  // The end is worked out directly in logical units, so no inverse transform is needed as it is in
  // DrawArc.
  DC->State().Position = {static_cast<Integer>(Round(X + R * std::cos(Start + Sweep))),
                          static_cast<Integer>(Round(Y + R * std::sin(Start + Sweep)))};
  return FinishLines(*DC, Local);
}

BOOL FillRgn(HDC H, HRGN Region, HBRUSH Brush) {
  TDeviceContext* DC = Drawable(H);
  const TGdiRegion* R = GdiObjectAs<TGdiRegion>(Region);
  const TGdiBrush* B = GdiObjectAs<TGdiBrush>(Brush);
  if (DC == nullptr || R == nullptr || B == nullptr) return FALSE_;
  const TAffine M = MapOf(*DC);
  TVectorPath Area;
  for (const TRect& Part : R->Region.Rects())
    AddRectangle(Area, M,
                 {double(Part.Left), double(Part.Top), double(Part.Right), double(Part.Bottom)});
  // Winding is fixed to true whatever the context's fill mode: the rectangles are all built in the
  // same direction, so none cancels another.
  FillDevicePath(*DC, Area, true, BrushPaint(*DC, B));
  return TRUE_;
}

BOOL FrameRgn(HDC H, HRGN Region, HBRUSH Brush, Integer Width, Integer Height) {
  const TGdiRegion* R = GdiObjectAs<TGdiRegion>(Region);
  if (Drawable(H) == nullptr || R == nullptr || Width < 0 || Height < 0) return FALSE_;
  // The border is what the region loses when it is moved by the frame's size either way.
  TRegion Inside = R->Region;
  // A point stays in Inside only if the region also covers the points a frame's width left and
  // right and a frame's height above and below it. For a square from 0 to 10 with Width 2 and
  // Height 1, that leaves 2 to 8 across and 1 to 9 down; the rest is border.
  for (const TPoint By :
       {TPoint{Width, 0}, TPoint{-Width, 0}, TPoint{0, Height}, TPoint{0, -Height}}) {
    TRegion Moved = R->Region;
    Moved.Translate(By.X, By.Y);
    Inside.Combine(Inside, Moved, RGN_AND);
  }
  // FillRgn takes a region handle, so the border has to be a GDI object. It is deleted after the
  // fill whether or not the fill succeeded.
  auto* Border = new TGdiRegion;
  Border->Region.Combine(R->Region, Inside, RGN_DIFF);
  const BOOL Done = FillRgn(H, Border, Brush);
  DeleteObject(Border);
  return Done;
}

BOOL InvertRgn(HDC H, HRGN Region) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr || GdiObjectAs<TGdiRegion>(Region) == nullptr) return FALSE_;
  // R2_NOT inverts the destination and takes no account of the source colour; the selected brush
  // is passed on because FillRgn requires one. The caller's mode is put back even when FillRgn
  // fails.
  const int Rop = std::exchange(DC->State().Rop2, R2_NOT);
  const BOOL Done = FillRgn(H, Region, static_cast<HBRUSH>(DC->State().Brush.Get()));
  DC->State().Rop2 = Rop;
  return Done;
}

COLORREF SetPixel(HDC H, Integer X, Integer Y, COLORREF Color) {
  TDeviceContext* DC = Drawable(H);
  if (DC == nullptr) return CLR_INVALID;
  // The point is mapped first and the square built in device units, so one pixel is painted
  // however much the transform scales.
  const TPoint P = DevicePoint(DC->State(), X, Y);
  TVectorPath Dot;
  Dot.MoveTo({double(P.X), double(P.Y)});
  Dot.LineTo({double(P.X) + 1, double(P.Y)});
  Dot.LineTo({double(P.X) + 1, double(P.Y) + 1});
  Dot.LineTo({double(P.X), double(P.Y) + 1});
  const COLORREF C = ColorRef(static_cast<Integer>(Color));
  // The colour must land unmixed, so the caller's raster operation is set aside for this one fill.
  const int Rop = std::exchange(DC->State().Rop2, R2_COPYPEN);
  FillDevicePath(*DC, Dot, false, SolidPaint(C));
  DC->State().Rop2 = Rop;
  return C;
}

int SetROP2(HDC DC, int Mode) {
  return Exchange(DC, &TDCState::Rop2, Mode, Mode >= R2_BLACK && Mode <= R2_WHITE);
}
int GetROP2(HDC DC) {
  return Read(DC, &TDCState::Rop2);
}
int SetPolyFillMode(HDC DC, int Mode) {
  return Exchange(DC, &TDCState::PolyFillMode, Mode, Mode == ALTERNATE || Mode == WINDING);
}
int GetPolyFillMode(HDC DC) {
  return Read(DC, &TDCState::PolyFillMode);
}
int SetArcDirection(HDC DC, int Direction) {
  return Exchange(DC, &TDCState::ArcDirection, Direction,
                  Direction == AD_COUNTERCLOCKWISE || Direction == AD_CLOCKWISE);
}
int GetArcDirection(HDC DC) {
  return Read(DC, &TDCState::ArcDirection);
}

BOOL SetBrushOrgEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  if (Previous != nullptr) *Previous = DC->State().BrushOrg;
  DC->State().BrushOrg = {X, Y};
  return TRUE_;
}

BOOL SetMiterLimit(HDC H, float Limit, float* Previous) {
  TDeviceContext* DC = DeviceContextOf(H);
  // Written as a negated comparison so that a NaN limit is refused along with values below 1.
  if (DC == nullptr || !(Limit >= 1)) return FALSE_;
  if (Previous != nullptr) *Previous = DC->State().MiterLimit;
  DC->State().MiterLimit = Limit;
  return TRUE_;
}

} // namespace Platform
