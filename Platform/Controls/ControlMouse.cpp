// TControl: mouse messages, the events they raise, and the mouse capture.

#include "Platform/Controls/Control.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Windows/Input.h"

namespace Platform {

namespace {

// The control without a window that holds the capture through its parent's window.
TControl* GCaptureControl = nullptr;

} // namespace

void TControl::ForgetCapture() {
  // Called from the destructor: a pointer left behind would be followed by the next
  // GetCaptureControl.
  if (GCaptureControl == this) SetCaptureControl(nullptr);
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
  // Giving up a capture the control does not hold ends here, so it cannot take the mouse from
  // another control.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  // csNoStdEvents holds back only the mouse events; the capture and click state are handled by the
  // callers regardless.
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseDown(Button, KeysToShiftState(Message.Keys) + Shift, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseUp(Button, KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMMouseMove(TWMMouse& Message) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  // Comes last because the event may destroy the control.
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  std::weak_ptr<bool> Alive = FAlive;
  // csClicked is not set here, so the release that follows a double click raises MouseUp but no
  // second Click.
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (!Alive.expired()) DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  std::weak_ptr<bool> Alive = FAlive;
  if (FControlState.Contains(csClicked)) {
    // Cleared before Click runs, so a message handled inside the event cannot raise the same click
    // again. Click needs the release to be inside the client area: on a control 75 wide, letting
    // go at X = 80 gives MouseUp alone.
    FControlState.Exclude(csClicked);
    if (PtInRect(ClientRect(), SmallPointToPoint(Message.Pos()))) Click();
  }
  if (!Alive.expired()) DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonUp(TWMMouse& Message) {
  DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TWMMouse& Message) {
  DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonUp(TWMMouse& Message) {
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMCancelMode(TMessage&) {
  if (MouseCapture()) {
    SetMouseCapture(false);
    FControlState.Exclude(csLButtonDown);
    // Without this, a later release over the control would still count as a click.
    FControlState.Exclude(csClicked);
  }
}

TControl* GetCaptureControl() {
  TControl* Result = TWinControl::FindControl(GetCapture());
  // The remembered control counts only while its parent's window really has the capture; if the
  // capture has moved to another window, that window's control is the answer.
  if (Result != nullptr && GCaptureControl != nullptr && GCaptureControl->Parent() == Result)
    Result = GCaptureControl;
  return Result;
}

void SetCaptureControl(TControl* Control) {
  ReleaseCapture();
  GCaptureControl = nullptr;
  if (Control == nullptr) return;
  auto* Window = dynamic_cast<TWinControl*>(Control);
  if (Window == nullptr) {
    // With no parent there is no window to capture through, so the earlier capture is released and
    // nothing replaces it.
    if (Control->Parent() == nullptr) return;
    GCaptureControl = Control;
    Window = Control->Parent();
  }
  SetCapture(Window->Handle());
}

// Tests each flag by itself, so they combine: MK_LBUTTON (1) with MK_SHIFT (4) arrives as 5 and
// gives ssShift and ssLeft. The Alt key has no MK_ flag and is not reported.
TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  return S;
}

TShiftState KeyboardShiftState() {
  TShiftState S;
  if (KeyIsDown(VK_SHIFT)) S.Include(ssShift);
  if (KeyIsDown(VK_CONTROL)) S.Include(ssCtrl);
  if (KeyIsDown(VK_MENU)) S.Include(ssAlt);
  return S;
}

} // namespace Platform
