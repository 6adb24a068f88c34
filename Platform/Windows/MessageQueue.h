#pragma once
// The message queue and the timers. Messages are taken in the platform's order: posted
// messages (input among them, in the order it arrived), then WM_QUIT, then WM_PAINT for the
// windows that need painting, then WM_TIMER for the timers that are due. Timers run on the
// backend's clock; a timer that is due fires once per retrieval and is then due again Interval
// milliseconds after the time it was due, so a clock advanced by hand fires each tick in turn.

#include "Platform/Windows/Messages.h"

#include <functional>
#include <optional>

namespace Platform {

struct MSG {
  HWND hwnd = nullptr;
  Cardinal message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  TPoint pt;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Calls the window's procedure at once and returns its result; 0 for a stale handle.
LRESULT SendMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Sends a prepared message; its Result is set.
void SendMessage(HWND Window, TMessage& Message);
// Queues the message; false for a window that is not one (0 is allowed: a thread message).
BOOL PostMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam);
void PostQuitMessage(int ExitCode);

// Takes the next message, if any, without waiting. WM_PAINT stays until the window is painted;
// PM_REMOVE of it only hands it out.
BOOL PeekMessage(MSG& Msg, HWND Window, Cardinal FilterMin, Cardinal FilterMax, UINT Remove);
// Waits (through the backend) until a message is there; false when it is WM_QUIT, or when the
// backend can deliver nothing any more (then Msg is WM_QUIT with exit code 0).
BOOL GetMessage(MSG& Msg, HWND Window, Cardinal FilterMin, Cardinal FilterMax);
// Delivers to the window's procedure; a window destroyed since the message was queued is
// skipped. WM_PAINT without a procedure that paints is validated.
LRESULT DispatchMessage(const MSG& Msg);
// Waits until a message can be taken (the backend's input or the next timer); false when the
// backend can deliver nothing any more.
BOOL WaitMessage();

// Starts or restarts timer Id of the window: WM_TIMER with WParam Id every Interval ms (at least
// 1). Returns Id, 0 for a stale window.
std::uintptr_t SetTimer(HWND Window, std::uintptr_t Id, UINT Interval);
BOOL KillTimer(HWND Window, std::uintptr_t Id);
// The time the next timer is due, on the backend's clock; nothing when no timer runs.
std::optional<DWORD> NextTimerDue();

// The backend's clock in milliseconds.
DWORD GetTickCount();
// The time of the message being dispatched (the clock when it was queued).
DWORD GetMessageTime();

// Takes and dispatches messages until none is left; the hook set by the application (its
// ProcessMessages, which also runs its idle work) replaces the plain loop, so backends and
// tests that pump see the same order as the application's loop.
void PumpMessages();
void SetMessagePump(std::function<void()> Pump);

} // namespace Platform
