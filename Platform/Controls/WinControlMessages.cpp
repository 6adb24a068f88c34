// TWinControl: the handlers of a windowed control and what the window manager does by default.

#include "Platform/Controls/Screen.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"

namespace Platform {

// Children are told from the last index down, so the top-most windowed child hears first. They
// share one Message, and the first that leaves a nonzero Result ends the round.
void TWinControl::NotifyControls(Cardinal Msg) {
  TMessage Message{Msg, 0, 0, 0};
  // A child's handler may destroy this control; the weak pointer expires then, and the loop ends
  // before it touches a member again.
  std::weak_ptr<bool> Alive = FAlive;
  for (int I = ControlCount() - 1; I >= 0 && !Alive.expired(); --I) {
    if (I >= ControlCount()) continue;
    Controls(I)->WindowProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// While this window holds the mouse capture, only a captured direct child can take the message,
// even when the pointer is outside it. Without the capture, the enabled child under the pointer
// gets it. False leaves the message to the window itself.
bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
  TControl* Control = nullptr;
  const TPoint Pos{Message.XPos, Message.YPos};
  if (GetCapture() == FHandle) {
    TControl* Captured = GetCaptureControl();
    if (Captured != this && Captured != nullptr && Captured->Parent() == this) Control = Captured;
  } else {
    Control = ControlAtPos(Pos, false);
  }
  if (Control == nullptr) return false;
  // The position is made relative to the child: (50, 25) in a child at Left 30, Top 10 arrives as
  // (20, 15).
  Message.Result = Control->Perform(Message.Msg, Message.Keys,
                                    MakeLParam(Pos.X - Control->Left(), Pos.Y - Control->Top()));
  return true;
}

void TWinControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST &&
      !(ComponentState() & csDesigning)) {
    TWMMouse Mouse(Message);
    if (IsControlMouseMsg(Mouse)) return;
  }
  // The handle is forgotten only after the inherited dispatch, so handlers of WM_DESTROY still
  // find FHandle set. A handler may also delete the control, hence the check of Alive before any
  // member is read.
  std::weak_ptr<bool> Alive = FAlive;
  TControl::WndProc(Message);
  if (Message.Msg == WM_DESTROY && !Alive.expired() && FHandle != nullptr) ForgetHandle();
}

// What the window manager does with a message nobody handled.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETTEXT:
    TControl::DefaultHandler(Message);
    if (HandleAllocated()) SetWindowTextA(FHandle, FText);
    return;
  case WM_NCHITTEST: {
    if (!HandleAllocated()) return;
    TPoint P = LParamToPoint(Message.LParam);
    TRect Window;
    GetWindowRect(FHandle, Window);
    // P is still in screen coordinates here, as the window rectangle is; the client test below
    // needs it converted first.
    if (!PtInRect(Window, P)) {
      Message.Result = HTNOWHERE;
      return;
    }
    Platform::ScreenToClient(FHandle, P);
    TRect Client;
    GetClientRect(FHandle, Client);
    const TRect Frame = GetNonClientInset(FHandle);
    // Above the client area P.Y is negative. With a frame of 4 at the left and 23 at the top, rows
    // -19 to -1 are caption and rows -23 to -20 are the border over it.
    Message.Result = PtInRect(Client, P)                        ? HTCLIENT
                     : P.Y < 0 && P.Y >= Frame.Left - Frame.Top ? HTCAPTION
                                                                : HTBORDER;
    return;
  }
  case WM_PAINT: {
    PAINTSTRUCT PS;
    // Nothing is drawn, but the BeginPaint and EndPaint pair validates the update region; without
    // it WM_PAINT would keep coming.
    if (BeginPaint(FHandle, PS) != nullptr) EndPaint(FHandle, PS);
    return;
  }
  case WM_SETCURSOR: {
    // The parent decides first; a window nobody decides for shows the arrow.
    if (HWND P = GetParent(FHandle)) {
      if (SendMessage(P, WM_SETCURSOR, Message.WParam, Message.LParam) != 0) {
        Message.Result = 1;
        return;
      }
    }
    // Only a window without a parent sets the arrow; a child has already passed the question up by
    // now.
    if (LoSmall(Message.LParam) == HTCLIENT && GetParent(FHandle) == nullptr)
      Platform::SetCursor(LoadCursor(IDC_ARROW));
    return;
  }
  default:
    TControl::DefaultHandler(Message);
  }
}

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) {
  // At design time a child counts as client area all over, its frame included.
  if ((ComponentState() & csDesigning) && FParent != nullptr) {
    Message.Result = HTCLIENT;
    return;
  }
  TMessage M{Message.Msg, 0, MakeLParam(Message.XPos, Message.YPos), 0};
  DefaultHandler(M);
  Message.Result = M.Result;
}

namespace {

TWindowChangeHook GWindowChangeHook = nullptr;

void WindowChanged(TWinControl& Control) {
  // A control without a window shows nothing yet, so the hook is not called for it.
  if (GWindowChangeHook != nullptr && Control.HandleAllocated()) GWindowChangeHook(Control);
}

} // namespace

void SetWindowChangeHook(TWindowChangeHook Hook) {
  GWindowChangeHook = Hook;
}

void TWinControl::WMWindowPosChanging(TWMWindowPosMsg& Message) {
  TControl::WMWindowPosChanging(Message);
  // The window is still at its old place, so the hook can deal with the area about to be
  // uncovered.
  WindowChanged(*this);
}

void TWinControl::WMWindowPosChanged(TWMWindowPosMsg& Message) {
  // The bounds are read back first, so that the hook sees the new ones.
  UpdateBounds();
  const UINT Unchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  // The hook is skipped only if all three bits are set. A pure move lacks SWP_NOMOVE and is
  // reported; the call in CMShowingChanged carries all three and is not.
  if ((Message.WindowPos->flags & Unchanged) != Unchanged) WindowChanged(*this);
}

void TWinControl::WMSize(TWMSize&) {
  UpdateBounds();
  Realign();
}

void TWinControl::WMSetCursor(TMessage& Message) {
  // DefaultHandler passes a child window's message to its parent with the child's handle still in
  // WParam. Such a message fails this test and goes on up, so this control's cursor is not forced
  // on its windowed children.
  if (reinterpret_cast<HWND>(Message.WParam) == FHandle && LoSmall(Message.LParam) == HTCLIENT) {
    TCursor Cursor = Screen().Cursor();
    // The screen's cursor wins, then that of the windowless child under the pointer, then this
    // control's own; crDefault at each step means undecided.
    if (Cursor == crDefault) {
      TPoint P;
      GetCursorPos(P);
      if (TControl* C = ControlAtPos(ScreenToClient(P), false)) Cursor = C->Cursor();
      if (Cursor == crDefault) Cursor = FCursor;
    }
    if (Cursor != crDefault) {
      Platform::SetCursor(Screen().Cursors(Cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::WMSetFocus(TMessage&) {
  DoEnter();
}

void TWinControl::WMKillFocus(TMessage&) {
  DoExit();
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  Word Key = Message.CharCode;
  KeyDown(Key, {});
  // KeyDown takes Key by reference: a handler that sets it to 0 has consumed the key, and the
  // result of 1 reports that. WMKeyUp and WMChar work alike.
  if (Key == 0) Message.Result = 1;
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  Word Key = Message.CharCode;
  KeyUp(Key, {});
  if (Key == 0) Message.Result = 1;
}

void TWinControl::WMChar(TWMKey& Message) {
  char Key = static_cast<char>(Message.CharCode);
  KeyPress(Key);
  if (Key == 0) Message.Result = 1;
}

void TWinControl::CMVisibleChanged(TMessage&) {
  // The hook runs before UpdateControlState can show or hide the window. At design time the
  // window's state is left alone unless the control has csNoDesignVisible.
  WindowChanged(*this);
  if (!(ComponentState() & csDesigning) || FControlStyle.Contains(csNoDesignVisible))
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (HandleAllocated() && !(ComponentState() & csDesigning))
    EnableWindow(FHandle, Enabled() ? TRUE_ : FALSE_);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message); // the repaint tells the hook
  // WMEraseBkgnd and PaintOwnImage fill with this brush, so it has to follow FColor.
  FBrush->SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

// Whatever makes a window paint itself anew (a colour, a font, a caption, a program's own
// state) alters what shows of it through the windows above.
void TWinControl::CMInvalidate(TMessage&) {
  if (!HandleAllocated()) return;
  // An opaque control covers its whole area itself, so its background is not marked for erasing.
  InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? FALSE_ : TRUE_);
  WindowChanged(*this);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowingChanged(TMessage&) {
  // The zeros for position and size are ignored because of the flags; only visibility changes,
  // without activating the window.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

} // namespace Platform
