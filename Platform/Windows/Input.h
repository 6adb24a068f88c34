#pragma once
// Mouse and keyboard input. Backends report what the user (or a test) does; the window manager
// turns it into messages for the window concerned:
// - the window under the mouse is found from the topmost window down: a window whose
//   WM_NCHITTEST answers HTTRANSPARENT passes the point on to the windows below it (its lower
//   siblings, then its parent);
// - while a window holds the capture, every mouse message goes to it, wherever the mouse is;
// - a second press of the same button on a window with CS_DBLCLKS, within the double-click time
//   and a few pixels of the first, arrives as WM_xBUTTONDBLCLK;
// - mouse messages are posted in the order the input arrived, with client coordinates.
// Key messages go to the window that has the focus.

#include "Platform/Windows/Messages.h"

namespace Platform {

enum class TMouseButtonId { Left, Right, Middle };

// The topmost window under the screen point that does not answer HTTRANSPARENT, or 0;
// HitResult receives its answer.
HWND WindowFromPoint(const TPoint& ScreenPoint, LRESULT* HitResult = nullptr);

HWND SetCapture(HWND Window); // returns the previous capture window
BOOL ReleaseCapture();
HWND GetCapture();

HWND SetFocus(HWND Window); // returns the window that had the focus
HWND GetFocus();

BOOL GetCursorPos(TPoint& Point);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT Milliseconds);
// Which mouse buttons and modifier keys are down, as MK_ flags.
WPARAM GetMouseKeys();

// What backends call.
void InputMouseMove(const TPoint& ScreenPoint);
void InputMouseButton(TMouseButtonId Button, bool Down, const TPoint& ScreenPoint);
// A turn of the wheel (WHEEL_DELTA a notch, positive away from the user): WM_MOUSEWHEEL to the
// window under the mouse, passed on to its parent while a window leaves it unhandled (0).
void InputMouseWheel(Integer Delta, const TPoint& ScreenPoint);
// Virtual key codes of the keys the controls react to.
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12; // Alt
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21; // Page Up
constexpr Word VK_NEXT = 0x22;  // Page Down
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_DELETE = 0x2E;

void InputKey(Word VirtualKey, bool Down);
// Whether a key is held down (the modifier keys, as the backends report them), as of the key
// messages taken from the queue so far.
bool KeyIsDown(Word VirtualKey);
// The queue took a key message (or dropped it with its window): the state of the keys that
// KeyIsDown tells follows the key messages as the program takes them, as the platform's does,
// so a key pressed and released before the program got to a message still counts as down while
// that message is handled (Ctrl+Z typed while the program was busy is still Ctrl+Z).
void KeyMessageTaken(HWND Window, Cardinal Msg, WPARAM Key);
void KeyMessagesDropped(HWND Window);
void InputChar(char Char);

// Cursors: handles of shapes the backend knows by id.
struct TCursorShape {
  int Id;
};
using HCURSOR = const TCursorShape*;
// Standard shapes, by the platform's ids.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;
constexpr int IDC_HELP = 32651;
// The shared handle of a standard shape (the same handle for every call with the same id).
HCURSOR LoadCursor(int Id);
// Shows Cursor (0 hides it); returns the previous one.
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();

} // namespace Platform
