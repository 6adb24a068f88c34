#pragma once
// The headless backend: windows without a screen. The screen is what the caller describes, the
// clock is virtual and moves only when AdvanceClock is called (timers then fire one tick at a
// time, in the order they fall due), mouse input is injected by calls, message boxes and
// dialogs take scripted answers (and are recorded), and any top-level window's surface can be
// copied or written as PNG. Every call that injects something pumps the messages afterwards,
// so its effects (paints included) have happened when it returns.
//
// Constructing the backend installs it; destroying it puts the default back.

#include "Platform/Core/DibSection.h"
#include "Platform/Core/Streams.h"
#include "Platform/Windows/Backend.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class THeadlessBackend : public TBackend {
public:
  explicit THeadlessBackend(const TScreenDescription& Screen = TScreenDescription());
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  void SetScreen(const TScreenDescription& Screen);

  // The virtual clock.
  DWORD Now() const { return FNow; }
  // Moves the clock forward by Milliseconds, stopping at every time a timer falls due to
  // deliver its WM_TIMER (and what follows from it) before going on.
  void AdvanceClock(DWORD Milliseconds);

  // Mouse input in screen coordinates.
  void MouseMove(const TPoint& ScreenPoint);
  void MouseDown(const TPoint& ScreenPoint, TMouseButtonId Button = TMouseButtonId::Left);
  void MouseUp(const TPoint& ScreenPoint, TMouseButtonId Button = TMouseButtonId::Left);
  // Move, press and release at one point.
  void Click(const TPoint& ScreenPoint, TMouseButtonId Button = TMouseButtonId::Left);
  void DoubleClick(const TPoint& ScreenPoint, TMouseButtonId Button = TMouseButtonId::Left);
  // Notches of the wheel over a point, positive away from the user.
  void Wheel(const TPoint& ScreenPoint, Integer Notches);
  void KeyPress(Word VirtualKey, char Char);
  // A key held down (a modifier while other input arrives) and let go.
  void KeyDown(Word VirtualKey);
  void KeyUp(Word VirtualKey);

  // Message boxes: the next answers, in order; without one a box answers its first button.
  struct TShownMessageBox {
    std::string Text;
    std::string Caption;
    UINT Flags = 0;
    int Answer = 0;
  };
  void QueueMessageBoxAnswer(int Answer) { FBoxAnswers.push_back(Answer); }
  const std::vector<TShownMessageBox>& MessageBoxes() const { return FBoxes; }

  // Dialogs: the next answers, in order; without one a dialog is cancelled. An accepted answer
  // sets the request's FileName and Color to the scripted ones.
  struct TDialogAnswer {
    bool Accept = false;
    std::string FileName;
    TColor Color = clBlack;
  };
  void QueueDialogAnswer(const TDialogAnswer& Answer) { FDialogAnswers.push_back(Answer); }
  const std::vector<TDialogRequest>& Dialogs() const { return FDialogs; }

  // A 24-bit copy of the window's client area (top row first); raises EInvalidOperation for a
  // window that has no surface.
  std::unique_ptr<TDibSection> Snapshot(HWND TopLevel) const;
  void WriteSnapshotPng(HWND TopLevel, TStream& Stream) const;
  // Through a temporary file, so that a failure leaves no partial file.
  void SaveSnapshotPng(HWND TopLevel, const std::string& FileName) const;
  // One pixel of the surface as a TColor (red in the low byte).
  TColor Pixel(HWND TopLevel, Integer X, Integer Y) const;

  // Present calls seen so far and the region of the last one, as non-overlapping rectangles.
  int PresentCount() const { return FPresentCount; }
  const std::vector<TRect>& LastPresented() const { return FLastPresented; }
  HCURSOR CurrentCursor() const { return FCursor; }

  TScreenDescription Screen() const override { return FScreen; }
  void Present(HWND Window, const TRegion& Dirty) override;
  DWORD TickCount() override { return FNow; }
  bool WaitForInput(DWORD Timeout) override;
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) override;
  bool ExecuteDialog(TDialogRequest& Request) override;
  void CursorChanged(HCURSOR Cursor) override { FCursor = Cursor; }

private:
  TScreenDescription FScreen;
  DWORD FNow = 0;
  std::deque<int> FBoxAnswers;
  std::vector<TShownMessageBox> FBoxes;
  std::deque<TDialogAnswer> FDialogAnswers;
  std::vector<TDialogRequest> FDialogs;
  int FPresentCount = 0;
  std::vector<TRect> FLastPresented;
  HCURSOR FCursor = nullptr;
};

} // namespace Platform
