// SetWindowPos: what a move, resize, restack, show or hide does to the windows' pixels and
// update regions.

#include "Platform/Windows/Backend.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"
#include "Platform/Windows/Window.h"
#include "Platform/Windows/WindowData.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform {

using namespace WindowManager;

namespace {

// What one window showed before a change. Entries are in Subtree order, so the first is the window
// being changed.
struct TSubtreeState {
  HWND Window;
  TRegion Visible; // surface coordinates
};

// Has to run before Bounds, Style or the z-order change, because the regions are computed from
// them.
std::vector<TSubtreeState> CaptureSubtree(HWND Window) {
  std::vector<TSubtreeState> States;
  for (HWND V : Subtree(Window))
    States.push_back({V, VisibleSurfaceRegion(V)});
  return States;
}

// Area is taken by value because it is shifted into Window's client coordinates here, then passed
// on one rectangle at a time.
void InvalidateSurfaceArea(HWND Window, TRegion Area, bool Erase) {
  if (Area.Empty()) return;
  const TPoint O = SurfaceOrigin(Window);
  Area.Translate(-O.X, -O.Y);
  for (const TRect& R : Area.Rects())
    InvalidateRect(Window, &R, Erase ? TRUE_ : FALSE_);
}

// Moves the pixels of Area (destination, surface coordinates) from Delta away.
void CopyBits(HBITMAP Surface, const TRegion& Area, const TPoint& Delta) {
  for (const TRect& R : Area.Rects()) {
    // The rectangle goes through a buffer, so its source and destination may overlap. Each pixel
    // comes from its position less Delta: with Delta (10, 0), column 30 is read from column 20.
    const std::size_t RowBytes = static_cast<std::size_t>(R.Width()) * 3;
    std::vector<Byte> Rows(RowBytes * static_cast<std::size_t>(R.Height()));
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      std::memcpy(&Rows[RowBytes * static_cast<std::size_t>(Y - R.Top)],
                  Surface->ScanLine(Y - Delta.Y) + static_cast<std::size_t>(R.Left - Delta.X) * 3,
                  RowBytes);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      std::memcpy(Surface->ScanLine(Y) + static_cast<std::size_t>(R.Left) * 3,
                  &Rows[RowBytes * static_cast<std::size_t>(Y - R.Top)], RowBytes);
  }
}

// Keeps what can be kept of a moved subtree: pixels that were visible before and are visible
// after are copied to the new place; the rest is invalidated.
void MoveSubtreePixels(const std::vector<TSubtreeState>& Before, const TPoint& Delta) {
  // Called after the new Bounds are set, so VisibleSurfaceRegion gives the new state while Before
  // holds the old one.
  HBITMAP Surface = Root(Before.front().Window)->Surface;
  const TRect SurfaceRect{0, 0, Surface->Width(), Surface->Height()};
  std::vector<TRegion> Kept;
  for (const TSubtreeState& S : Before) {
    TRegion Old = S.Visible;
    // Say a window at X -10, 50 wide, moves to 0. It showed columns 0 to 40, which shift to 10 to
    // 50; now 0 to 50 are visible, so 10 to 50 are kept and 0 to 10 are invalidated.
    Old.Translate(Delta.X, Delta.Y);
    TRegion Now = VisibleSurfaceRegion(S.Window);
    TRegion Keep;
    Keep.Combine(Old, Now, RGN_AND);
    Keep.Intersect(SurfaceRect);
    Kept.push_back(Keep);
  }
  // All sources are read before anything is written, so overlapping moves come out right.
  TRegion AllKept;
  for (const TRegion& K : Kept)
    AllKept.Combine(AllKept, K, RGN_OR);
  // Pixels still waiting for a repaint are copied as well; their update regions are in client
  // coordinates and so travel with the window.
  CopyBits(Surface, AllKept, Delta);
  for (std::size_t I = 0; I < Before.size(); ++I) {
    TRegion Lost = VisibleSurfaceRegion(Before[I].Window);
    Lost.Combine(Lost, Kept[I], RGN_DIFF);
    InvalidateSurfaceArea(Before[I].Window, Lost, true);
  }
}

// Hidden descendants are included; they keep the region until they are shown.
void InvalidateSubtree(HWND Window) {
  for (HWND V : Subtree(Window))
    InvalidateRect(V, nullptr, TRUE_);
}

// Puts Window just below InsertAfter (HWND_TOP: on top, HWND_BOTTOM: at the bottom); true when
// the order changed.
bool Restack(HWND Window, HWND InsertAfter) {
  std::vector<HWND>& List = Window->Parent ? Window->Parent->Children : TopLevels();
  // Searched from the top, where windows being made and shown are.
  const auto Old = std::find(List.rbegin(), List.rend(), Window);
  if (Old == List.rend()) return false;
  const auto OldPlace = std::distance(List.begin(), std::next(Old).base());
  List.erase(std::next(Old).base());
  auto New = List.end(); // HWND_TOP, and a window that is no sibling, put it on top
  if (InsertAfter == HWND_BOTTOM)
    New = List.begin();
  else if (InsertAfter != HWND_TOP)
    New = std::find(List.begin(), List.end(), InsertAfter);
  // The other windows keep their order: the order changed if this one's place did.
  const bool Changed = std::distance(List.begin(), New) != OldPlace;
  List.insert(New, Window);
  if (!Changed) return false;
  if (Window->Parent != nullptr) Window->Parent->Places.Restack(List);
  TreeChanged();
  return true;
}

} // namespace

// Looks at what the other windows show now, so the moved window must already have its new place,
// order or visibility. Hidden windows show nothing and drop out.
void WindowManager::InvalidateUncovered(HWND Moved, const TRegion& Exposed) {
  if (Exposed.Empty()) return;
  const std::vector<HWND> Own = Subtree(Moved);
  for (HWND Other : Subtree(Root(Moved))) {
    if (std::find(Own.begin(), Own.end(), Other) != Own.end()) continue;
    TRegion Part;
    Part.Combine(VisibleSurfaceRegion(Other), Exposed, RGN_AND);
    InvalidateSurfaceArea(Other, Part, true);
  }
}

// A window's own visible region leaves out its children, so the parts of the whole subtree have to
// be joined.
TRegion WindowManager::SubtreeVisibleRegion(HWND Window) {
  TRegion Shown;
  for (HWND V : Subtree(Window))
    Shown.Combine(Shown, VisibleSurfaceRegion(V), RGN_OR);
  return Shown;
}

BOOL SetWindowPos(HWND Window, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY,
                  UINT Flags) {
  TWindowHandle* W = Get(Window);
  if (W == nullptr || W->MessageOnly || W->Destroying) return FALSE_;
  WINDOWPOS Pos{Window, InsertAfter, X, Y, CX, CY, Flags};
  if (Flags & SWP_NOMOVE) {
    Pos.x = W->Bounds.Left;
    Pos.y = W->Bounds.Top;
  }
  if (Flags & SWP_NOSIZE) {
    Pos.cx = W->Bounds.Width();
    Pos.cy = W->Bounds.Height();
  }
  SendMessage(Window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&Pos));
  if (!IsWindow(Window)) return FALSE_;
  Flags = Pos.flags;

  const TRect OldBounds = W->Bounds;
  const bool WasShown = IsShown(Window);
  const std::vector<TSubtreeState> Before = CaptureSubtree(Window);

  TRect NewBounds = OldBounds;
  if (!(Flags & SWP_NOMOVE))
    NewBounds = Bounds(Pos.x, Pos.y, OldBounds.Width(), OldBounds.Height());
  if (!(Flags & SWP_NOSIZE))
    NewBounds = Bounds(NewBounds.Left, NewBounds.Top, std::max<Integer>(Pos.cx, 0),
                       std::max<Integer>(Pos.cy, 0));
  const bool Moved = NewBounds.TopLeft() != OldBounds.TopLeft();
  const bool Sized =
      NewBounds.Width() != OldBounds.Width() || NewBounds.Height() != OldBounds.Height();
  W->Bounds = NewBounds;
  if (W->Parent != nullptr) W->Parent->Places.Move(Window, NewBounds);
  const bool Restacked = !(Flags & SWP_NOZORDER) && Restack(Window, Pos.hwndInsertAfter);
  if (Flags & SWP_SHOWWINDOW) W->Style |= WS_VISIBLE;
  if (Flags & SWP_HIDEWINDOW) W->Style &= ~WS_VISIBLE;
  const bool IsNowShown = IsShown(Window);
  const bool SurfaceChanged = W->Surface != nullptr && ResizeSurface(Window);

  if (!(Flags & SWP_NOREDRAW)) {
    if (W->Parent != nullptr && WasShown && (Moved || Sized || Restacked || !IsNowShown)) {
      // Only what the subtree showed before is uncovered: parts that windows above it hid
      // were never its own.
      TRegion Exposed;
      for (const TSubtreeState& S : Before)
        Exposed.Combine(Exposed, S.Visible, RGN_OR);
      if (IsNowShown && !Restacked) Exposed.Subtract(WindowRectInSurface(Window));
      InvalidateUncovered(Window, Exposed);
    }
    if (IsNowShown) {
      if (!WasShown || Sized || Restacked || SurfaceChanged || (Flags & SWP_NOCOPYBITS))
        InvalidateSubtree(Window);
      else if (Moved && W->Parent != nullptr)
        MoveSubtreePixels(Before, {NewBounds.Left - OldBounds.Left, NewBounds.Top - OldBounds.Top});
    }
  }

  Pos.x = NewBounds.Left;
  Pos.y = NewBounds.Top;
  Pos.cx = NewBounds.Width();
  Pos.cy = NewBounds.Height();
  SendMessage(Window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Pos));
  if (!IsWindow(Window)) return TRUE_;
  if (Moved)
    SendMessage(Window, WM_MOVE, 0,
                MakeLParam(NewBounds.Left + W->NonClient.Left, NewBounds.Top + W->NonClient.Top));
  if (Sized && IsWindow(Window)) {
    const TRect C = ClientSize(*W);
    SendMessage(Window, WM_SIZE, 0, MakeLParam(C.Right, C.Bottom));
  }
  if (IsWindow(Window) && W->Parent == nullptr) Backend().WindowChanged(Window);
  return TRUE_;
}

BOOL MoveWindow(HWND Window, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint) {
  // InsertAfter is ignored because of SWP_NOZORDER. Without Repaint the window still moves and
  // gets its messages, but this call invalidates nothing.
  return SetWindowPos(Window, nullptr, X, Y, Width, Height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

} // namespace Platform
