/*
 * Simulates a display in memory so that windows can be driven and inspected by calls. Input calls
 * pass events to the window layer and then pump messages, while the clock moves only in
 * AdvanceClock. Message boxes and dialogs take their answers from queues and are logged. Pictures
 * are read straight from a window's surface, without pumping, so they show what has been painted
 * so far.
 */
#include "Platform/Backends/HeadlessBackend.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

#include <cstring>

namespace Platform {

THeadlessBackend::THeadlessBackend(const TScreenDescription& Screen) : FScreen(Screen) {
  SetBackend(this);
}

THeadlessBackend::~THeadlessBackend() {
  // A backend installed after this one stays in place.
  if (&Backend() == this) SetBackend(nullptr);
}

void THeadlessBackend::SetScreen(const TScreenDescription& Screen) {
  FScreen = Screen;
  // When another backend is installed, only the stored description changes; Screen() reports it
  // later.
  if (&Backend() == this) SetScreenDescription(Screen);
}

void THeadlessBackend::AdvanceClock(DWORD Milliseconds) {
  // The sum may wrap: from 0xFFFFFFF0, an advance of 0x20 gives Target 0x10. A timer due at 5 is
  // then 0x15 away, within 0x20, and still fires.
  const DWORD Target = FNow + Milliseconds;
  PumpMessages();
  for (;;) {
    // Asked afresh on each round, so a timer that a handler starts or restarts also fires if it
    // falls due before Target. A timer due every 100 ms from now stops a 250 ms advance at 100 and
    // 200.
    const std::optional<DWORD> Due = NextTimerDue();
    // Due times are compared as offsets from now, so the clock may wrap.
    if (!Due || static_cast<DWORD>(*Due - FNow) > static_cast<DWORD>(Target - FNow)) break;
    // Set before pumping, so that handlers reading TickCount see the time their timer was due.
    FNow = *Due;
    PumpMessages();
  }
  FNow = Target;
  PumpMessages();
}

void THeadlessBackend::MouseMove(const TPoint& ScreenPoint) {
  InputMouseMove(ScreenPoint);
  PumpMessages();
}

void THeadlessBackend::MouseDown(const TPoint& ScreenPoint, TMouseButtonId Button) {
  InputMouseButton(Button, true, ScreenPoint);
  PumpMessages();
}

void THeadlessBackend::MouseUp(const TPoint& ScreenPoint, TMouseButtonId Button) {
  InputMouseButton(Button, false, ScreenPoint);
  PumpMessages();
}

void THeadlessBackend::Click(const TPoint& ScreenPoint, TMouseButtonId Button) {
  MouseMove(ScreenPoint);
  MouseDown(ScreenPoint, Button);
  MouseUp(ScreenPoint, Button);
}

void THeadlessBackend::Wheel(const TPoint& ScreenPoint, Integer Notches) {
  MouseMove(ScreenPoint);
  InputMouseWheel(Notches * WHEEL_DELTA, ScreenPoint);
  PumpMessages();
}

// The second press follows without a move and without advancing the clock, so both presses come at
// the same virtual time.
void THeadlessBackend::DoubleClick(const TPoint& ScreenPoint, TMouseButtonId Button) {
  Click(ScreenPoint, Button);
  MouseDown(ScreenPoint, Button);
  MouseUp(ScreenPoint, Button);
}

void THeadlessBackend::KeyDown(Word VirtualKey) {
  InputKey(VirtualKey, true);
  PumpMessages();
}

void THeadlessBackend::KeyUp(Word VirtualKey) {
  InputKey(VirtualKey, false);
  PumpMessages();
}

void THeadlessBackend::KeyPress(Word VirtualKey, char Char) {
  InputKey(VirtualKey, true);
  // Pass 0 for a key that types no character; only the key's press and release are then sent.
  if (Char != 0) InputChar(Char);
  InputKey(VirtualKey, false);
  PumpMessages();
}

// The copy is at least 1 by 1, even for an empty client area.
std::unique_ptr<TDibSection> THeadlessBackend::Snapshot(HWND TopLevel) const {
  const HBITMAP Surface = GetWindowSurface(TopLevel);
  if (Surface == nullptr) throw EInvalidOperation("The window has no surface to copy");
  TRect Client;
  GetClientRect(TopLevel, Client);
  BITMAPINFOHEADER Header{};
  Header.biSize = sizeof(BITMAPINFOHEADER);
  Header.biWidth = std::max<Integer>(Client.Right, 1);
  // A negative height makes the bitmap top-down, so row Y of the copy matches row Y of the
  // surface.
  Header.biHeight = -std::max<Integer>(Client.Bottom, 1);
  Header.biPlanes = 1;
  Header.biBitCount = 24;
  auto Copy = std::make_unique<TDibSection>(Header, std::vector<RGBQUAD>());
  const std::size_t RowBytes = static_cast<std::size_t>(Copy->Width()) * 3;
  for (Integer Y = 0; Y < Copy->Height(); ++Y)
    std::memcpy(Copy->ScanLine(Y), Surface->ScanLine(Y), RowBytes);
  return Copy;
}

void THeadlessBackend::WriteSnapshotPng(HWND TopLevel, TStream& Stream) const {
  EncodePng(*Snapshot(TopLevel), false, Stream);
}

void THeadlessBackend::SaveSnapshotPng(HWND TopLevel, const std::string& FileName) const {
  SavePngFile(*Snapshot(TopLevel), false, FileName);
}

// Gives clNone when there is no surface or the point lies outside it. The limits are the surface's
// own size, not the client area.
TColor THeadlessBackend::Pixel(HWND TopLevel, Integer X, Integer Y) const {
  const HBITMAP Surface = GetWindowSurface(TopLevel);
  if (Surface == nullptr || X < 0 || Y < 0 || X >= Surface->Width() || Y >= Surface->Height())
    return clNone;
  const Byte* P = Surface->ScanLine(Y) + static_cast<std::size_t>(X) * 3;
  // Pixels are stored blue, green, red: bytes 10 20 30 (hex) give the TColor $00102030.
  return RGB(P[2], P[1], P[0]);
}

void THeadlessBackend::Present(HWND, const TRegion& Dirty) {
  ++FPresentCount;
  const std::span<const TRect> Rects = Dirty.Rects();
  FLastPresented.assign(Rects.begin(), Rects.end());
}

bool THeadlessBackend::WaitForInput(DWORD) {
  // Input is injected by calls and time moves only by AdvanceClock: waiting cannot bring any.
  return false;
}

int THeadlessBackend::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  // A queued answer replaces this default without being checked against the buttons in Flags, and
  // the log keeps the answer actually given.
  int Answer = DefaultMessageBoxAnswer(Flags);
  if (!FBoxAnswers.empty()) {
    Answer = FBoxAnswers.front();
    FBoxAnswers.pop_front();
  }
  FBoxes.push_back({Text, Caption, Flags, Answer});
  return Answer;
}

bool THeadlessBackend::ExecuteDialog(TDialogRequest& Request) {
  // Recorded before the answer is filled in, so the log shows the request as the caller made it.
  FDialogs.push_back(Request);
  if (FDialogAnswers.empty()) return false;
  const TDialogAnswer Answer = FDialogAnswers.front();
  FDialogAnswers.pop_front();
  // A refusal still uses up its queue entry, but leaves the request untouched.
  if (!Answer.Accept) return false;
  Request.FileName = Answer.FileName;
  Request.Color = Answer.Color;
  return true;
}

} // namespace Platform
