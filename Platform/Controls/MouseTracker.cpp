/*
 * Finds the control under the mouse and sends enter and leave messages when it changes. Track
 * compares the current target with FMouseControl, and Forget drops that pointer, which a control
 * must have done before it goes away.
 */
#include "Platform/Controls/MouseTracker.h"

#include "Platform/Classes/Component.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Windows/Input.h"

namespace Platform {

TControl* FindDragTarget(const TPoint& ScreenPoint, bool AllowDisabled) {
  TWinControl* Window = nullptr;
  // Climbs from the window under the point until one belongs to a control.
  for (HWND H = WindowFromPoint(ScreenPoint); H != nullptr && Window == nullptr; H = GetParent(H))
    Window = TWinControl::FindControl(H);
  if (Window == nullptr) return nullptr;
  if (TControl* C = Window->ControlAtPos(Window->ScreenToClient(ScreenPoint), AllowDisabled))
    return C;
  return Window;
}

void TMouseTracker::Track() {
  TPoint P;
  GetCursorPos(P);
  TControl* Capture = GetCaptureControl();
  TControl* Now = FindDragTarget(P, true);
  // Controls being designed count as no target.
  if (Now != nullptr && (Now->ComponentState() & csDesigning)) Now = nullptr;
  if (Now == FMouseControl) return;
  TControl* Old = FMouseControl;
  // The leave handler below may destroy the new target, so its token is taken beforehand.
  std::weak_ptr<bool> NowAlive = Now != nullptr ? Now->LivenessToken() : std::weak_ptr<bool>();
  // While a control holds the capture, only it hears that the mouse came or went.
  if (Old != nullptr && (Capture == nullptr || Old == Capture)) {
    // Cleared before the message, so a nested Track does not send a second leave.
    FMouseControl = nullptr;
    Old->Perform(CM_MOUSELEAVE, 0, 0);
  }
  if (Now != nullptr && NowAlive.expired()) Now = nullptr;
  FMouseControl = Now;
  if (Now != nullptr && (Capture == nullptr || Now == Capture)) Now->Perform(CM_MOUSEENTER, 0, 0);
}

void TMouseTracker::Forget(TControl* Control) {
  if (FMouseControl == Control) FMouseControl = nullptr;
}

} // namespace Platform
