#pragma once
// TDeviceContext: the object behind an HDC, and the access that the drawing calls share.
//
// Invariants:
// - Every object a state refers to (the current state and each saved one) carries one selection
//   count for that reference, so DeleteObject refuses it until no state refers to it.
// - The clip region is in device coordinates; the visible region and the cached clip list in
//   surface coordinates. The clip list is the surface's bounds ∩ the visible region ∩ the clip
//   region (moved by the device origin), as non-overlapping rectangles; it is rebuilt after any
//   change of the target, the clip or the visible region, and only then.
// - A DC without a target (the screen DC before a backend gives it pixels) draws nothing.

#include "Platform/Core/DibSection.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Objects/GdiObjects.h"
#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Gdi/Vector/Affine.h"

#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// Declared by the core's HDC type; a DC object is one.
struct TDeviceContextHandle {};

// A counted reference to a selected object.
template <class T> class TSelection {
public:
  TSelection() = default;
  explicit TSelection(T* Object) : FObject(Object) { Acquire(); }
  TSelection(const TSelection& Other) : FObject(Other.FObject) { Acquire(); }
  TSelection& operator=(const TSelection& Other) {
    TSelection Copy(Other);
    std::swap(FObject, Copy.FObject);
    return *this;
  }
  ~TSelection() {
    if (FObject != nullptr) FObject->RemoveSelection();
  }
  T* Get() const { return FObject; }

private:
  void Acquire() {
    if (FObject != nullptr) FObject->AddSelection();
  }
  T* FObject = nullptr;
};

struct TDCState {
  TSelection<TDibSection> Bitmap;
  TSelection<TGdiBrush> Brush;
  TSelection<TGdiFont> Font;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  int StretchMode = BLACKONWHITE;
  TRenderPath RenderPath = TRenderPath::Fast;
  TPoint WindowOrg;
  std::optional<TRegion> Clip;

  // Vector drawing.
  TSelection<TGdiPen> Pen;
  int Rop2 = R2_COPYPEN;
  int PolyFillMode = ALTERNATE;
  int ArcDirection = AD_COUNTERCLOCKWISE;
  UINT TextAlign = TA_LEFT | TA_TOP;
  TPoint Position; // the current position, logical
  TPoint BrushOrg; // device
  float MiterLimit = 10;
  // Logical to device: the world transform, then the page (window to viewport) mapping, then
  // the placement of a picture being played, which also bounds its clip (device coordinates).
  int GraphicsMode = GM_COMPATIBLE;
  int MapMode = MM_TEXT;
  TPoint WindowExt{1, 1};
  TPoint ViewportOrg;
  TPoint ViewportExt{1, 1};
  XFORM World;
  TPointF MetricPixelsPerInch{96, 96};
  TAffine Placement;
  std::optional<TRegion> PlacementClip;
  // The path bracket: figures recorded between BeginPath and EndPath, in device coordinates.
  TVectorPath Path;
  bool PathOpen = false;
};

class TDeviceContext : public TDeviceContextHandle {
public:
  enum class TKind { Memory, Surface, Screen };

  TDeviceContext(TKind Kind, TDibSection* Surface, const TPoint& DeviceOrigin);
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  TKind Kind() const { return FKind; }
  TDCState& State() { return FState; }
  // Pushes a copy of the state and answers its level (1 for the first); 0, keeping nothing, once
  // the saved states would hold more than MaxSavedBytes: nested saves of a complex clip or a
  // long path are bounded in memory.
  int SaveState();
  // Makes saved level Level (negative: relative to the latest) the state again and drops it and
  // the levels above; false for a level that was not saved.
  bool RestoreState(int Level);
  static constexpr std::size_t MaxSavedBytes = std::size_t{32} << 20;

  // The pixels drawn into: the selected bitmap of a memory DC, the surface of a surface DC.
  TDibSection* Target() const;
  void SelectBitmap(TDibSection* Bitmap);
  void SetVisibleRegion(const TRegion* Region);
  // The clip region changed (or was restored): the clip list must be rebuilt.
  void ClipChanged() { FClipValid = false; }

  // Logical point + this = surface point (the window origin alone).
  TPoint LogicalToSurface() const;
  // Device point + this = surface point.
  const TPoint& DeviceOrigin() const { return FDeviceOrigin; }
  // The rectangles drawing may touch, surface coordinates; empty without a target.
  const std::vector<TRect>& ClipRects();
  // The rectangle around ClipRects() (everything the DC can draw into now), kept with them.
  const TRect& ClipBounds();
  // The device's whole extent in device coordinates: what a missing clip region stands for.
  TRect DeviceExtent() const;

private:
  TKind FKind;
  TSelection<TDibSection> FSurface;
  TPoint FDeviceOrigin;
  std::optional<TRegion> FVisible;
  TDCState FState;
  std::vector<TDCState> FSaved;
  std::vector<std::size_t> FSavedBytes; // what the saved states up to each level hold
  std::vector<TRect> FClipRects;
  TRect FClipBounds;
  bool FClipValid = false;
};

// The live DC behind H, or nullptr.
TDeviceContext* DeviceContextOf(HDC H);

// Calls Fn(R) for every part R of SurfaceRect that the DC's clip lets through.
template <class F> void ForEachClipped(TDeviceContext& DC, const TRect& SurfaceRect, F&& Fn) {
  if (IsRectEmpty(SurfaceRect)) return;
  for (const TRect& Clip : DC.ClipRects()) {
    TRect Part;
    if (IntersectRect(Part, Clip, SurfaceRect)) Fn(Part);
  }
}

} // namespace Platform
