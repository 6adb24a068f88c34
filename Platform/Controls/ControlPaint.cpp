// TControl: invalidation and repainting through the parent's window.

#include "Platform/Controls/Control.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Windows/Paint.h"

namespace Platform {

// A hidden control is still invalidated while it is being designed. Without a parent that has a
// window there is nothing to repaint.
void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!(IsVisible || (ComponentState() & csDesigning)) || FParent == nullptr ||
      !FParent->HandleAllocated())
    return;
  const TRect R = BoundsRect();
  // An opaque control covers its whole rectangle, so the background erase is skipped; an opaque
  // parent has the same effect.
  const bool Opaque = IsOpaque || FParent->ControlStyle().Contains(csOpaque);
  InvalidateRect(FParent->Handle(), &R, Opaque ? FALSE_ : TRUE_);
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent != nullptr) FParent->Update();
}

TGroundPart TControl::GroundPart(TCanvas*) const {
  return {};
}

void TControl::PaintInGround(TCanvas*, const TRect&, const TPoint&, bool) {}

void TControl::GroundChanged(const TRect*, TChangeReach) {}

void TControl::Repaint() {
  Invalidate();
  Update();
}

} // namespace Platform
