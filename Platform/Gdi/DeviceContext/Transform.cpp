/*
 * Holds the mapping from logical to device coordinates as separate fields of the DC state and
 * composes them on demand: world transform, page mapping, then picture placement. Nothing composed
 * is cached, so the setters just change their field. They refuse zero extents and world transforms
 * without an inverse, which keeps the divisions and the way back to logical coordinates workable.
 * Starting a picture folds the whole mapping into the placement and gives the picture a fresh one
 * on top.
 */
#include "Platform/Gdi/DeviceContext/Transform.h"

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Logical units in one inch: tenths and hundredths of a millimetre (25.4 mm to the inch),
// hundredths and thousandths of an inch, and twentieths of a point (20 x 72 = 1440). 0 tells
// callers that the mode is not metric.
double MetricUnitsPerInch(int Mode) {
  switch (Mode) {
  case MM_LOMETRIC:
    return 254;
  case MM_HIMETRIC:
    return 2540;
  case MM_LOENGLISH:
    return 100;
  case MM_HIENGLISH:
    return 1000;
  case MM_TWIPS:
    return 1440;
  default:
    return 0;
  }
}

namespace {

bool HasExtents(int Mode) {
  return Mode == MM_ISOTROPIC || Mode == MM_ANISOTROPIC;
}

TDCState* StateOf(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? &DC->State() : nullptr;
}

// Replaces one point-valued field, handing back the old value.
BOOL ExchangePoint(HDC H, TPoint TDCState::*Field, TPoint Value, TPoint* Previous) {
  TDCState* S = StateOf(H);
  if (S == nullptr) return FALSE_;
  if (Previous != nullptr) *Previous = S->*Field;
  S->*Field = Value;
  return TRUE_;
}

BOOL ReadPoint(HDC H, TPoint TDCState::*Field, TPoint& Out) {
  TDCState* S = StateOf(H);
  if (S == nullptr) return FALSE_;
  Out = S->*Field;
  return TRUE_;
}

BOOL SetExtent(HDC H, TPoint TDCState::*Field, Integer X, Integer Y, TPoint* Previous) {
  TDCState* S = StateOf(H);
  // Extents become divisors in PageTransform, so zero is refused in every mode.
  if (S == nullptr || X == 0 || Y == 0) return FALSE_;
  if (Previous != nullptr) *Previous = S->*Field;
  // In modes with a fixed scale the call succeeds and reports the old extent, but changes nothing.
  if (HasExtents(S->MapMode)) S->*Field = {X, Y};
  return TRUE_;
}

Integer Scaled(Integer Value, Integer Num, Integer Denom) {
  // The product of two 32-bit values fits 64 bits. Division truncates toward zero, so 7 * 1 / 2
  // gives 3 and -7 * 1 / 2 gives -3.
  const Int64 R = static_cast<Int64>(Value) * Num / Denom;
  return static_cast<Integer>(std::clamp<Int64>(R, INT32_MIN, INT32_MAX));
}

BOOL ScaleExtent(HDC H, TPoint TDCState::*Field, Integer XNum, Integer XDenom, Integer YNum,
                 Integer YDenom, TPoint* Previous) {
  TDCState* S = StateOf(H);
  if (S == nullptr || XDenom == 0 || YDenom == 0) return FALSE_;
  const TPoint E = S->*Field;
  const TPoint New{Scaled(E.X, XNum, XDenom), Scaled(E.Y, YNum, YDenom)};
  // Scaling can truncate to zero, as an extent of 1 by 1/2 does; the call then fails before
  // anything is written.
  if (New.X == 0 || New.Y == 0) return FALSE_;
  if (Previous != nullptr) *Previous = E;
  if (HasExtents(S->MapMode)) S->*Field = New;
  return TRUE_;
}

BOOL OffsetPoint(HDC H, TPoint TDCState::*Field, Integer DX, Integer DY, TPoint* Previous) {
  TDCState* S = StateOf(H);
  if (S == nullptr) return FALSE_;
  const TPoint Old = S->*Field;
  return ExchangePoint(H, Field, {Old.X + DX, Old.Y + DY}, Previous);
}

bool Invertible(const TAffine& A) {
  TAffine Unused;
  return A.Invert(Unused);
}

} // namespace

TAffine PageTransform(const TDCState& S) {
  double SX = 1, SY = 1;
  if (const double Units = MetricUnitsPerInch(S.MapMode)) {
    SX = S.MetricPixelsPerInch.X / Units;
    // Metric modes count y upwards while device y grows downwards, hence the minus. At 96 pixels
    // per inch in MM_LOMETRIC, logical (254, 254) is 96 pixels right and 96 up from the origin.
    SY = -S.MetricPixelsPerInch.Y / Units;
  } else if (HasExtents(S.MapMode)) {
    // The cast avoids integer division, which would turn a viewport extent of 1 over a window
    // extent of 2 into a scale of 0.
    SX = static_cast<double>(S.ViewportExt.X) / S.WindowExt.X;
    SY = static_cast<double>(S.ViewportExt.Y) / S.WindowExt.Y;
    // Both axes take the smaller scale but keep their signs, so mirrored axes stay mirrored: 2 and
    // -0.5 become 0.5 and -0.5.
    if (S.MapMode == MM_ISOTROPIC) {
      const double Common = std::min(std::fabs(SX), std::fabs(SY));
      SX = std::copysign(Common, SX);
      SY = std::copysign(Common, SY);
    }
  }
  // The offset puts the window origin on the viewport origin. With scale 0.5, window origin 100
  // and viewport origin 10 it is 10 - 50 = -40, so logical 100 maps to 10 and 120 to 20.
  return TAffine::Scale(SX, SY, S.ViewportOrg.X - S.WindowOrg.X * SX,
                        S.ViewportOrg.Y - S.WindowOrg.Y * SY);
}

TAffine LogicalToDevice(const TDCState& S) {
  return Then(Then(TAffine::Of(S.World), PageTransform(S)), S.Placement);
}

// Halves round upwards: 2.5 gives 3 and -2.5 gives -2. Clamping comes before the cast because
// converting an out-of-range double to an integer is undefined; infinities and NaN give 0.
TPoint DevicePoint(const TDCState& State, double X, double Y) {
  const TPointF P = LogicalToDevice(State).Apply(X, Y);
  auto Round = [](double V) {
    if (!std::isfinite(V)) return Integer(0);
    return static_cast<Integer>(
        std::clamp(std::floor(V + 0.5), double(INT32_MIN), double(INT32_MAX)));
  };
  return {Round(P.X), Round(P.Y)};
}

int SetMapMode(HDC H, int Mode) {
  TDCState* S = StateOf(H);
  if (S == nullptr || Mode < MM_TEXT || Mode > MM_ANISOTROPIC) return 0;
  const int Old = S->MapMode;
  S->MapMode = Mode;
  // Only a change between the isotropic and anisotropic modes keeps the extents.
  if (!HasExtents(Mode) || !HasExtents(Old)) {
    // Entering an extent mode starts from the present scale: one unit a pixel.
    S->WindowExt = {1, 1};
    S->ViewportExt = {1, 1};
  }
  return Old;
}

int GetMapMode(HDC H) {
  TDCState* S = StateOf(H);
  return S != nullptr ? S->MapMode : 0;
}

BOOL SetWindowExtEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  return SetExtent(H, &TDCState::WindowExt, X, Y, Previous);
}
BOOL GetWindowExtEx(HDC H, TPoint& Extent) {
  return ReadPoint(H, &TDCState::WindowExt, Extent);
}
BOOL SetViewportExtEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  return SetExtent(H, &TDCState::ViewportExt, X, Y, Previous);
}
BOOL GetViewportExtEx(HDC H, TPoint& Extent) {
  return ReadPoint(H, &TDCState::ViewportExt, Extent);
}
BOOL SetViewportOrgEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  return ExchangePoint(H, &TDCState::ViewportOrg, {X, Y}, Previous);
}
BOOL GetViewportOrgEx(HDC H, TPoint& Origin) {
  return ReadPoint(H, &TDCState::ViewportOrg, Origin);
}
BOOL OffsetWindowOrgEx(HDC H, Integer DX, Integer DY, TPoint* Previous) {
  return OffsetPoint(H, &TDCState::WindowOrg, DX, DY, Previous);
}
BOOL OffsetViewportOrgEx(HDC H, Integer DX, Integer DY, TPoint* Previous) {
  return OffsetPoint(H, &TDCState::ViewportOrg, DX, DY, Previous);
}
BOOL ScaleWindowExtEx(HDC H, Integer XNum, Integer XDenom, Integer YNum, Integer YDenom,
                      TPoint* Previous) {
  return ScaleExtent(H, &TDCState::WindowExt, XNum, XDenom, YNum, YDenom, Previous);
}
BOOL ScaleViewportExtEx(HDC H, Integer XNum, Integer XDenom, Integer YNum, Integer YDenom,
                        TPoint* Previous) {
  return ScaleExtent(H, &TDCState::ViewportExt, XNum, XDenom, YNum, YDenom, Previous);
}

int SetGraphicsMode(HDC H, int Mode) {
  TDCState* S = StateOf(H);
  if (S == nullptr || (Mode != GM_COMPATIBLE && Mode != GM_ADVANCED)) return 0;
  const int Old = S->GraphicsMode;
  S->GraphicsMode = Mode;
  // World transforms can be set in advanced mode only, so going back must drop the present one;
  // otherwise it would stay in effect with no call able to change it.
  if (Mode == GM_COMPATIBLE) S->World = {};
  return Old;
}

int GetGraphicsMode(HDC H) {
  TDCState* S = StateOf(H);
  return S != nullptr ? S->GraphicsMode : 0;
}

BOOL SetWorldTransform(HDC H, const XFORM& Transform) {
  TDCState* S = StateOf(H);
  if (S == nullptr || S->GraphicsMode != GM_ADVANCED || !Invertible(TAffine::Of(Transform)))
    return FALSE_;
  S->World = Transform;
  return TRUE_;
}

BOOL GetWorldTransform(HDC H, XFORM& Transform) {
  TDCState* S = StateOf(H);
  if (S == nullptr) return FALSE_;
  Transform = S->World;
  return TRUE_;
}

BOOL ModifyWorldTransform(HDC H, const XFORM* Transform, DWORD Mode) {
  TDCState* S = StateOf(H);
  if (S == nullptr || S->GraphicsMode != GM_ADVANCED) return FALSE_;
  // Handled before the pointer check, since Transform is not used for this mode and may be null.
  if (Mode == MWT_IDENTITY) {
    S->World = {};
    return TRUE_;
  }
  if (Transform == nullptr || (Mode != MWT_LEFTMULTIPLY && Mode != MWT_RIGHTMULTIPLY))
    return FALSE_;
  const TAffine Current = TAffine::Of(S->World), By = TAffine::Of(*Transform);
  // The left operand applies first. If the present transform doubles and By moves by 10, x = 1
  // becomes (1 + 10) * 2 = 22 with MWT_LEFTMULTIPLY and 1 * 2 + 10 = 12 with MWT_RIGHTMULTIPLY.
  const TAffine New = Mode == MWT_LEFTMULTIPLY ? Then(By, Current) : Then(Current, By);
  if (!Invertible(New)) return FALSE_;
  S->World = New.ToXform();
  return TRUE_;
}

BOOL LPtoDP(HDC H, TPoint* Points, int Count) {
  TDCState* S = StateOf(H);
  if (S == nullptr || Count < 0 || (Points == nullptr && Count > 0)) return FALSE_;
  for (int I = 0; I < Count; ++I)
    Points[I] = DevicePoint(*S, Points[I].X, Points[I].Y);
  return TRUE_;
}

BOOL DPtoLP(HDC H, TPoint* Points, int Count) {
  TDCState* S = StateOf(H);
  TAffine Back;
  if (S == nullptr || Count < 0 || (Points == nullptr && Count > 0) ||
      !LogicalToDevice(*S).Invert(Back))
    return FALSE_;
  // A scratch state with the inverse as its world transform and defaults elsewhere lets
  // DevicePoint do the work with the same rounding and clamping. Rounding both ways can lose the
  // exact point: at scale 0.5, logical 3 becomes device 2, which comes back as 4.
  TDCState Identity;
  Identity.World = Back.ToXform();
  Identity.GraphicsMode = GM_ADVANCED;
  for (int I = 0; I < Count; ++I)
    Points[I] = DevicePoint(Identity, Points[I].X, Points[I].Y);
  return TRUE_;
}

BOOL SetMetricResolution(HDC H, double XPixelsPerInch, double YPixelsPerInch) {
  TDCState* S = StateOf(H);
  // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
  if (S == nullptr || !(XPixelsPerInch > 0) || !(YPixelsPerInch > 0) ||
      !std::isfinite(XPixelsPerInch) || !std::isfinite(YPixelsPerInch))
    return FALSE_;
  S->MetricPixelsPerInch = {XPixelsPerInch, YPixelsPerInch};
  return TRUE_;
}

BOOL GetPicturePlacement(HDC H, TAffine& PictureToDevice) {
  TDCState* S = StateOf(H);
  if (S == nullptr) return FALSE_;
  PictureToDevice = S->Placement;
  return TRUE_;
}

// Nothing here ends the placement. Since all it changes is part of TDCState, a SaveDC before and a
// RestoreDC after bring the old mapping and clip back.
BOOL BeginPicturePlacement(HDC H, const TAffine& PictureToLogical, const TRect& LogicalBounds) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  TDCState& S = DC->State();
  // Must be taken before the resets below, as it captures the mapping in force, including the
  // placement of an enclosing picture.
  const TAffine ToDevice = LogicalToDevice(S);
  const TPointF A = ToDevice.Apply(LogicalBounds.Left, LogicalBounds.Top);
  const TPointF B = ToDevice.Apply(LogicalBounds.Right, LogicalBounds.Bottom);
  auto Edge = [](double V) {
    return static_cast<Integer>(std::clamp(std::floor(V + 0.5), -1e9, 1e9));
  };
  // A negative scale swaps the corners, so the edges are sorted by min and max.
  TRegion Reach(Rect(Edge(std::min(A.X, B.X)), Edge(std::min(A.Y, B.Y)), Edge(std::max(A.X, B.X)),
                     Edge(std::max(A.Y, B.Y))));
  // The present clip is folded into the bound because S.Clip is cleared below. The picture can
  // then set and remove its own clip region and still stay inside both.
  if (S.Clip) Reach.Combine(Reach, *S.Clip, RGN_AND);
  if (S.PlacementClip) Reach.Combine(Reach, *S.PlacementClip, RGN_AND);
  S.Placement = Then(PictureToLogical, ToDevice);
  S.PlacementClip = std::move(Reach);
  S.Clip.reset();
  S.World = {};
  S.MapMode = MM_TEXT;
  S.WindowOrg = {};
  S.WindowExt = S.ViewportExt = {1, 1};
  S.ViewportOrg = {};
  S.Path.Clear();
  S.PathOpen = false;
  DC->ClipChanged();
  return TRUE_;
}

} // namespace Platform
