/*
 * Tracks what each window still has to redraw and turns it into WM_PAINT messages and presented
 * pixels. Invalidating grows a window's Update region and enters the window in one shared pending
 * set, from which NextWindowToPaint picks. BeginPaint moves the region out of the window into the
 * clip of a DC and adds the same area to the root's Presented region, which PresentRoot later
 * hands to the backend. Code that alters Update has to call PendingPaints().Changed afterwards, or
 * the set no longer matches the windows.
 */
#include "Platform/Windows/Paint.h"

#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/WindowData.h"

#include <set>
#include <unordered_set>
#include <utility>

namespace Platform {

using namespace WindowManager;

namespace {

// A DC onto the root's surface at the window's client origin, limited to Area (surface
// coordinates).
HDC CreateWindowSurfaceDC(HWND Window, const TRegion& Area) {
  HWND R = Root(Window);
  // A child may hang from a message-only window, and such a root has no surface to draw on.
  if (R->Surface == nullptr) return nullptr;
  HRGN Limit = CreateRectRgn(0, 0, 0, 0);
  Limit->Region = Area;
  HDC DC = CreateSurfaceDC(R->Surface, SurfaceOrigin(Window), Limit);
  DeleteObject(Limit);
  SetRenderPath(DC, R->RenderPath);
  return DC;
}

// The windows whose update region is not empty, ordered as the trees are walked (top-level
// windows in their order, each tree parents first, each level bottom of the z-order first). The
// order is taken again, from the windows' PaintOrder, only after the trees changed.
class TPendingPaints {
public:
  // Reads Update as it is now, so it is called after the region was altered. While FOrdered is
  // false only FWindows is kept, and Order fills FByOrder later.
  void Changed(HWND Window) {
    if (Window->Update.Empty())
      Forget(Window);
    else if (FWindows.insert(Window).second && FOrdered)
      FByOrder.emplace(Window->PaintOrder, Window);
  }
  void Forget(HWND Window) {
    // The pair must equal the one inserted. That holds because Order rewrites PaintOrder only
    // while FByOrder is empty.
    if (FWindows.erase(Window) != 0 && FOrdered) FByOrder.erase({Window->PaintOrder, Window});
  }
  // FWindows stays, so several tree changes in a row cost one renumbering, at the next First.
  void TreeChanged() {
    FOrdered = false;
    FByOrder.clear();
  }
  HWND First() {
    if (FWindows.empty()) return nullptr;
    if (!FOrdered) Order();
    // A hidden window keeps its place in the set and is passed over until it is shown, so the
    // result can be null while FWindows is not empty.
    for (const auto& [Order, Window] : FByOrder)
      if (IsShown(Window)) return Window;
    return nullptr;
  }

private:
  // Numbers run on across the trees: a first top-level window with one child takes 0 and 1, the
  // next top-level window takes 2.
  void Order() {
    unsigned Next = 0;
    for (HWND R : TopLevels())
      for (HWND W : Subtree(R))
        W->PaintOrder = Next++;
    for (HWND W : FWindows)
      FByOrder.emplace(W->PaintOrder, W);
    FOrdered = true;
  }

  std::unordered_set<HWND> FWindows;
  std::set<std::pair<unsigned, HWND>> FByOrder; // FWindows by PaintOrder while FOrdered
  bool FOrdered = false;
};

TPendingPaints& PendingPaints() {
  static TPendingPaints Pending;
  return Pending;
}

// Area is in client coordinates and is cut to the client area: in a 100 x 50 client, (90, 40, 120,
// 60) adds (90, 40, 100, 50). Erase can only set the flag, so a later call without it does not
// cancel an earlier request.
void AddToUpdate(HWND Window, const TRegion& Area, bool Erase) {
  TRegion Part = Area;
  Part.Intersect(ClientSize(*Window));
  if (Part.Empty()) return;
  Window->Update.Combine(Window->Update, Part, RGN_OR);
  PendingPaints().Changed(Window);
  if (Erase) Window->EraseNeeded = true;
}

bool NeedsPaint(HWND Window) {
  return !Window->Update.Empty() && IsShown(Window);
}

void PresentRoot(HWND R) {
  if (R->Presented.Empty()) return;
  const TRegion Dirty = R->Presented;
  // Emptied before the call, so an area reported while Present runs is kept for the next time.
  R->Presented = TRegion();
  Backend().Present(R, Dirty);
}

} // namespace

void WindowManager::TreeChanged() {
  PendingPaints().TreeChanged();
}

// The set holds plain handles, so this has to run before the window is deleted.
void WindowManager::ForgetWindowInPaint(HWND Window) {
  PendingPaints().Forget(Window);
}

void WindowManager::NotifyPresented(HWND R, const TRegion& SurfaceArea) {
  R->Presented.Combine(R->Presented, SurfaceArea, RGN_OR);
}

BOOL InvalidateRect(HWND Window, const TRect* Rect, BOOL Erase) {
  if (Get(Window) == nullptr) return FALSE_;
  if (Window->MessageOnly) return TRUE_;
  AddToUpdate(Window, TRegion(Rect ? *Rect : ClientSize(*Window)), Erase != FALSE_);
  return TRUE_;
}

BOOL InvalidateRgn(HWND Window, HRGN Region, BOOL Erase) {
  if (Get(Window) == nullptr) return FALSE_;
  if (Region == nullptr) return InvalidateRect(Window, nullptr, Erase);
  if (GdiObjectAs<TGdiRegion>(Region) == nullptr) return FALSE_;
  if (!Window->MessageOnly) AddToUpdate(Window, Region->Region, Erase != FALSE_);
  return TRUE_;
}

BOOL ValidateRect(HWND Window, const TRect* Rect) {
  if (Get(Window) == nullptr) return FALSE_;
  if (Rect == nullptr) {
    Window->Update = TRegion();
    Window->EraseNeeded = false;
  } else {
    // Subtracting a rectangle leaves EraseNeeded as it is; only validating the whole window clears
    // it.
    Window->Update.Subtract(*Rect);
  }
  PendingPaints().Changed(Window);
  return TRUE_;
}

BOOL ValidateRgn(HWND Window, HRGN Region) {
  if (Get(Window) == nullptr) return FALSE_;
  if (Region == nullptr) return ValidateRect(Window, nullptr);
  if (GdiObjectAs<TGdiRegion>(Region) == nullptr) return FALSE_;
  Window->Update.Combine(Window->Update, Region->Region, RGN_DIFF);
  PendingPaints().Changed(Window);
  return TRUE_;
}

BOOL GetUpdateRect(HWND Window, TRect* Rect, BOOL Erase) {
  (void)Erase;
  if (Get(Window) == nullptr) return FALSE_;
  if (Rect != nullptr) *Rect = Window->Update.Bounds();
  return Window->Update.Empty() ? FALSE_ : TRUE_;
}

int GetUpdateRgn(HWND Window, HRGN Region, BOOL Erase) {
  (void)Erase;
  if (Get(Window) == nullptr || GdiObjectAs<TGdiRegion>(Region) == nullptr) return ERROR;
  Region->Region = Window->Update;
  return Window->Update.Complexity();
}

TRegion GetVisibleRegion(HWND Window) {
  if (Get(Window) == nullptr || Window->MessageOnly) return TRegion();
  TRegion Visible = VisibleSurfaceRegion(Window);
  const TPoint O = SurfaceOrigin(Window);
  Visible.Translate(-O.X, -O.Y);
  return Visible;
}

// With Update (0, 0, 10, 10) and a client origin of (30, 20), Area starts as (30, 20, 40, 30) in
// the surface and is then cut to what is visible. rcPaint is taken before that cut, so it may be
// larger than what the DC lets through.
HDC BeginPaint(HWND Window, PAINTSTRUCT& Paint) {
  Paint = PAINTSTRUCT();
  if (Get(Window) == nullptr || Window->MessageOnly) return nullptr;
  ++Window->PaintCount;
  const TPoint O = SurfaceOrigin(Window);
  TRegion Area = Window->Update;
  Area.Translate(O.X, O.Y);
  Area.Combine(Area, VisibleSurfaceRegion(Window), RGN_AND);
  Paint.rcPaint = Window->Update.Bounds();
  const bool Erase = Window->EraseNeeded;
  // Region and flag are cleared before WM_ERASEBKGND is sent, so anything the handler invalidates
  // stays pending for the next paint.
  Window->Update = TRegion();
  PendingPaints().Changed(Window);
  Window->EraseNeeded = false;
  Paint.hdc = CreateWindowSurfaceDC(Window, Area);
  NotifyPresented(Root(Window), Area);
  if (Erase && Paint.hdc != nullptr)
    Paint.fErase = SendMessage(Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Paint.hdc), 0) == 0
                       ? TRUE_
                       : FALSE_;
  return Paint.hdc;
}

void SetWindowRenderPath(HWND Window, TRenderPath Path) {
  if (Get(Window) != nullptr) Root(Window)->RenderPath = Path;
}

TRenderPath GetWindowRenderPath(HWND Window) {
  return Get(Window) != nullptr ? Root(Window)->RenderPath : TRenderPath::Fast;
}

BOOL EndPaint(HWND Window, const PAINTSTRUCT& Paint) {
  (void)Window;
  // The region was emptied and the area reported in BeginPaint, so only the DC is left to release.
  return Paint.hdc != nullptr ? DeleteDC(Paint.hdc) : FALSE_;
}

// PaintCount tells whether the handler reached BeginPaint: if it was 4 and is still 4, the window
// is validated, or it would be chosen for painting again and again. IsWindow comes first because
// the handler may have destroyed the window.
void WindowManager::PaintWindowNow(HWND Window) {
  const unsigned Before = Window->PaintCount;
  SendMessage(Window, WM_PAINT, 0, 0);
  if (IsWindow(Window) && Window->PaintCount == Before) ValidateRect(Window, nullptr);
}

BOOL UpdateWindow(HWND Window) {
  if (Get(Window) == nullptr) return FALSE_;
  if (NeedsPaint(Window)) PaintWindowNow(Window);
  return TRUE_;
}

HWND WindowManager::NextWindowToPaint() {
  return PendingPaints().First();
}

void WindowManager::PresentAll() {
  const std::vector<HWND> Roots = TopLevels();
  for (HWND R : Roots)
    if (Get(R) != nullptr) PresentRoot(R);
}

void PaintWindowTree(HWND TopLevel) {
  if (Get(TopLevel) == nullptr) return;
  HWND R = Root(TopLevel);
  // Painting may invalidate again (a window that repaints what lies over it); a window that keeps
  // asking is painted a bounded number of times per pass.
  for (int Pass = 0; Pass < 16 && IsWindow(R); ++Pass) {
    bool Painted = false;
    // Subtree returns a list of its own, so handlers may change the tree: destroyed windows fail
    // IsWindow, and new ones wait for the next pass.
    for (HWND W : Subtree(R)) {
      if (!IsWindow(W) || !NeedsPaint(W)) continue;
      PaintWindowNow(W);
      Painted = true;
    }
    if (!Painted) break;
  }
  if (IsWindow(R)) {
    // Finds something only when the passes ran out; those regions are dropped so that the tree
    // comes to rest.
    for (HWND W : Subtree(R))
      if (NeedsPaint(W)) ValidateRect(W, nullptr);
    PresentRoot(R);
  }
}

bool AnyWindowNeedsPaint() {
  // A hidden window with a pending region does not count.
  return NextWindowToPaint() != nullptr;
}

void InstallWindowDCs() {
  static bool Installed = false;
  if (Installed) return;
  Installed = true;
  TWindowDCProvider Provider;
  Provider.GetDC = [](HWND Window) -> HDC {
    if (Get(Window) == nullptr || Window->MessageOnly) return nullptr;
    return CreateWindowSurfaceDC(Window, VisibleSurfaceRegion(Window));
  };
  // What was drawn through the DC is not known here, so the whole visible region, as it is at
  // release, is reported for presenting. The DC is deleted even if the window is gone.
  Provider.ReleaseDC = [](HWND Window, HDC DC) -> int {
    if (Get(Window) != nullptr && !Window->MessageOnly)
      NotifyPresented(Root(Window), VisibleSurfaceRegion(Window));
    return DeleteDC(DC) ? 1 : 0;
  };
  SetWindowDCProvider(std::move(Provider));
}

} // namespace Platform
