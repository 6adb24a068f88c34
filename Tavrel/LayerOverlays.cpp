// TLayer's overlay invalidation, message handlers and hit test. An overlay of a layer control is
// a visible layer control that needs its parent and lies above it: one of its children, a later
// sibling of it or of one of its ancestors, or a child of an overlay. Rectangles handed between
// these operations are screen coordinates.

#include "Platform/Windows/Paint.h"
#include "Platform/Windows/Window.h"
#include "Tavrel/Layer.h"
#include "Tavrel/MaskSampling.h"

#include <cstdlib>
#include <optional>

namespace Tavrel {

using namespace Platform;

void TLayer::NotifyOverlays(bool Redraw) {
  Notify(Redraw, true);
}

void TLayer::Notify(bool Redraw, bool InPlace) {
  if (!HandleAllocated()) return;
  if (!Visible() && !Designing()) return;
  SpreadChange(Redraw, InPlace);
}

void TLayer::SpreadChange(bool Redraw, bool InPlace) {
  // A change in place of a control that paints inside its window, now and at its last change,
  // shows nowhere else; a move shows at the new place too.
  const bool Inside = PaintsInsideWindow();
  const TChangeReach Reach =
      InPlace && Inside && FNotifiedInside ? TChangeReach::InsideWindow : TChangeReach::Anywhere;
  FNotifiedInside = Inside;
  MarkCacheDirty();
  FImageChanged = true;
  if (Redraw) Invalidate();
  TRect W;
  GetWindowRect(Handle(), W);
  InvalidateAfter(this, nullptr, nullptr, Reach);
  // At every level up to the form, the layer controls above the branch holding this one.
  TControl* C = this;
  for (TWinControl* P = Parent(); P != nullptr; C = P, P = P->Parent())
    InvalidateAfter(P, C, &W, Reach);
}

void TLayer::OtherWindowChanged(TWinControl& Control) {
  if (dynamic_cast<TLayer*>(&Control) != nullptr) return; // a layer tells its overlays itself
  TRect W;
  GetWindowRect(Control.Handle(), W);
  TControl* C = &Control;
  for (TWinControl* P = Control.Parent(); P != nullptr; C = P, P = P->Parent())
    InvalidateAfter(P, C, &W);
}

void TLayer::InvalidateAfter(TWinControl* AParent, TControl* AChild, const TRect* Rect,
                             TChangeReach Reach) {
  // Rect in the parent's client coordinates, where its children's bounds are: a child that does
  // not meet it has nothing to repaint, and most children of a wide parent lie elsewhere, so
  // the parent's index of places is asked for those that do.
  if (Rect != nullptr && AParent->HandleAllocated()) {
    const TPoint Origin = AParent->ClientToScreen({0, 0});
    TRect Near = *Rect;
    OffsetRect(Near, -Origin.X, -Origin.Y);
    // Only windowed children are layers; all of them lie above a child without a window.
    const auto Above = AParent->WinControlsMeeting(Near, dynamic_cast<TWinControl*>(AChild));
    for (auto C = Above.rbegin(); C != Above.rend(); ++C)
      (*C)->GroundChanged(Rect, Reach);
    return;
  }
  for (int I = AParent->ControlCount() - 1; I >= 0; --I) {
    TControl* C = AParent->Controls(I);
    if (C == AChild) return;
    C->GroundChanged(Rect, Reach);
  }
}

void TLayer::GroundChanged(const TRect* Rect, TChangeReach Reach) {
  if (Visible() && NeedParent()) InvalidateArea(Rect, Reach);
}

void TLayer::InvalidateArea(const TRect* Rect, TChangeReach Reach) {
  // Without a window nothing is on screen: the dirty cache is all the next paint needs.
  if (!HandleAllocated()) {
    MarkCacheDirty();
    return;
  }
  if (Rect == nullptr) {
    MarkCacheDirty();
    Invalidate();
    InvalidateAfter(this, nullptr, nullptr, Reach);
    return;
  }
  TRect W;
  GetWindowRect(Handle(), W);
  if (!IntersectRect(W, W, *Rect)) return;
  const TPoint Origin = ClientToScreen({0, 0});
  OffsetRect(W, -Origin.X, -Origin.Y);
  if (Reach == TChangeReach::InsideWindow)
    MarkCacheDirty(W);
  else
    MarkCacheDirty();
  InvalidateRect(Handle(), &W, FALSE_);
  InvalidateAfter(this, nullptr, Rect, Reach);
}

void TLayer::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  // Everything is drawn in the paint; erasing first would only flash.
  Message.Result = 1;
}

void TLayer::WMWindowPosChanging(TWMWindowPosMsg& Message) {
  TCustomControl::WMWindowPosChanging(Message);
  // After a move or resize the whole window is drawn anew, never from copied old pixels.
  Message.WindowPos->flags = (Message.WindowPos->flags | SWP_NOCOPYBITS) & ~SWP_NOREDRAW;
  if (Visible()) Notify(true, false);
  Message.Result = 0;
}

void TLayer::WMWindowPosChanged(TWMWindowPosMsg& Message) {
  TCustomControl::WMWindowPosChanged(Message);
  // Moved, resized or restacked, the control now also lies in the grounds of the overlays of its
  // new place, which the notification before the change could not know.
  const UINT Unchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  if (Visible() && (Message.WindowPos->flags & Unchanged) != Unchanged) Notify(true, false);
}

void TLayer::CMParentColorChanged(TMessage& Message) {
  TCustomControl::CMParentColorChanged(Message);
  // A parent of another kind shows in the ground as its brush, which has just changed; a layer
  // parent tells its overlays itself.
  if (dynamic_cast<TLayer*>(Parent()) == nullptr && NeedParent()) NotifyOverlays(true);
}

void TLayer::CMColorChanged(TMessage& Message) {
  TCustomControl::CMColorChanged(Message);
  NotifyOverlays(false);
}

void TLayer::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  NotifyOverlays(false);
}

void TLayer::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  NotifyOverlays(true);
}

void TLayer::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  // A control that has just been hidden still lies in the grounds of its overlays until they
  // are painted again, so they are told also at run time, when NotifyOverlays would skip it.
  if (HandleAllocated()) SpreadChange(Visible(), true);
}

void TLayer::SetZOrder(bool TopMost) {
  // The platform reorders the children before the window moves, so this is the last moment at
  // which the overlays of the old place in the stacking order can be found; those of the new
  // place are told when the window is restacked.
  if (Visible()) NotifyOverlays(true);
  TCustomControl::SetZOrder(TopMost);
}

void TLayer::WMNCHitTest(TWMNCHitTest& Message) {
  if (Color() != clNone || Designing()) {
    TCustomControl::WMNCHitTest(Message);
    return;
  }
  Message.Result = HTTRANSPARENT;
  // A framed mask is seen through everywhere, as is a control without a mask.
  if (!FMask->Active() || Channels::IsFrameAlign(FMaskAlign)) return;
  const TPoint P = ScreenToClient({Message.XPos, Message.YPos});
  const auto Value = MaskPixelAt(*FMask, ClientRect(), FMaskAlign, P);
  // Values far from the middle, at either end, make the point a hit.
  if (Value && std::abs(*Value - 128) > 64) Message.Result = HTCLIENT;
}

} // namespace Tavrel
