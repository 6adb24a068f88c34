#pragma once
// The seam between the window manager and what shows windows: a backend describes the screen,
// shows the surfaces of top-level windows, keeps the clock, delivers input and answers message
// boxes and dialogs. The window manager and everything above it never know which backend runs;
// the headless backend (tests, rendering to files) and a windowing-system backend implement the
// same calls.

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Windows/Input.h"

#include <string>

namespace Platform {

class TRegion;

// A file or colour dialog that the platform's dialog components ask the backend to run.
struct TDialogRequest {
  enum TKind { dkOpenFile, dkSaveFile, dkColor };
  TKind Kind = dkOpenFile;
  std::string Title;
  std::string Filter; // "Bitmaps (*.bmp)|*.bmp|..."
  std::string DefaultExt;
  std::string InitialDir;
  DWORD Options = 0;
  std::string FileName;   // in: the proposed name; out: the chosen one
  TColor Color = clBlack; // in: the initial colour; out: the chosen one
};

class TBackend {
public:
  virtual ~TBackend() = default;

  // The screen that GetDeviceCaps and Screen describe.
  virtual TScreenDescription Screen() const = 0;

  // A top-level window was created (its surface exists), changed (shown, hidden, moved, resized
  // with a new surface, retitled) or is being destroyed.
  virtual void WindowCreated(HWND Window) { (void)Window; }
  virtual void WindowChanged(HWND Window) { (void)Window; }
  virtual void WindowDestroyed(HWND Window) { (void)Window; }
  // A paint pass of the window's tree has ended; Dirty (surface coordinates) is what it drew.
  virtual void Present(HWND Window, const TRegion& Dirty) = 0;

  // Milliseconds on the backend's clock.
  virtual DWORD TickCount() = 0;
  // Delivers input that has arrived (through the Input calls) and, if there was none, waits up
  // to Timeout ms for some. False when no input can ever arrive, without waiting.
  virtual bool WaitForInput(DWORD Timeout) = 0;

  // Shows a message box (MB_ flags) and returns the button chosen (IDOK ...).
  virtual int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) = 0;
  // Runs a dialog; false when the user cancelled.
  virtual bool ExecuteDialog(TDialogRequest& Request) = 0;
  // The cursor shape to show over the application's windows.
  virtual void CursorChanged(HCURSOR Cursor) { (void)Cursor; }

  // The system clipboard's text (UTF-8). A backend without a system clipboard keeps the text
  // for its own windows.
  virtual std::string ClipboardText() const { return FClipboardText; }
  virtual void SetClipboardText(const std::string& Text) { FClipboardText = Text; }

private:
  std::string FClipboardText;
};

// The installed backend, never null: without one a backend that has no screen of its own (the
// drawing layer's default screen), a clock standing at 0, no input, and message boxes answered
// with their first button is in place.
TBackend& Backend();
// Installs Backend (not owned; 0 restores the default) and hands its screen to the drawing layer.
void SetBackend(TBackend* Backend);

// The first button of a message box of these flags: what an unattended box answers.
int DefaultMessageBoxAnswer(UINT Flags);

// What backends call when the user moves, resizes or closes a top-level window. A move or
// resize is bracketed by WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE, as the user's are; ClientX and
// ClientY are the screen point where the window's client area now begins.
void InputWindowMoved(HWND Window, Integer ClientX, Integer ClientY);
void InputWindowResized(HWND Window, Integer ClientWidth, Integer ClientHeight);
void InputCloseWindow(HWND Window);
// The window system gave a top-level window the keyboard: the focus moves into it, unless it
// is in it already.
void InputWindowFocused(HWND Window);

} // namespace Platform
