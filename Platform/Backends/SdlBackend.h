#pragma once
// The SDL2 backend: a real window per shown top-level window, showing its surface after every
// paint pass; SDL's mouse, keyboard, resize and close events turned into the window manager's
// input; SDL's millisecond ticks as the clock, so timers run in real time. Message boxes are
// SDL's own; file and colour dialogs go to the runner the program installs (the platform's
// dialog forms), or are cancelled without one.
//
// Constructing the backend initialises SDL's video and installs the backend; it raises
// EInvalidOperation when there is no display to open windows on. Destroying it puts the default
// backend back and shuts SDL down.

#include "Platform/Windows/Backend.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {

class TSdlBackend : public TBackend {
public:
  TSdlBackend();
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  using TDialogRunner = std::function<bool(TDialogRequest& Request)>;
  void SetDialogRunner(TDialogRunner Runner) { FDialogRunner = std::move(Runner); }

  // The SDL window id of a top-level window while it is shown, 0 otherwise (tests use it to
  // address injected events).
  unsigned SdlWindowId(HWND Window) const;
  // Presents seen so far, for tests.
  int PresentCount() const { return FPresentCount; }

  TScreenDescription Screen() const override { return FScreen; }
  void WindowCreated(HWND Window) override;
  void WindowChanged(HWND Window) override;
  void WindowDestroyed(HWND Window) override;
  void Present(HWND Window, const TRegion& Dirty) override;
  DWORD TickCount() override;
  bool WaitForInput(DWORD Timeout) override;
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) override;
  bool ExecuteDialog(TDialogRequest& Request) override;
  void CursorChanged(HCURSOR Cursor) override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& Text) override;

private:
  struct TSdlWindow;
  TSdlWindow* Find(HWND Window) const;
  HWND FindById(unsigned Id) const;
  // Opens, resizes, retitles or hides the SDL window so that it matches the window's state.
  void Sync(HWND Window);
  // Copies the surface into the window's texture and shows it.
  void Show(HWND Window);
  void Deliver(const void* Event);

  TScreenDescription FScreen;
  std::map<HWND, std::unique_ptr<TSdlWindow>> FWindows;
  TDialogRunner FDialogRunner;
  int FPresentCount = 0;
  void* FCursor = nullptr;
};

} // namespace Platform
