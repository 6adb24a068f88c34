#include "Platform/Gdi/DeviceContext/Clip.h"

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Platform/Gdi/DeviceContext/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The complexity of what the DC can draw into now.
int ClipComplexity(TDeviceContext& DC) {
  const std::size_t N = DC.ClipRects().size();
  return N == 0 ? NULLREGION : N == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The clip region as a region; a missing one stands for the whole device.
TRegion CurrentClip(TDeviceContext& DC) {
  const TDCState& S = DC.State();
  return S.Clip ? *S.Clip : TRegion(DC.DeviceExtent());
}

int SetClip(TDeviceContext& DC, std::optional<TRegion> Clip) {
  DC.State().Clip = std::move(Clip);
  DC.ClipChanged();
  return ClipComplexity(DC);
}

// Combines a logical rectangle (moved to device coordinates) into the clip region.
int CombineClipRect(HDC H, Integer Left, Integer Top, Integer Right, Integer Bottom, int Mode) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return ERROR;
  const TPoint A = DevicePoint(DC->State(), Left, Top), B = DevicePoint(DC->State(), Right, Bottom);
  TRegion Clip = CurrentClip(*DC);
  Clip.Combine(
      Clip,
      TRegion(Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y))),
      Mode);
  return SetClip(*DC, std::move(Clip));
}

} // namespace

int SelectClipRgn(HDC H, HRGN Region) {
  return ExtSelectClipRgn(H, Region, RGN_COPY);
}

int ExtSelectClipRgn(HDC H, HRGN Region, int Mode) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
  const TGdiRegion* R = GdiObjectAs<TGdiRegion>(Region);
  if (R == nullptr) {
    if (Region != nullptr || Mode != RGN_COPY) return ERROR;
    return SetClip(*DC, std::nullopt);
  }
  if (Mode == RGN_COPY) return SetClip(*DC, R->Region);
  TRegion Clip = CurrentClip(*DC);
  if (!Clip.Combine(Clip, R->Region, Mode)) return ERROR;
  return SetClip(*DC, std::move(Clip));
}

int ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CombineClipRect(DC, Left, Top, Right, Bottom, RGN_DIFF);
}

int IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CombineClipRect(DC, Left, Top, Right, Bottom, RGN_AND);
}

int OffsetClipRgn(HDC H, Integer DX, Integer DY) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return ERROR;
  TDCState& S = DC->State();
  if (S.Clip) {
    const TPointF By = LogicalToDevice(S).ApplyVector(DX, DY);
    auto Whole = [](double V) {
      return static_cast<Integer>(std::clamp(std::floor(V + 0.5), -1e9, 1e9));
    };
    S.Clip->Translate(Whole(By.X), Whole(By.Y));
    DC->ClipChanged();
  }
  return ClipComplexity(*DC);
}

int GetClipBox(HDC H, TRect& Rect) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return ERROR;
  if (DC->Target() == nullptr) {
    // No pixels yet: the clip region alone says where drawing would go.
    TRegion Reach = CurrentClip(*DC);
    const TPoint& Org = DC->State().WindowOrg;
    Reach.Translate(Org.X, Org.Y);
    Rect = Reach.Bounds();
    return Reach.Complexity();
  }
  TRect Box = DC->ClipBounds();
  const TPoint Shift = DC->LogicalToSurface();
  if (!IsRectEmpty(Box)) OffsetRect(Box, -Shift.X, -Shift.Y);
  Rect = Box;
  return ClipComplexity(*DC);
}

int GetClipRgn(HDC H, HRGN Region) {
  TDeviceContext* DC = DeviceContextOf(H);
  auto* R = GdiObjectAs<TGdiRegion>(Region);
  if (DC == nullptr || R == nullptr) return -1;
  if (!DC->State().Clip) return 0;
  R->Region = *DC->State().Clip;
  return 1;
}

} // namespace Platform
