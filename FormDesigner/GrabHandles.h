#pragma once
// The grab handles that show the selection: eight small windows at the corners and edge
// middles of the selected control. They lie on the control's form, above everything on it, so
// that neither the control's container (which would cut off what sticks out of it) nor what
// lies around it covers them. Dragging one resizes the control from that side; what a drag
// does is the surface's business, the handles only report where the mouse is.

#include "Platform/Controls/CustomControl.h"

#include <array>
#include <functional>
#include <memory>

namespace TavrelDesigner {

enum THandlePosition : Platform::Byte {
  hpTopLeft,
  hpTop,
  hpTopRight,
  hpRight,
  hpBottomRight,
  hpBottom,
  hpBottomLeft,
  hpLeft
};

// The side a handle moves: each of -1 (left or top edge), 0 (neither) or 1 (right or bottom).
Platform::TPoint HandleSides(THandlePosition Position);

class TGrabHandle : public Platform::TCustomControl {
public:
  // Mouse input on a handle, in screen coordinates.
  struct TEvents {
    std::function<void(THandlePosition, Platform::TPoint)> Pressed;
    std::function<void(Platform::TPoint)> Dragged;
    std::function<void()> Released;
  };

  TGrabHandle(THandlePosition Position, const TEvents& Events);

  THandlePosition Position() const { return FPosition; }
  // A mark only shows that the control is one of several selected: it is grey, and resizes
  // nothing.
  void SetMarkOnly(bool MarkOnly);

protected:
  void Paint() override;
  void MouseDown(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
                 Platform::Integer Y) override;
  void MouseMove(Platform::TShiftState Shift, Platform::Integer X, Platform::Integer Y) override;
  void MouseUp(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
               Platform::Integer Y) override;

private:
  THandlePosition FPosition;
  const TEvents& FEvents;
  bool FPressed = false;
  bool FMarkOnly = false;
};

class TGrabHandles {
public:
  static constexpr Platform::Integer Size = 5;

  explicit TGrabHandles(TGrabHandle::TEvents Events);
  TGrabHandles(const TGrabHandles&) = delete;
  TGrabHandles& operator=(const TGrabHandles&) = delete;

  // Puts the handles around Control (on its form, at the front), or takes them away for
  // nullptr; marks only, for one of several selected controls.
  void Show(Platform::TControl* Control, bool MarksOnly = false);
  // The handles' windows, for telling them apart from the designed controls.
  bool Contains(const Platform::TControl* Control) const;

private:
  TGrabHandle::TEvents FEvents;
  std::array<std::unique_ptr<TGrabHandle>, 8> FHandles;
};

} // namespace TavrelDesigner
