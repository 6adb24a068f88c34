/*
 * Holds the installed backend, with a passive default behind it, and turns window changes reported
 * by a backend into ordinary window messages. The Input functions ignore windows that no longer
 * exist, and those for moving, resizing and focus also ignore child windows.
 */
#include "Platform/Windows/Backend.h"

#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

namespace Platform {

namespace {

class TDefaultBackend : public TBackend {
public:
  TScreenDescription Screen() const override { return TScreenDescription(); }
  void Present(HWND, const TRegion&) override {}
  DWORD TickCount() override { return 0; }
  bool WaitForInput(DWORD) override { return false; }
  int MessageBox(const std::string&, const std::string&, UINT Flags) override {
    return DefaultMessageBoxAnswer(Flags);
  }
  bool ExecuteDialog(TDialogRequest&) override { return false; }
};

// Returned by reference so that SetBackend can assign it; null means the default is in use.
TBackend*& Installed() {
  static TBackend* Current = nullptr;
  return Current;
}

} // namespace

TBackend& Backend() {
  static TDefaultBackend Default;
  return Installed() ? *Installed() : Default;
}

void SetBackend(TBackend* NewBackend) {
  Installed() = NewBackend;
  // Asked through Backend(), so passing null hands over the default backend's screen.
  SetScreenDescription(Backend().Screen());
}

int DefaultMessageBoxAnswer(UINT Flags) {
  switch (Flags & MB_TYPEMASK) {
  case MB_ABORTRETRYIGNORE:
    return IDABORT;
  case MB_YESNOCANCEL:
  case MB_YESNO:
    return IDYES;
  case MB_RETRYCANCEL:
    return IDRETRY;
  default:
    return IDOK;
  }
}

namespace {

// Carries out a move or resize that the user made, bracketed as the user's are.
void UserSizeMove(HWND Window, Integer X, Integer Y, Integer Width, Integer Height, UINT Flags) {
  SendMessage(Window, WM_ENTERSIZEMOVE, 0, 0);
  // Handlers of each message may destroy the window, so it is checked again before every further
  // step.
  if (IsWindow(Window))
    SetWindowPos(Window, nullptr, X, Y, Width, Height, Flags | SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWindow(Window)) SendMessage(Window, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace

void InputWindowMoved(HWND Window, Integer ClientX, Integer ClientY) {
  if (!IsWindow(Window) || GetParent(Window) != nullptr) return;
  const TRect Frame = GetNonClientInset(Window);
  TRect Outer;
  GetWindowRect(Window, Outer);
  // Nothing is sent when the window is already there. Outer and client origins differ by the
  // frame: a client area at 100, 100 with insets 4 and 23 means an outer corner at 96, 77.
  if (Outer.Left == ClientX - Frame.Left && Outer.Top == ClientY - Frame.Top) return;
  UserSizeMove(Window, ClientX - Frame.Left, ClientY - Frame.Top, 0, 0, SWP_NOSIZE);
}

void InputWindowResized(HWND Window, Integer ClientWidth, Integer ClientHeight) {
  if (!IsWindow(Window) || GetParent(Window) != nullptr) return;
  const TRect Frame = GetNonClientInset(Window);
  TRect Client;
  GetClientRect(Window, Client);
  if (Client.Right == ClientWidth && Client.Bottom == ClientHeight) return;
  // Both sides of the frame are added, because SetWindowPos takes the outer size.
  UserSizeMove(Window, 0, 0, ClientWidth + Frame.Left + Frame.Right,
               ClientHeight + Frame.Top + Frame.Bottom, SWP_NOMOVE);
}

void InputWindowFocused(HWND Window) {
  if (!IsWindow(Window) || GetParent(Window) != nullptr) return;
  const HWND Focus = GetFocus();
  // A child that already has the focus keeps it.
  if (Focus == nullptr || GetAncestorRoot(Focus) != Window) SetFocus(Window);
}

void InputCloseWindow(HWND Window) {
  // Posted, so the close is handled from the message queue and not inside the backend's call.
  if (IsWindow(Window)) PostMessage(Window, WM_CLOSE, 0, 0);
}

} // namespace Platform
