/*
 * Turns raw mouse and key reports into window messages, around one shared record of cursor,
 * buttons, capture, focus and last click. Move and button reports update the record first, then
 * find a target by capture or hit test and post to it; wheel turns and hit tests are sent at once.
 * A posted key changes the key state only when the queue reports it through KeyMessageTaken or
 * KeyMessagesDropped. Sent messages run procedures that may destroy windows, so handles are
 * checked again afterwards.
 */
#include "Platform/Windows/Input.h"

#include "Platform/Windows/Backend.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/WindowData.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace Platform {

using namespace WindowManager;

namespace {

// How far (each way) a second click may land from the first and still count as a double click.
constexpr Integer DoubleClickSlop = 2;

// The last press that can still become a double click; the default null Window matches no target,
// so a reset record cannot pair with a press.
struct TClick {
  HWND Window = nullptr;
  TMouseButtonId Button = TMouseButtonId::Left;
  DWORD Time = 0;
  TPoint Pos;
};

struct TInputState {
  TPoint CursorPos;
  WPARAM Keys = 0;
  HWND Capture = nullptr;
  HWND Focus = nullptr;
  UINT DoubleClickTime = 500;
  TClick LastClick;
  HCURSOR Cursor = nullptr;
  std::set<Word> KeysDown;
  // Key input whose message is still in the queue, oldest first.
  struct TPendingKey {
    HWND Window;
    Word Key;
    bool Down;
  };
  std::deque<TPendingKey> PendingKeys;
};

TInputState& Input() {
  // Never destroyed: the windows of static objects (a timer's) go at exit after it would be.
  static TInputState* State = new TInputState;
  return *State;
}

// The deepest window of W's tree under P that does not answer HTTRANSPARENT.
HWND HitTestTree(HWND W, const TPoint& P, LRESULT& Hit) {
  if (!(W->Style & WS_VISIBLE)) return nullptr;
  TRect R;
  GetWindowRect(W, R);
  if (!PtInRect(R, P)) return nullptr;
  // A copy, because WM_NCHITTEST handlers run during the walk and may change the child list; later
  // children are tried first, as they lie on top.
  const std::vector<HWND> Children = W->Children;
  for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
    if (!IsWindow(*It)) continue;
    if (HWND Found = HitTestTree(*It, P, Hit)) return Found;
  }
  if (!IsWindow(W)) return nullptr;
  const LRESULT Answer = SendMessage(W, WM_NCHITTEST, 0, PointToLParam(P));
  // A null return sends the caller on to the next lower sibling, and finally to asking the parent
  // itself.
  if (!IsWindow(W) || Answer == HTTRANSPARENT) return nullptr;
  Hit = Answer;
  return W;
}

WPARAM ButtonFlag(TMouseButtonId B) {
  switch (B) {
  case TMouseButtonId::Left:
    return MK_LBUTTON;
  case TMouseButtonId::Right:
    return MK_RBUTTON;
  case TMouseButtonId::Middle:
    return MK_MBUTTON;
  }
  return 0;
}

Cardinal ButtonMessage(TMouseButtonId B, bool Down, bool Double) {
  const Cardinal Base = B == TMouseButtonId::Left    ? WM_LBUTTONDOWN
                        : B == TMouseButtonId::Right ? WM_RBUTTONDOWN
                                                     : WM_MBUTTONDOWN;
  // Relies on the numbering down, up, double click: the left button gives 0x0201, 0x0202 and
  // 0x0203.
  return !Down ? Base + 1 : Double ? Base + 2 : Base;
}

// The window that gets a mouse message at P: the capture window, or the window hit if the
// point is in its client area and it takes input.
HWND MouseTarget(const TPoint& P) {
  if (IsWindow(Input().Capture)) return Input().Capture;
  LRESULT Hit = HTNOWHERE;
  HWND W = WindowFromPoint(P, &Hit);
  if (W == nullptr) return nullptr;
  SendMessage(W, WM_SETCURSOR, reinterpret_cast<WPARAM>(W),
              MakeLParam(static_cast<Integer>(Hit), WM_MOUSEMOVE));
  // The WM_SETCURSOR handler may have destroyed W. A disabled window swallows the input: the
  // search does not go on to what lies beneath.
  if (!IsWindow(W) || Hit != HTCLIENT || !IsWindowEnabled(W)) return nullptr;
  return W;
}

void PostMouse(HWND W, Cardinal Msg, const TPoint& P) {
  TPoint C = P;
  ScreenToClient(W, C);
  PostMessage(W, Msg, Input().Keys, PointToLParam(C));
}

} // namespace

void WindowManager::ForgetWindowInInput(HWND Window) {
  TInputState& S = Input();
  if (S.Capture == Window) S.Capture = nullptr;
  if (S.Focus == Window) S.Focus = nullptr;
  if (S.LastClick.Window == Window) S.LastClick = TClick();
}

HWND WindowFromPoint(const TPoint& ScreenPoint, LRESULT* HitResult) {
  const std::vector<HWND> Roots = TopLevels();
  for (auto It = Roots.rbegin(); It != Roots.rend(); ++It) {
    if (!IsWindow(*It)) continue;
    LRESULT Hit = HTNOWHERE;
    if (HWND W = HitTestTree(*It, ScreenPoint, Hit)) {
      if (HitResult != nullptr) *HitResult = Hit;
      return W;
    }
  }
  if (HitResult != nullptr) *HitResult = HTNOWHERE;
  return nullptr;
}

HWND SetCapture(HWND Window) {
  HWND Old = Input().Capture;
  // Stored before the old holder is told, so a WM_CAPTURECHANGED handler that calls GetCapture
  // already sees the new one.
  Input().Capture = IsWindow(Window) ? Window : nullptr;
  if (Old != nullptr && Old != Window && IsWindow(Old))
    SendMessage(Old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Window));
  return Old;
}

BOOL ReleaseCapture() {
  HWND Old = Input().Capture;
  Input().Capture = nullptr;
  if (Old != nullptr && IsWindow(Old)) SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return TRUE_;
}

HWND GetCapture() {
  return IsWindow(Input().Capture) ? Input().Capture : nullptr;
}

HWND SetFocus(HWND Window) {
  HWND Old = Input().Focus;
  if (Window != nullptr && !IsWindow(Window)) return nullptr;
  if (Old == Window) return Old;
  Input().Focus = Window;
  if (Old != nullptr && IsWindow(Old))
    SendMessage(Old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Window), 0);
  // A WM_KILLFOCUS handler may destroy Window or move the focus elsewhere; then WM_SETFOCUS is
  // left out, since Window no longer holds it.
  if (Window != nullptr && IsWindow(Window) && Input().Focus == Window)
    SendMessage(Window, WM_SETFOCUS, reinterpret_cast<WPARAM>(Old), 0);
  return Old;
}

HWND GetFocus() {
  return IsWindow(Input().Focus) ? Input().Focus : nullptr;
}

BOOL GetCursorPos(TPoint& Point) {
  Point = Input().CursorPos;
  return TRUE_;
}

UINT GetDoubleClickTime() {
  return Input().DoubleClickTime;
}
void SetDoubleClickTime(UINT Milliseconds) {
  Input().DoubleClickTime = Milliseconds ? Milliseconds : 500;
}

WPARAM GetMouseKeys() {
  return Input().Keys;
}

void InputMouseMove(const TPoint& ScreenPoint) {
  Input().CursorPos = ScreenPoint;
  if (HWND W = MouseTarget(ScreenPoint)) PostMouse(W, WM_MOUSEMOVE, ScreenPoint);
}

void InputMouseButton(TMouseButtonId Button, bool Down, const TPoint& ScreenPoint) {
  TInputState& S = Input();
  S.CursorPos = ScreenPoint;
  // Changed before the post, so a press carries its own button flag and a release does not; it
  // happens even without a target.
  if (Down)
    S.Keys |= ButtonFlag(Button);
  else
    S.Keys &= ~ButtonFlag(Button);
  HWND W = MouseTarget(ScreenPoint);
  if (W == nullptr) return;
  bool Double = false;
  if (Down) {
    const TClick& Last = S.LastClick;
    const DWORD Now = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a clock wrap. With 500 ms allowed,
    // presses at (100, 100) at time 1000 and (102, 99) at 1400 make a double click; at (103, 99)
    // the second would not.
    Double = (W->ClassStyle & CS_DBLCLKS) && Last.Window == W && Last.Button == Button &&
             Now - Last.Time <= S.DoubleClickTime &&
             std::abs(ScreenPoint.X - Last.Pos.X) <= DoubleClickSlop &&
             std::abs(ScreenPoint.Y - Last.Pos.Y) <= DoubleClickSlop;
    // A double click ends the sequence: a third press starts a new one.
    S.LastClick = Double ? TClick() : TClick{W, Button, Now, ScreenPoint};
  }
  PostMouse(W, ButtonMessage(Button, Down, Double), ScreenPoint);
}

namespace {

void ApplyKey(Word VirtualKey, bool Down) {
  if (Down)
    Input().KeysDown.insert(VirtualKey);
  else
    Input().KeysDown.erase(VirtualKey);
}

} // namespace

void InputKey(Word VirtualKey, bool Down) {
  // Shift and Ctrl travel with mouse messages as MK_ flags, as on the platform, as they are
  // when the mouse message is made.
  const WPARAM Flag = VirtualKey == VK_SHIFT ? MK_SHIFT : VirtualKey == VK_CONTROL ? MK_CONTROL : 0;
  if (Down)
    Input().Keys |= Flag;
  else
    Input().Keys &= ~Flag;
  HWND W = GetFocus();
  // With no message to wait for, the key state changes at once; otherwise the entry stays pending
  // until the queue reports it.
  if (W == nullptr || !PostMessage(W, Down ? WM_KEYDOWN : WM_KEYUP, VirtualKey, 1))
    return ApplyKey(VirtualKey, Down);
  Input().PendingKeys.push_back({W, VirtualKey, Down});
}

void KeyMessageTaken(HWND Window, Cardinal Msg, WPARAM Key) {
  if (Msg != WM_KEYDOWN && Msg != WM_KEYUP) return;
  auto& P = Input().PendingKeys;
  // The oldest match is taken, so repeated presses of one key are settled in the order they were
  // typed.
  const auto It = std::find_if(P.begin(), P.end(), [&](const TInputState::TPendingKey& K) {
    return K.Window == Window && K.Key == Key && K.Down == (Msg == WM_KEYDOWN);
  });
  if (It == P.end()) return; // posted by the program, not typed
  ApplyKey(It->Key, It->Down);
  P.erase(It);
}

void KeyMessagesDropped(HWND Window) {
  auto& P = Input().PendingKeys;
  // Applied in order before the entries go, so a dropped Ctrl release still takes effect and the
  // key does not stay down.
  for (const auto& K : P)
    if (K.Window == Window) ApplyKey(K.Key, K.Down);
  P.erase(
      std::remove_if(P.begin(), P.end(),
                     [Window](const TInputState::TPendingKey& K) { return K.Window == Window; }),
      P.end());
}

void InputMouseWheel(Integer Delta, const TPoint& ScreenPoint) {
  // Narrowing to 16 bits first keeps the sign out of the upper bits: -120 becomes 0xFF88, and Turn
  // 0xFF880000.
  const WPARAM Turn = static_cast<WPARAM>(static_cast<Word>(static_cast<SmallInt>(Delta))) << 16;
  for (HWND W = WindowFromPoint(ScreenPoint); W != nullptr; W = GetParent(W)) {
    TMessage M{WM_MOUSEWHEEL, Turn, PointToLParam(ScreenPoint), 0};
    SendMessage(W, M);
    if (M.Result != 0 || !IsWindow(W)) return;
  }
}

bool KeyIsDown(Word VirtualKey) {
  return Input().KeysDown.count(VirtualKey) != 0;
}

void InputChar(char Char) {
  // Goes through Byte so that a char above 0x7F does not turn negative in WParam: 0xE9 arrives as
  // 233.
  if (HWND W = GetFocus()) PostMessage(W, WM_CHAR, static_cast<Byte>(Char), 1);
}

HCURSOR LoadCursor(int Id) {
  static std::map<int, std::unique_ptr<TCursorShape>> Shapes;
  // The map keeps each shape at a fixed address, so SetCursor can tell a change by comparing
  // handles.
  auto& Slot = Shapes[Id];
  if (!Slot) Slot = std::make_unique<TCursorShape>(TCursorShape{Id});
  return Slot.get();
}

HCURSOR SetCursor(HCURSOR Cursor) {
  HCURSOR Old = Input().Cursor;
  Input().Cursor = Cursor;
  if (Old != Cursor) Backend().CursorChanged(Cursor);
  return Old;
}

HCURSOR GetCursor() {
  return Input().Cursor;
}

} // namespace Platform
