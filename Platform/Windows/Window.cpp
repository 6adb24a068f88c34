/*
 * Keeps the window trees, their geometry and the lifetime of windows. A handle is a plain pointer
 * that counts as live while it is in LiveWindows; the public functions check it through Get, while
 * most WindowManager helpers expect a live handle. Positions are added up through the parents into
 * the coordinates of the root's surface, where visibility is worked out and painting takes place.
 * A change to a tree updates the sibling list and the parent's Places together, then calls
 * TreeChanged so that the paint order is taken anew, and only then invalidates windows in their
 * new position.
 */
#include "Platform/Windows/Window.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"
#include "Platform/Windows/WindowData.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace Platform {

namespace {

std::unordered_set<HWND>& LiveWindows() {
  static std::unordered_set<HWND> Set;
  return Set;
}

// Each side is at least 1, so an empty client area still has a bitmap: 0 x 40 becomes 1 x 40. The
// negative height puts the top row first. Throws instead of returning null; the caller owns the
// bitmap.
HBITMAP CreateSurface(Integer Width, Integer Height) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = std::max<Integer>(Width, 1);
  Info.bmiHeader.biHeight = -std::max<Integer>(Height, 1);
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 24;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  const TPixelMemoryHolder Holder(Format("the form's client area of %d x %d",
                                         Info.bmiHeader.biWidth, -Info.bmiHeader.biHeight));
  HBITMAP Surface = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (Surface == nullptr)
    throw EOutOfMemory(Format("Out of memory for the form's client area of %d x %d",
                              Info.bmiHeader.biWidth, -Info.bmiHeader.biHeight));
  return Surface;
}

// Copies the overlapping top-left part of the old surface into the new one.
void CopySurface(HBITMAP From, HBITMAP To) {
  const Integer W = std::min(From->Width(), To->Width());
  const Integer H = std::min(From->Height(), To->Height());
  // Copied row by row because surfaces of different widths have rows of different length. At 24
  // bits a pixel takes 3 bytes, so 80 common pixels are 240 bytes.
  for (Integer Y = 0; Y < H; ++Y)
    std::memcpy(To->ScanLine(Y), From->ScanLine(Y), static_cast<std::size_t>(W) * 3);
}

// The list that holds W, or null for a message-only window, which is in none. The end of the list
// is the top of the z-order.
std::vector<HWND>* Siblings(TWindowHandle& W) {
  if (W.MessageOnly) return nullptr;
  return W.Parent ? &W.Parent->Children : &WindowManager::TopLevels();
}

// Puts H on top of its siblings.
void AddToSiblings(HWND H) {
  std::vector<HWND>* List = Siblings(*H);
  if (List == nullptr) return;
  List->push_back(H);
  // Places has to follow Children, since VisibleSurfaceRegion looks up covering windows there.
  // Top-level windows have no such index.
  if (H->Parent != nullptr) H->Parent->Places.Add(H, H->Bounds);
}

// Finds the list through H->Parent, so it must run before Parent is changed.
void RemoveFromSiblings(HWND H) {
  std::vector<HWND>* List = Siblings(*H);
  if (List == nullptr) return;
  List->erase(std::remove(List->begin(), List->end(), H), List->end());
  if (H->Parent != nullptr) H->Parent->Places.Remove(H);
}

} // namespace

namespace WindowManager {

// The lookup compares the pointer without following it, so a stale handle may be asked about. A
// window under destruction is still returned, unlike with IsWindow.
TWindowHandle* Get(HWND H) {
  if (H == nullptr || !LiveWindows().contains(H)) return nullptr;
  return H;
}

std::vector<HWND>& TopLevels() {
  static std::vector<HWND> List;
  return List;
}

// A frame wider than the window gives 0, not a negative size: 100 wide with 60 on each side is
// -20, taken as 0.
TRect ClientSize(const TWindowHandle& W) {
  const Integer Width = W.Bounds.Width() - W.NonClient.Left - W.NonClient.Right;
  const Integer Height = W.Bounds.Height() - W.NonClient.Top - W.NonClient.Bottom;
  return {0, 0, std::max<Integer>(Width, 0), std::max<Integer>(Height, 0)};
}

HWND Root(HWND Window) {
  while (Window != nullptr && Window->Parent != nullptr)
    Window = Window->Parent;
  return Window;
}

// The root's own Bounds are left out, as its client area starts at (0, 0) of the surface. A child
// at Left 10 with a left frame of 2, in a frameless parent at Left 30 below the root, gives X = 10
// + 2 + 30 = 42.
TPoint SurfaceOrigin(HWND Window) {
  TPoint Origin;
  for (HWND W = Window; W->Parent != nullptr; W = W->Parent) {
    Origin.X += W->Bounds.Left + W->NonClient.Left;
    Origin.Y += W->Bounds.Top + W->NonClient.Top;
  }
  return Origin;
}

TRect WindowRectInSurface(HWND Window) {
  // The root's frame lies outside its surface, so a left frame of 4 gives Left = -4.
  if (Window->Parent == nullptr) {
    const TRect C = ClientSize(*Window);
    return {-Window->NonClient.Left, -Window->NonClient.Top, C.Right + Window->NonClient.Right,
            C.Bottom + Window->NonClient.Bottom};
  }
  return Translated(Window->Bounds, SurfaceOrigin(Window->Parent));
}

TPoint ScreenOriginOfRoot(HWND Window) {
  const HWND R = Root(Window);
  return {R->Bounds.Left + R->NonClient.Left, R->Bounds.Top + R->NonClient.Top};
}

bool IsShown(HWND Window) {
  for (HWND W = Window; W != nullptr; W = W->Parent)
    if ((W->Style & WS_VISIBLE) == 0) return false;
  return !Window->MessageOnly;
}

// Starts from the client rectangle and takes away at each level what the parent's client area cuts
// off and what higher siblings cover; the window's own children go last. A window that is not
// shown yields an empty region.
TRegion VisibleSurfaceRegion(HWND Window) {
  if (!IsShown(Window)) return TRegion();
  const TPoint Own = SurfaceOrigin(Window);
  TRegion Visible(Translated(ClientSize(*Window), Own));
  // Only windows that meet what is still visible take anything away; most siblings of a wide
  // parent lie elsewhere, and the parent's index of places finds those that do. O is the
  // parent's client origin in the surface.
  auto SubtractMeeting = [&Visible](HWND Parent, HWND Above, const TPoint& O) {
    // Nothing lies above the topmost child, as in a chain of windows nested one in another.
    const std::vector<HWND>& Children = Parent->Children;
    if (Children.empty() || Children.back() == Above) return;
    // Places is searched in the parent's client coordinates, so the bounds are moved from surface
    // coordinates by -O.
    TRect Box = Visible.Bounds();
    OffsetRect(Box, -O.X, -O.Y);
    for (HWND Child : Parent->Places.Meeting(Box, Above)) {
      // Box shrinks after each subtraction, so a child that met the first Box may no longer
      // matter.
      if ((Child->Style & WS_VISIBLE) == 0 || !RectsMeet(Child->Bounds, Box)) continue;
      // The whole window rectangle counts as covering, frame included.
      Visible.Subtract(Translated(Child->Bounds, O));
      Box = Visible.Bounds();
      OffsetRect(Box, -O.X, -O.Y);
    }
  };
  // Up the tree, each parent's client origin is its child's less the child's place in it, so a
  // deep window costs one step per level.
  TPoint O = Own;
  for (HWND C = Window; C->Parent != nullptr; C = C->Parent) {
    // Undoes one step of SurfaceOrigin: from X = 42, a child at Left 10 with a left frame of 2
    // leads back to its parent's 30.
    O = {O.X - C->Bounds.Left - C->NonClient.Left, O.Y - C->Bounds.Top - C->NonClient.Top};
    Visible.Intersect(Translated(ClientSize(*C->Parent), O));
    SubtractMeeting(C->Parent, C, O);
  }
  // With null for Above, no child is taken for the window itself, so the early return applies only
  // when there are no children.
  SubtractMeeting(Window, nullptr, Own);
  return Visible;
}

// Goes level by level, using Result as its own queue: A with children B and C, and D in B, gives
// A, B, C, D. Indexing is needed because push_back may move the storage. The result is a snapshot
// that later tree changes do not touch.
std::vector<HWND> Subtree(HWND Window) {
  std::vector<HWND> Result{Window};
  for (std::size_t I = 0; I < Result.size(); ++I)
    for (HWND Child : Result[I]->Children)
      Result.push_back(Child);
  return Result;
}

} // namespace WindowManager

using namespace WindowManager;

HWND CreateWindowEx(const TCreateWindowParams& Params) {
  // A message-only window is not linked to a parent, even if WS_CHILD is set.
  const bool Child = (Params.Style & WS_CHILD) != 0 && !Params.MessageOnly;
  if (Child && Get(Params.Parent) == nullptr) return nullptr;
  InstallWindowDCs();
  auto W = std::make_unique<TWindowHandle>();
  W->Procedure = Params.Procedure;
  W->Parent = Child ? Params.Parent : nullptr;
  W->Bounds = Params.Bounds;
  // An inverted rectangle becomes an empty one: Left 50 with Right 20 gets Right 50.
  if (W->Bounds.Right < W->Bounds.Left) W->Bounds.Right = W->Bounds.Left;
  if (W->Bounds.Bottom < W->Bounds.Top) W->Bounds.Bottom = W->Bounds.Top;
  W->NonClient = Params.NonClient;
  W->Style = Params.Style;
  W->ClassStyle = Params.ClassStyle;
  W->MessageOnly = Params.MessageOnly;
  W->Text = Params.Caption;
  const bool TopLevel = !Child && !Params.MessageOnly;
  if (TopLevel) {
    const TRect C = ClientSize(*W);
    // May throw. The window is still held by the unique_ptr and is in no list yet, so nothing has
    // to be undone.
    W->Surface = CreateSurface(C.Right, C.Bottom);
  }
  HWND H = W.release();
  // Must come before the calls below, because InvalidateRect refuses a handle that Get does not
  // know.
  LiveWindows().insert(H);
  AddToSiblings(H);
  TreeChanged();
  if (TopLevel) Backend().WindowCreated(H);
  if (IsShown(H)) InvalidateRect(H, nullptr, TRUE_);
  SendMessage(H, WM_CREATE, 0, 0);
  // The WM_CREATE handler may have destroyed the window; the caller then gets null, not a stale
  // handle.
  return Get(H);
}

namespace {

// Setting Destroying first makes a DestroyWindow call from the WM_DESTROY handler return at once.
// Each child takes itself out of Children through RemoveFromSiblings, which is what ends the loop.
// The queue, input and paint records are dropped before the memory is freed.
void DestroyTree(HWND H) {
  H->Destroying = true;
  SendMessage(H, WM_DESTROY, 0, 0);
  // The handler may have destroyed children itself; take what is left.
  while (!H->Children.empty()) {
    HWND Child = H->Children.back();
    DestroyTree(Child);
  }
  ForgetWindowInQueue(H);
  ForgetWindowInInput(H);
  ForgetWindowInPaint(H);
  RemoveFromSiblings(H);
  TreeChanged();
  if (H->Surface != nullptr) {
    // The backend is told while the surface still exists.
    Backend().WindowDestroyed(H);
    DeleteObject(H->Surface);
  }
  LiveWindows().erase(H);
  delete H;
}

} // namespace

BOOL DestroyWindow(HWND Window) {
  TWindowHandle* W = Get(Window);
  if (W == nullptr || W->Destroying) return FALSE_;
  if (W->Parent != nullptr && IsShown(Window)) {
    // What the window showed belongs to its parent and the windows below it again.
    const TRegion Exposed = SubtreeVisibleRegion(Window);
    W->Style &= ~WS_VISIBLE;
    InvalidateUncovered(Window, Exposed);
  }
  DestroyTree(Window);
  return TRUE_;
}

// False as soon as destruction begins, although Get still accepts the handle so that a WM_DESTROY
// handler can query the window.
bool IsWindow(HWND Window) {
  return Get(Window) != nullptr && !Window->Destroying;
}

bool SetWindowProcedure(HWND Window, TWindowProcedure Procedure) {
  if (Get(Window) == nullptr) return false;
  Window->Procedure = std::move(Procedure);
  return true;
}

HWND GetParent(HWND Window) {
  return Get(Window) ? Window->Parent : nullptr;
}

HWND SetParent(HWND Window, HWND NewParent) {
  TWindowHandle* W = Get(Window);
  // Only a window that already has a parent can be moved; a top-level window is refused.
  if (W == nullptr || W->MessageOnly || W->Parent == nullptr || Get(NewParent) == nullptr)
    return nullptr;
  // The walk begins at NewParent itself, so making a window its own parent is refused too.
  for (HWND A = NewParent; A != nullptr; A = A->Parent)
    if (A == Window) return nullptr; // a window cannot become its own descendant
  HWND Old = W->Parent;
  // Done before unlinking, while IsShown still judges the window by its old ancestors.
  if (IsShown(Window)) InvalidateRect(Old, nullptr, TRUE_);
  RemoveFromSiblings(Window);
  W->Parent = NewParent;
  AddToSiblings(Window);
  TreeChanged();
  // Update regions are kept per window, so each descendant is invalidated separately, judged by
  // its new ancestors.
  for (HWND V : Subtree(Window))
    if (IsShown(V)) InvalidateRect(V, nullptr, TRUE_);
  return Old;
}

HWND GetAncestorRoot(HWND Window) {
  return Get(Window) ? Root(Window) : nullptr;
}

std::vector<HWND> GetChildWindows(HWND Window) {
  return Get(Window) ? Window->Children : std::vector<HWND>();
}

std::vector<HWND> GetTopLevelWindows() {
  return TopLevels();
}

BOOL SetWindowTextA(HWND Window, const std::string& Text) {
  if (Get(Window) == nullptr) return FALSE_;
  Window->Text = Text;
  if (Window->Parent == nullptr && !Window->MessageOnly) Backend().WindowChanged(Window);
  return TRUE_;
}

std::string GetWindowTextA(HWND Window) {
  return Get(Window) ? Window->Text : std::string();
}

DWORD GetWindowStyle(HWND Window) {
  return Get(Window) ? Window->Style : 0;
}

// Any command but SW_HIDE shows the window. The zeros are placeholders, as the flags rule out
// moving, sizing and restacking. The result is the window's own flag from before, whatever its
// ancestors' state.
BOOL ShowWindow(HWND Window, int Command) {
  if (Get(Window) == nullptr) return FALSE_;
  const bool Was = (Window->Style & WS_VISIBLE) != 0;
  const UINT Show = Command == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | Show);
  return Was ? TRUE_ : FALSE_;
}

bool IsWindowVisibleFlag(HWND Window) {
  return Get(Window) && (Window->Style & WS_VISIBLE);
}

BOOL IsWindowVisible(HWND Window) {
  return Get(Window) && IsShown(Window) ? TRUE_ : FALSE_;
}

BOOL EnableWindow(HWND Window, BOOL Enable) {
  if (Get(Window) == nullptr) return FALSE_;
  const bool WasDisabled = (Window->Style & WS_DISABLED) != 0;
  if (Enable)
    Window->Style &= ~WS_DISABLED;
  else
    Window->Style |= WS_DISABLED;
  // WM_ENABLE is sent only on a real change: disabling a disabled window compares true with true
  // and returns here. The result says whether the window was disabled before.
  if (WasDisabled == (Enable == FALSE_)) return WasDisabled ? TRUE_ : FALSE_;
  SendMessage(Window, WM_ENABLE, Enable, 0);
  return WasDisabled ? TRUE_ : FALSE_;
}

BOOL IsWindowEnabled(HWND Window) {
  return Get(Window) && (Window->Style & WS_DISABLED) == 0 ? TRUE_ : FALSE_;
}

BOOL GetWindowRect(HWND Window, TRect& Rect) {
  if (Get(Window) == nullptr) return FALSE_;
  if (Window->Parent == nullptr) {
    // A top-level window's Bounds are in screen coordinates already.
    Rect = Window->Bounds;
    return TRUE_;
  }
  const TPoint Screen = ScreenOriginOfRoot(Window);
  Rect = Translated(WindowRectInSurface(Window), Screen);
  return TRUE_;
}

BOOL GetClientRect(HWND Window, TRect& Rect) {
  if (Get(Window) == nullptr) return FALSE_;
  Rect = ClientSize(*Window);
  return TRUE_;
}

// Adds the root's client origin on the screen and the window's origin in the surface: with a root
// at Left 100, a left frame of 4 and a window origin of 42, client X 5 becomes 151.
BOOL ClientToScreen(HWND Window, TPoint& Point) {
  if (Get(Window) == nullptr) return FALSE_;
  const TPoint S = ScreenOriginOfRoot(Window);
  const TPoint O = SurfaceOrigin(Window);
  Point.X += S.X + O.X;
  Point.Y += S.Y + O.Y;
  return TRUE_;
}

BOOL ScreenToClient(HWND Window, TPoint& Point) {
  if (Get(Window) == nullptr) return FALSE_;
  const TPoint S = ScreenOriginOfRoot(Window);
  const TPoint O = SurfaceOrigin(Window);
  Point.X -= S.X + O.X;
  Point.Y -= S.Y + O.Y;
  return TRUE_;
}

TRect GetNonClientInset(HWND Window) {
  return Get(Window) ? Window->NonClient : TRect();
}

void SetNonClientInset(HWND Window, const TRect& Inset) {
  if (Get(Window) == nullptr) return;
  Window->NonClient = Inset;
  // Bounds stay as they are, so a wider frame shrinks the client area and the surface must follow
  // before anything is repainted. Only top-level windows have a surface, and the backend hears of
  // it only if the size changed.
  if (Window->Surface != nullptr && ResizeSurface(Window)) Backend().WindowChanged(Window);
  for (HWND V : Subtree(Window))
    InvalidateRect(V, nullptr, TRUE_);
}

HBITMAP GetWindowSurface(HWND TopLevel) {
  return Get(TopLevel) ? TopLevel->Surface : nullptr;
}

TPoint GetSurfaceOrigin(HWND Window) {
  return Get(Window) ? SurfaceOrigin(Window) : TPoint();
}

// Needs a window with a surface. Returns true if the bitmap was replaced; handles obtained earlier
// from GetWindowSurface are then no longer valid, and the caller has to tell the backend and
// invalidate the windows.
bool WindowManager::ResizeSurface(HWND Window) {
  const TRect C = ClientSize(*Window);
  // Uses the same minimum of 1 as CreateSurface; otherwise an empty client area would never match
  // its 1-pixel bitmap and would be reallocated on each call.
  if (std::max<Integer>(C.Right, 1) == Window->Surface->Width() &&
      std::max<Integer>(C.Bottom, 1) == Window->Surface->Height())
    return false;
  // Created before the old one is deleted, so if this throws the window keeps its surface.
  HBITMAP New = CreateSurface(C.Right, C.Bottom);
  CopySurface(Window->Surface, New);
  DeleteObject(Window->Surface);
  Window->Surface = New;
  // The areas noted so far belonged to the old bitmap.
  Window->Presented = TRegion();
  return true;
}

} // namespace Platform
