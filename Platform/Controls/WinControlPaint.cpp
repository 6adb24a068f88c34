// TWinControl: painting the window, its children without a window, and copies into other DCs.

#include "Platform/Controls/WinControl.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/Objects/Brush.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Windows/Paint.h"

namespace Platform {

namespace {

// Moves the DC's window origin so that (0, 0) lands at (X, Y) of the current coordinates.
void MoveWindowOrg(HDC DC, Integer DX, Integer DY) {
  // The origin is subtracted from coordinates when drawing, so moving the drawing right by 10
  // takes the origin from 0 to -10. The shift is relative, so nested calls add up.
  TPoint Org;
  GetWindowOrgEx(DC, Org);
  SetWindowOrgEx(DC, Org.X - DX, Org.Y - DY, nullptr);
}

} // namespace

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  // The flag marks the span in which the control paints into a foreign DC rather than its own
  // window.
  FControlState.Include(csPaintCopy);
  TDCStateGuard Guard(DC);
  MoveWindowOrg(DC, X, Y);
  // The clip covers the whole control, frame included, so it is set before the origin moves on to
  // the client area. Children are placed from that second origin.
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  const TRect Frame = HandleAllocated() ? GetNonClientInset(FHandle) : TRect();
  MoveWindowOrg(DC, Frame.Left, Frame.Top);
  std::weak_ptr<bool> Alive = FAlive;
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
  // A handler may have destroyed the control; nothing of it, not even the flag, may be touched
  // then.
  if (Alive.expired()) return;
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  if (Alive.expired()) return;
  // The loop walks a copy, as painting may change the list. It runs bottom first, so higher
  // children cover lower ones.
  const std::vector<TWinControl*> Children = FWinControls;
  for (TWinControl* C : Children)
    if (C->Visible()) C->PaintTo(DC, C->Left(), C->Top());
  FControlState.Exclude(csPaintCopy);
}

void TWinControl::PaintInGround(TCanvas* Canvas, const TRect&, const TPoint& Origin, bool) {
  PaintTo(Canvas->Handle(), Origin.X, Origin.Y);
}

void TWinControl::PaintOwnImage(TCanvas* Canvas, const TRect& Rect, const TPoint&) {
  FillRect(Canvas->Handle(), Rect, FBrush->Handle());
}

void TWinControl::Invalidate() {
  // Going through a message lets a subclass change what invalidating does by handling
  // CM_INVALIDATE.
  Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::Update() {
  if (HandleAllocated()) UpdateWindow(FHandle);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  const std::vector<TControl*> List = FControls;
  auto It = First != nullptr ? std::find(List.begin(), List.end(), First) : List.begin();
  // A First that is not in the list counts as none: painting starts from the bottom child.
  if (It == List.end()) It = List.begin();
  TRect Box;
  GetClipBox(DC, Box);
  for (; It != List.end(); ++It) {
    TControl* C = *It;
    if (!C->Visible() &&
        !((C->ComponentState() & csDesigning) && !C->ControlStyle().Contains(csNoDesignVisible)))
      continue;
    TRect Hit;
    // Children wholly outside the clip box are passed over without a message.
    if (!IntersectRect(Hit, Box, C->BoundsRect())) continue;
    // The guard lasts for one child: the origin shift is relative, so without restoring the DC
    // each child's offset would add to the last one's.
    TDCStateGuard Guard(DC);
    MoveWindowOrg(DC, C->Left(), C->Top());
    IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
    C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  }
}

void TWinControl::PaintHandler(TWMPaint& Message) {
  HDC DC = Message.DC;
  PAINTSTRUCT PS;
  // PaintTo hands in its DC; an ordinary WM_PAINT carries none and takes one from BeginPaint.
  if (DC == nullptr) DC = BeginPaint(FHandle, PS);
  if (DC == nullptr) return;
  struct TEndPaint {
    PAINTSTRUCT& PS;
    ~TEndPaint() { EndPaint(nullptr, PS); }
  } End{PS};
  std::weak_ptr<bool> Alive = FAlive;
  if (FControls.empty()) {
    PaintWindow(DC);
    return;
  }
  {
    // The inner block ends before PaintControls runs, since the areas cut out here are the very
    // ones the opaque children must paint.
    TDCStateGuard Guard(DC);
    // Opaque graphic children paint over their area; the window does not paint under them.
    for (TControl* C : FControls)
      if (C->Visible() && C->ControlStyle().Contains(csOpaque)) {
        const TRect R = C->BoundsRect();
        ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
      }
    PaintWindow(DC);
  }
  if (!Alive.expired()) PaintControls(DC, nullptr);
}

void TWinControl::WMPaint(TWMPaint& Message) {
  PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  FillRect(Message.DC, ClientRect(), FBrush->Handle());
  // A nonzero result reports the background as erased.
  Message.Result = 1;
}

} // namespace Platform
