#pragma once
// The one place that tells controls the mouse entered or left them. After the messages of an
// input event are handled, the tracker finds the control under the mouse (the window hit
// testing finds, then its top-most child without a window under the point) and, when it is
// another control than before, sends CM_MOUSELEAVE to the old one and CM_MOUSEENTER to the new
// one. While a control holds the capture, only it is told: it leaves when the mouse leaves it
// and enters again when the mouse comes back.

#include "Platform/Core/Geometry.h"

namespace Platform {

class TControl;

class TMouseTracker {
public:
  // Compares the control under the mouse with the one before and sends what changed.
  void Track();
  TControl* MouseControl() const { return FMouseControl; }
  // Forgets a control that is going away (without sending it anything).
  void Forget(TControl* Control);

private:
  TControl* FMouseControl = nullptr;
};

// The control under the screen point: the control of the window found by hit testing, or its
// top-most child without a window at the point; nullptr when there is none.
TControl* FindDragTarget(const TPoint& ScreenPoint, bool AllowDisabled);

} // namespace Platform
