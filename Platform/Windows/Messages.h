#pragma once
// Messages: a number, two parameters and a result, and the typed views that read the same
// parameters under their own names. A view copies what it reads and refers to the message's
// result, so a handler that sets Result answers the message itself; Original is the message it
// reads, for a handler that passes it on unchanged.

#include "Platform/Core/Geometry.h"
#include "Platform/Core/SysTypes.h"
#include "Platform/Gdi/GdiTypes.h"

#include <cstdint>

namespace Platform {

// Parameters are pointer-sized so that they can carry a handle, a record or an object.
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Window messages.
constexpr Cardinal WM_NULL = 0x0000;
constexpr Cardinal WM_CREATE = 0x0001;
constexpr Cardinal WM_DESTROY = 0x0002;
constexpr Cardinal WM_MOVE = 0x0003;
constexpr Cardinal WM_SIZE = 0x0005;
constexpr Cardinal WM_ACTIVATE = 0x0006;
constexpr Cardinal WM_SETFOCUS = 0x0007;
constexpr Cardinal WM_KILLFOCUS = 0x0008;
constexpr Cardinal WM_ENABLE = 0x000A;
constexpr Cardinal WM_SETTEXT = 0x000C;
constexpr Cardinal WM_GETTEXT = 0x000D;
constexpr Cardinal WM_PAINT = 0x000F;
constexpr Cardinal WM_CLOSE = 0x0010;
constexpr Cardinal WM_QUIT = 0x0012;
constexpr Cardinal WM_ERASEBKGND = 0x0014;
constexpr Cardinal WM_SHOWWINDOW = 0x0018;
constexpr Cardinal WM_CANCELMODE = 0x001F;
constexpr Cardinal WM_SETCURSOR = 0x0020;
constexpr Cardinal WM_WINDOWPOSCHANGING = 0x0046;
constexpr Cardinal WM_WINDOWPOSCHANGED = 0x0047;
// Bracket a move or resize that the user makes through the window system's frame.
constexpr Cardinal WM_ENTERSIZEMOVE = 0x0231;
constexpr Cardinal WM_EXITSIZEMOVE = 0x0232;
constexpr Cardinal WM_NCHITTEST = 0x0084;
constexpr Cardinal WM_KEYDOWN = 0x0100;
constexpr Cardinal WM_KEYUP = 0x0101;
constexpr Cardinal WM_CHAR = 0x0102;
constexpr Cardinal WM_TIMER = 0x0113;
constexpr Cardinal WM_MOUSEFIRST = 0x0200;
constexpr Cardinal WM_MOUSEMOVE = 0x0200;
constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
constexpr Cardinal WM_LBUTTONUP = 0x0202;
constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
constexpr Cardinal WM_RBUTTONUP = 0x0205;
constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
constexpr Cardinal WM_MBUTTONUP = 0x0208;
constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
constexpr Cardinal WM_MOUSELAST = 0x0209;
// The wheel: the high word of WParam is the turn (WHEEL_DELTA a notch, positive away from the
// user), LParam the mouse's screen point.
constexpr Cardinal WM_MOUSEWHEEL = 0x020A;
constexpr Integer WHEEL_DELTA = 120;
constexpr Cardinal WM_CAPTURECHANGED = 0x0215;
constexpr Cardinal WM_USER = 0x0400;

// The class library's component messages.
constexpr Cardinal CM_BASE = 0xB000;
constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr Cardinal CM_HITTEST = CM_BASE + 10;
constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 11;
constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr Cardinal CM_COLORCHANGED = CM_BASE + 13;
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr Cardinal CM_ENTER = CM_BASE + 26;
constexpr Cardinal CM_EXIT = CM_BASE + 27;
constexpr Cardinal CM_RELEASE = CM_BASE + 33;
constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr Cardinal CM_INVALIDATE = CM_BASE + 52;
constexpr Cardinal CM_CONTROLCHANGE = CM_BASE + 54;

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTBORDER = 18;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t(1));

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  Integer x = 0;
  Integer y = 0;
  Integer cx = 0;
  Integer cy = 0;
  UINT flags = 0;
};

// Mouse key state in the WParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Message boxes: buttons, icons and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Packing of two signed 16-bit coordinates into one parameter, as mouse and hit-test messages
// carry them.
constexpr LPARAM MakeLParam(Integer Lo, Integer Hi) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>((static_cast<std::uint32_t>(Hi) << 16) |
                                                        (static_cast<std::uint32_t>(Lo) & 0xFFFF)));
}
constexpr SmallInt LoSmall(LPARAM L) {
  return static_cast<SmallInt>(L & 0xFFFF);
}
constexpr SmallInt HiSmall(LPARAM L) {
  return static_cast<SmallInt>((L >> 16) & 0xFFFF);
}
constexpr LPARAM PointToLParam(const TPoint& P) {
  return MakeLParam(P.X, P.Y);
}
constexpr TPoint LParamToPoint(LPARAM L) {
  return {LoSmall(L), HiSmall(L)};
}

struct TSmallPoint {
  SmallInt X = 0;
  SmallInt Y = 0;
};
inline TPoint SmallPointToPoint(const TSmallPoint& P) {
  return {P.X, P.Y};
}

// Typed views.
struct TWMNCHitTest {
  explicit TWMNCHitTest(TMessage& M)
      : Msg(M.Msg), XPos(LoSmall(M.LParam)), YPos(HiSmall(M.LParam)), Result(M.Result),
        Original(M) {}
  Cardinal Msg;
  SmallInt XPos; // screen coordinates
  SmallInt YPos;
  LRESULT& Result;
  TMessage& Original;
};

struct TWMEraseBkgnd {
  explicit TWMEraseBkgnd(TMessage& M)
      : Msg(M.Msg), DC(reinterpret_cast<HDC>(M.WParam)), Result(M.Result), Original(M) {}
  Cardinal Msg;
  HDC DC;
  LRESULT& Result;
  TMessage& Original;
};

// WM_PAINT: DC is 0 when the window paints its update region (BeginPaint), or a DC that another
// window hands in to have this one painted into it (PaintTo).
struct TWMPaint {
  explicit TWMPaint(TMessage& M)
      : Msg(M.Msg), DC(reinterpret_cast<HDC>(M.WParam)), Result(M.Result), Original(M) {}
  Cardinal Msg;
  HDC DC;
  LRESULT& Result;
  TMessage& Original;
};

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED: the handler may edit the record of a changing
// position, and the window manager carries out what the record says afterwards.
struct TWMWindowPosMsg {
  explicit TWMWindowPosMsg(TMessage& M)
      : Msg(M.Msg), WindowPos(reinterpret_cast<WINDOWPOS*>(M.LParam)), Result(M.Result),
        Original(M) {}
  Cardinal Msg;
  WINDOWPOS* WindowPos;
  LRESULT& Result;
  TMessage& Original;
};
using TWMWindowPosChanging = TWMWindowPosMsg;
using TWMWindowPosChanged = TWMWindowPosMsg;

// Mouse messages: client coordinates of the window that receives them.
struct TWMMouse {
  explicit TWMMouse(TMessage& M)
      : Msg(M.Msg), Keys(M.WParam), XPos(LoSmall(M.LParam)), YPos(HiSmall(M.LParam)),
        Result(M.Result), Original(M) {}
  Cardinal Msg;
  WPARAM Keys;
  SmallInt XPos;
  SmallInt YPos;
  LRESULT& Result;
  TMessage& Original;
  TSmallPoint Pos() const { return {XPos, YPos}; }
};

struct TWMTimer {
  explicit TWMTimer(TMessage& M) : Msg(M.Msg), TimerID(M.WParam), Result(M.Result), Original(M) {}
  Cardinal Msg;
  WPARAM TimerID;
  LRESULT& Result;
  TMessage& Original;
};

struct TWMKey {
  explicit TWMKey(TMessage& M)
      : Msg(M.Msg), CharCode(static_cast<Word>(M.WParam)), KeyData(M.LParam), Result(M.Result),
        Original(M) {}
  Cardinal Msg;
  Word CharCode;
  LPARAM KeyData;
  LRESULT& Result;
  TMessage& Original;
};

struct TWMSize {
  explicit TWMSize(TMessage& M)
      : Msg(M.Msg), Width(static_cast<Word>(M.LParam & 0xFFFF)),
        Height(static_cast<Word>((M.LParam >> 16) & 0xFFFF)), Result(M.Result), Original(M) {}
  Cardinal Msg;
  Word Width;
  Word Height;
  LRESULT& Result;
  TMessage& Original;
};

} // namespace Platform
