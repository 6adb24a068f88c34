#pragma once
// Windows: rectangles in a tree. Every window has a procedure that receives its messages, a
// rectangle in its parent's client coordinates (a top-level window's in screen coordinates), a
// non-client inset that separates the client area from the window rectangle, and a place in
// its siblings' z-order. A top-level window owns a surface of its client size into which the
// whole tree below it paints; a message-only window has no surface and is never shown.

#include "Platform/Windows/Messages.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

using TWindowProcedure = std::function<void(TMessage& Message)>;

// Window styles the window manager looks at.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
// The window gets WM_LBUTTONDBLCLK (and the other buttons' double clicks) instead of a second
// button-down message.
constexpr DWORD CS_DBLCLKS = 0x0008;

struct TCreateWindowParams {
  std::string Caption;
  DWORD Style = 0;      // WS_CHILD for a child of Parent; WS_VISIBLE to show at once
  DWORD ClassStyle = 0; // CS_DBLCLKS
  TRect Bounds;         // the window rectangle, in Parent's client coordinates for a child
  TRect NonClient;      // widths of the frame on each side (Left, Top, Right, Bottom)
  HWND Parent = nullptr;
  bool MessageOnly = false; // a window that only receives messages (timers, posted messages)
  TWindowProcedure Procedure;
};

// The new window is placed at the top of its siblings' z-order. WM_CREATE is sent before the call
// returns. Returns 0 for a parent that is not a window.
HWND CreateWindowEx(const TCreateWindowParams& Params);
// Destroys the window and its children (children first get WM_DESTROY after their parent);
// releases capture and focus held by them and kills their timers.
BOOL DestroyWindow(HWND Window);
bool IsWindow(HWND Window);
// Replaces the procedure; returns false for a stale handle.
bool SetWindowProcedure(HWND Window, TWindowProcedure Procedure);

HWND GetParent(HWND Window);
// Moves a child under another parent (at the top of the new siblings); the rectangle keeps its
// coordinates, now in the new parent's client coordinates.
HWND SetParent(HWND Window, HWND NewParent);
// The top-level window at the root of Window's tree.
HWND GetAncestorRoot(HWND Window);
// The children, bottom of the z-order first.
std::vector<HWND> GetChildWindows(HWND Window);
// The top-level windows (not message-only), bottom of the z-order first.
std::vector<HWND> GetTopLevelWindows();

BOOL SetWindowTextA(HWND Window, const std::string& Text);
std::string GetWindowTextA(HWND Window);

DWORD GetWindowStyle(HWND Window);
// SW_HIDE / SW_SHOW through SetWindowPos, so WM_WINDOWPOSCHANGING sees it; returns whether the
// window was visible before.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNOACTIVATE = 4;
BOOL ShowWindow(HWND Window, int Command);
// The window's own visibility flag.
bool IsWindowVisibleFlag(HWND Window);
// The window and all its ancestors are visible.
BOOL IsWindowVisible(HWND Window);
BOOL EnableWindow(HWND Window, BOOL Enable);
BOOL IsWindowEnabled(HWND Window);

// The window rectangle in screen coordinates.
BOOL GetWindowRect(HWND Window, TRect& Rect);
// (0, 0, client width, client height).
BOOL GetClientRect(HWND Window, TRect& Rect);
BOOL ClientToScreen(HWND Window, TPoint& Point);
BOOL ScreenToClient(HWND Window, TPoint& Point);
// The non-client widths of the window (Left, Top, Right, Bottom).
TRect GetNonClientInset(HWND Window);
void SetNonClientInset(HWND Window, const TRect& Inset);

// Moves, sizes, restacks, shows or hides the window. WM_WINDOWPOSCHANGING is sent first with a
// WINDOWPOS record that its handler may edit; the window manager then carries out the record:
// - the area the window (and its children) leaves is invalidated, with erasing, in the windows
//   it uncovers, unless SWP_NOREDRAW;
// - the window's old pixels are copied to the new place and only the newly exposed part of it
//   is invalidated, unless SWP_NOCOPYBITS or a change of size, which invalidate the whole
//   window and its children; SWP_NOREDRAW invalidates nothing of it.
// WM_WINDOWPOSCHANGED follows with the record as carried out, then WM_MOVE and WM_SIZE.
BOOL SetWindowPos(HWND Window, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY,
                  UINT Flags);
BOOL MoveWindow(HWND Window, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint);

// The surface of a top-level window (its client size, 24 bits per pixel, top row first), or 0.
HBITMAP GetWindowSurface(HWND TopLevel);
// The client origin of Window in its top-level window's surface.
TPoint GetSurfaceOrigin(HWND Window);

} // namespace Platform
