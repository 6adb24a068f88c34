/*
 * Holds the one backend that stands between the window code and the host, and passes host events
 * on to windows. Until a backend is installed, an inert default answers.
 */
#include "Platform/Windows/Backend.h"

#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

namespace Platform {

namespace {

// Shows nothing, keeps the clock at 0 and never reports input; message boxes get a fixed answer.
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
  // Only the pointer is kept, so the backend must outlive its use; null brings back the default.
  // The screen description is then refreshed from whichever is current.
  Installed() = NewBackend;
  SetScreenDescription(Backend().Screen());
}

int DefaultMessageBoxAnswer(UINT Flags) {
  // The mask drops icon and default-button bits, leaving the button set.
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

void InputWindowResized(HWND Window, Integer ClientWidth, Integer ClientHeight) {
  if (!IsWindow(Window) || GetParent(Window) != nullptr) return;
  const TRect Frame = GetNonClientInset(Window);
  // The host gives a client size, so the frame is added: 300 wide with 4 on each side becomes 308.
  SetWindowPos(Window, nullptr, 0, 0, ClientWidth + Frame.Left + Frame.Right,
               ClientHeight + Frame.Top + Frame.Bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InputCloseWindow(HWND Window) {
  // Posted, not sent, so the window handles it later from its queue.
  if (IsWindow(Window)) PostMessage(Window, WM_CLOSE, 0, 0);
}

} // namespace Platform
