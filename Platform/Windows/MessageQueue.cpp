/*
 * Picks the next message from four sources: the posted list, a quit flag, windows that need
 * painting and due timers. Only posted messages are stored; the others are made when PeekMessage
 * reaches them. GetMessage repeats PeekMessage and waits in the backend between tries, and
 * DispatchMessage hands the result to the window's procedure or to painting. Removing a posted
 * message also tells the input code, which keeps the key state in step. ForgetWindowInQueue clears
 * a window's timers and messages together.
 */
#include "Platform/Windows/MessageQueue.h"

#include "Platform/Windows/Backend.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/WindowData.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

namespace Platform {

using namespace WindowManager;

namespace {

struct TTimerEntry {
  HWND Window;
  std::uintptr_t Id;
  UINT Interval;
  DWORD Due;
};

struct TQueueState {
  std::deque<MSG> Posted;
  bool QuitPosted = false;
  int QuitCode = 0;
  std::vector<TTimerEntry> Timers; // in the order they were started
  DWORD MessageTime = 0;
  std::function<void()> Pump;
};

TQueueState& Queue() {
  static TQueueState State;
  return State;
}

bool Matches(const MSG& M, HWND Window, Cardinal FilterMin, Cardinal FilterMax) {
  if (Window != nullptr && M.hwnd != Window) return false;
  if (FilterMin == 0 && FilterMax == 0) return true;
  return M.message >= FilterMin && M.message <= FilterMax;
}

// Clock values wrap; a due time counts as reached when it lies at most half the range behind.
bool Reached(DWORD Due, DWORD Now) {
  // The signed difference decides: Due 0xFFFFFFF0 and Now 0x00000010 are 32 apart, so the time is
  // reached although Now is the smaller number.
  return static_cast<Integer>(Now - Due) >= 0;
}

TTimerEntry* DueTimer(HWND Window) {
  const DWORD Now = GetTickCount();
  TTimerEntry* Best = nullptr;
  for (TTimerEntry& T : Queue().Timers) {
    if (Window != nullptr && T.Window != Window) continue;
    if (!Reached(T.Due, Now)) continue;
    // Strictly earlier wins, so of two timers due at the same time the one that comes first in the
    // list is served.
    if (Best == nullptr || static_cast<Integer>(T.Due - Best->Due) < 0) Best = &T;
  }
  return Best;
}

MSG Make(HWND Window, Cardinal Message, WPARAM W, LPARAM L) {
  MSG M;
  M.hwnd = Window;
  M.message = Message;
  M.wParam = W;
  M.lParam = L;
  M.time = GetTickCount();
  GetCursorPos(M.pt);
  return M;
}

} // namespace

void WindowManager::ForgetWindowInQueue(HWND Window) {
  auto& T = Queue().Timers;
  T.erase(std::remove_if(T.begin(), T.end(),
                         [Window](const TTimerEntry& E) { return E.Window == Window; }),
          T.end());
  auto& P = Queue().Posted;
  P.erase(std::remove_if(P.begin(), P.end(), [Window](const MSG& M) { return M.hwnd == Window; }),
          P.end());
  // The messages just erased will never be taken, so their pending keys are settled here.
  KeyMessagesDropped(Window);
}

LRESULT SendMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TMessage M{Msg, WParam, LParam, 0};
  SendMessage(Window, M);
  return M.Result;
}

void SendMessage(HWND Window, TMessage& Message) {
  if (Get(Window) == nullptr || !Window->Procedure) return;
  // The procedure may destroy the window (and with it the stored procedure) while it runs.
  const TWindowProcedure Procedure = Window->Procedure;
  Procedure(Message);
}

BOOL PostMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  if (Window != nullptr && !IsWindow(Window)) return FALSE_;
  Queue().Posted.push_back(Make(Window, Msg, WParam, LParam));
  return TRUE_;
}

void PostQuitMessage(int ExitCode) {
  // Only a flag is set, so several calls before it is taken yield one WM_QUIT with the latest
  // code.
  Queue().QuitPosted = true;
  Queue().QuitCode = ExitCode;
}

BOOL PeekMessage(MSG& Msg, HWND Window, Cardinal FilterMin, Cardinal FilterMax, UINT Remove) {
  TQueueState& Q = Queue();
  for (auto It = Q.Posted.begin(); It != Q.Posted.end(); ++It) {
    if (!Matches(*It, Window, FilterMin, FilterMax)) continue;
    Msg = *It;
    if (Remove & PM_REMOVE) {
      Q.Posted.erase(It);
      // Uses the copy in Msg, as the erase invalidated the iterator. A mere peek leaves the key
      // state alone.
      KeyMessageTaken(Msg.hwnd, Msg.message, Msg.wParam);
    }
    return TRUE_;
  }
  // The message range is not consulted, so a filtered loop still sees the quit; a call limited to
  // one window does not.
  if (Q.QuitPosted && Window == nullptr) {
    Msg = Make(nullptr, WM_QUIT, Q.QuitCode, 0);
    if (Remove & PM_REMOVE) Q.QuitPosted = false;
    return TRUE_;
  }
  if (Matches(Make(nullptr, WM_PAINT, 0, 0), nullptr, FilterMin, FilterMax)) {
    // Nothing is removed here, even with PM_REMOVE: while this returns a window to paint, the
    // timers below are not reached.
    HWND Paint = NextWindowToPaint();
    if (Paint != nullptr && (Window == nullptr || Window == Paint)) {
      Msg = Make(Paint, WM_PAINT, 0, 0);
      return TRUE_;
    }
    PresentAll();
  }
  if (Matches(Make(nullptr, WM_TIMER, 0, 0), nullptr, FilterMin, FilterMax)) {
    if (TTimerEntry* T = DueTimer(Window)) {
      Msg = Make(T->Window, WM_TIMER, static_cast<WPARAM>(T->Id), 0);
      if (Remove & PM_REMOVE) {
        // With Interval 100 and Due 1000, a call at 1150 sets Due to 1100, which can fire again on
        // the next call; a call at 1250 finds 1200 reached as well and sets Due to 1350.
        T->Due += T->Interval;
        // After a long stall the timer fires once and starts over, as the platform coalesces.
        if (Reached(T->Due + T->Interval, GetTickCount())) T->Due = GetTickCount() + T->Interval;
      }
      return TRUE_;
    }
  }
  return FALSE_;
}

namespace {

// Waits for input or the next timer; false when nothing can ever arrive.
bool WaitForSomething() {
  DWORD Timeout = std::numeric_limits<DWORD>::max();
  if (std::optional<DWORD> Due = NextTimerDue()) {
    const DWORD Now = GetTickCount();
    // With Due 5100 at clock 5000 the wait is 100 ms. An overdue timer gives 0, because the
    // unsigned difference would wrap to a huge wait.
    Timeout = Reached(*Due, Now) ? 0 : *Due - Now;
  }
  return Backend().WaitForInput(Timeout);
}

} // namespace

BOOL GetMessage(MSG& Msg, HWND Window, Cardinal FilterMin, Cardinal FilterMax) {
  for (;;) {
    if (PeekMessage(Msg, Window, FilterMin, FilterMax, PM_REMOVE))
      return Msg.message == WM_QUIT ? FALSE_ : TRUE_;
    if (!WaitForSomething()) {
      // Nothing will ever come: the timers' next tick may still be due, so look once more.
      if (PeekMessage(Msg, Window, FilterMin, FilterMax, PM_REMOVE))
        return Msg.message == WM_QUIT ? FALSE_ : TRUE_;
      Msg = Make(nullptr, WM_QUIT, 0, 0);
      return FALSE_;
    }
  }
}

LRESULT DispatchMessage(const MSG& Msg) {
  if (Msg.hwnd == nullptr || !IsWindow(Msg.hwnd)) return 0;
  // Restored afterwards, because the procedure may dispatch further messages while it runs.
  const DWORD Saved = Queue().MessageTime;
  Queue().MessageTime = Msg.time;
  LRESULT Result = 0;
  if (Msg.message == WM_PAINT) {
    PaintWindowNow(Msg.hwnd);
  } else {
    Result = SendMessage(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
  }
  Queue().MessageTime = Saved;
  return Result;
}

BOOL WaitMessage() {
  return WaitForSomething() ? TRUE_ : FALSE_;
}

std::uintptr_t SetTimer(HWND Window, std::uintptr_t Id, UINT Interval) {
  if (!IsWindow(Window)) return 0;
  // At least 1, so that each tick moves Due forward.
  Interval = std::max<UINT>(Interval, 1);
  const DWORD Due = GetTickCount() + Interval;
  for (TTimerEntry& T : Queue().Timers) {
    if (T.Window == Window && T.Id == Id) {
      // A restart keeps the entry's place, and with it its turn among timers due together.
      T.Interval = Interval;
      T.Due = Due;
      return Id;
    }
  }
  Queue().Timers.push_back({Window, Id, Interval, Due});
  return Id;
}

BOOL KillTimer(HWND Window, std::uintptr_t Id) {
  auto& T = Queue().Timers;
  auto It = std::find_if(T.begin(), T.end(),
                         [&](const TTimerEntry& E) { return E.Window == Window && E.Id == Id; });
  if (It == T.end()) return FALSE_;
  T.erase(It);
  return TRUE_;
}

// The signed difference finds the earliest time across a clock wrap; an overdue timer counts too,
// with a time already past.
std::optional<DWORD> NextTimerDue() {
  std::optional<DWORD> Next;
  for (const TTimerEntry& T : Queue().Timers)
    if (!Next || static_cast<Integer>(T.Due - *Next) < 0) Next = T.Due;
  return Next;
}

DWORD GetTickCount() {
  return Backend().TickCount();
}

DWORD GetMessageTime() {
  return Queue().MessageTime;
}

void PumpMessages() {
  if (Queue().Pump) {
    Queue().Pump();
    return;
  }
  MSG M;
  while (PeekMessage(M, nullptr, 0, 0, PM_REMOVE)) {
    if (M.message == WM_QUIT) {
      // Posted again, so that an outer message loop also gets WM_QUIT and can end.
      PostQuitMessage(static_cast<int>(M.wParam));
      return;
    }
    DispatchMessage(M);
  }
}

void SetMessagePump(std::function<void()> Pump) {
  // An empty function brings back the plain loop.
  Queue().Pump = std::move(Pump);
}

} // namespace Platform
