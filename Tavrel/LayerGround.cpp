// TLayer's ground: what lies behind the control, its parent's image and the visible windowed
// siblings below it, painted lowest first so that each lies over the ones below.
//
// Most of a stacked ground is hidden: a layer that copies its cache copies its image over its
// whole client area, so nothing below it shows there (one that composes in place shows what lies
// below instead). The walk therefore first goes from the top down, collecting the part of the
// ground that such layers above each window already cover, and then paints bottom up as before,
// each window clipped away from what will be covered over it and left out where all it could
// paint will be. Every pixel so gets the value the full walk would leave in it: what is clipped
// or left out would only be overwritten later.

#include "Platform/Gdi/Gdi.h"
#include "Tavrel/Layer.h"

#include <optional>
#include <vector>

namespace Tavrel {

using namespace Platform;

namespace {

// What cached layers cover of the ground, in the painting control's client coordinates. Most
// walks cover one rectangle or none, which stays a rectangle; only a cover of another shape is
// kept as a region.
class TCoverage {
public:
  TCoverage() = default;
  TCoverage(const TCoverage& Other) : FBox(Other.FBox) {
    if (Other.FRegion == nullptr) return;
    FRegion = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(FRegion, Other.FRegion, nullptr, RGN_COPY);
  }
  TCoverage& operator=(const TCoverage&) = delete;
  ~TCoverage() {
    if (FRegion != nullptr) DeleteObject(FRegion);
  }

  bool Empty() const { return FRegion == nullptr && IsRectEmpty(FBox); }
  // Whether Rect lies wholly inside what is covered.
  bool Covers(const TRect& Rect) const {
    if (IsRectEmpty(Rect)) return true;
    if (FRegion == nullptr) {
      TRect Both;
      UnionRect(Both, FBox, Rect);
      return Both == FBox;
    }
    HRGN Left = CreateRectRgnIndirect(Rect);
    const bool Inside = CombineRgn(Left, Left, FRegion, RGN_DIFF) == NULLREGION;
    DeleteObject(Left);
    return Inside;
  }
  void Add(const TRect& Rect) {
    if (Covers(Rect)) return;
    TRect Both;
    UnionRect(Both, FBox, Rect);
    if (FRegion == nullptr && (IsRectEmpty(FBox) || Both == Rect)) {
      FBox = Rect;
      return;
    }
    if (FRegion == nullptr) FRegion = CreateRectRgnIndirect(FBox);
    HRGN Part = CreateRectRgnIndirect(Rect);
    CombineRgn(FRegion, FRegion, Part, RGN_OR);
    DeleteObject(Part);
    FBox = Both;
  }
  // Leaves the covered part out of DC's clip.
  void ExcludeFrom(HDC DC) const {
    if (FRegion == nullptr) {
      ExcludeClipRect(DC, FBox.Left, FBox.Top, FBox.Right, FBox.Bottom);
      return;
    }
    TPoint Origin;
    GetWindowOrgEx(DC, Origin);
    // Clip regions are kept in device coordinates: logical less the window origin.
    OffsetRgn(FRegion, -Origin.X, -Origin.Y);
    ExtSelectClipRgn(DC, FRegion, RGN_DIFF);
    OffsetRgn(FRegion, Origin.X, Origin.Y);
  }

private:
  TRect FBox;             // the covered rectangle, or the bounds of FRegion
  HRGN FRegion = nullptr; // the covered part when it is not one rectangle
};

// One window of the ground (nullptr for the parent's own image) with the part of the ground
// that windows above it cover.
struct TGroundStep {
  TControl* Window;
  TCoverage Covered;
};

// Leaves Covered out of the canvas's clip while it lives.
class TCoveredClip {
public:
  TCoveredClip(TCanvas* Canvas, const TCoverage& Covered) {
    if (Covered.Empty()) return;
    FSaved.emplace(Canvas->Handle());
    Covered.ExcludeFrom(Canvas->Handle());
  }

private:
  std::optional<TClipRegionGuard> FSaved;
};

// The top-down pass of the walk: which windows show, and what is covered over each. Nothing
// outside Reachable (the canvas's clip) can change, so that is all it needs to cover. The full
// walk keeps every window and covers nothing.
class TGroundPlan {
public:
  TGroundPlan(const TRect& Reachable, bool FullWalk) : FReachable(Reachable), FFullWalk(FullWalk) {}

  bool Complete() const { return !FFullWalk && FCovered.Covers(FReachable); }
  // Window (nullptr for the parent's image) draws nothing outside Reach (nullopt: anywhere)
  // and, once drawn, hides all that lies below it inside Cover.
  void Consider(TControl* Window, std::optional<TRect> Reach, const TRect& Cover) {
    if (!FFullWalk) {
      TRect Reached = FReachable;
      if (Reach && !IntersectRect(Reached, *Reach, FReachable)) return;
      if (FCovered.Covers(Reached)) return;
    }
    FSteps.push_back({Window, FFullWalk ? TCoverage() : FCovered});
    TRect Hidden;
    if (!FFullWalk && IntersectRect(Hidden, Cover, FReachable)) FCovered.Add(Hidden);
  }
  // The windows to paint, topmost first.
  std::vector<TGroundStep>& Steps() { return FSteps; }

private:
  TRect FReachable;
  bool FFullWalk;
  TCoverage FCovered;
  std::vector<TGroundStep> FSteps;
};

} // namespace

TGroundPart TLayer::GroundPart(TCanvas* Canvas) const {
  // A layer draws only where the rectangle meets its client area; one that copies its cache
  // then covers all of that part, and one whose client area is all of its window leaves no
  // border uncovered.
  const TRect Client = ClientRect();
  return {true, Bounds(Left(), Top(), Client.Right, Client.Bottom),
          CopiesCacheOnto(Canvas, ContextOf(Canvas)) && Client == Rect(0, 0, Width(), Height())};
}

std::optional<TRect> TLayer::GroundReach() const {
  TRect Reach;
  if (!PaintReach(true, Reach)) return std::nullopt;
  OffsetRect(Reach, Left(), Top());
  return Reach;
}

void TLayer::PaintInGround(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin,
                           bool GroundShown) {
  PaintToRect(Canvas, Rect, Origin, true,
              ContextOf(Canvas).With(GroundShown ? TGround::Shown : TGround::Paint));
}

std::optional<TRect> TLayer::OwnImageReach(const TRect&) const {
  TRect Reach;
  if (!PaintReach(false, Reach)) return std::nullopt;
  return Reach;
}

void TLayer::PaintOwnImage(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin) {
  PaintToRect(Canvas, Rect, Origin, false);
}

bool TLayer::PaintReach(bool Children, TRect& Reach) const {
  // Painting its ground directly repaints what lies behind, up to the parent's whole image.
  if (!NeedCache() && NeedParent()) return false;
  // PaintToRect clips everything, children included, to the client area.
  Reach = ClientRect();
  if (!Children) return true;
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (!C->Visible()) continue;
    const std::optional<TRect> Part = C->GroundReach();
    if (!Part) return false;
    UnionRect(Reach, Reach, *Part);
  }
  return true;
}

std::vector<TControl*> TLayer::SiblingsBelow(const TRect& Rect, const TRect& Reachable,
                                             bool FullWalk) const {
  const TWinControl* P = Parent();
  // A control that is not visible (rendered while hidden or designing) is not met in the walk,
  // so all visible siblings lie below it.
  const TWinControl* Top = Visible() ? this : nullptr;
  std::vector<TControl*> Below;
  if (FullWalk) {
    for (int I = 0; I < P->ControlCount() && P->Controls(I) != Top; ++I)
      Below.push_back(P->Controls(I));
    return Below;
  }
  // Only windows show in a ground; those apart from both rectangles add nothing to it.
  TRect Near;
  UnionRect(Near, Rect, Reachable);
  for (TWinControl* C : P->WinControlsMeeting(Near, nullptr, Top))
    Below.push_back(C);
  return Below;
}

bool TLayer::PaintsInsideWindow() const {
  TRect Reach, Both;
  if (!PaintReach(true, Reach)) return false;
  const TRect Client = ClientRect();
  UnionRect(Both, Reach, Client);
  return Both == Client && Client == Rect(0, 0, Width(), Height());
}

void TLayer::PaintGround(TCanvas* Canvas, const TRect& Rect) {
  PaintGround(Canvas, Rect, ContextOf(Canvas));
}

void TLayer::PaintGround(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context) {
  TWinControl* P = Parent();
  // Without a parent there is nothing behind the control to show; its area is left as it is.
  if (!NeedParent() || P == nullptr) return;
  const bool FullWalk = Context.Reference();
  TRect Reachable;
  if (GetClipBox(Canvas->Handle(), Reachable) == NULLREGION && !FullWalk) return;
  TGroundPlan Plan(Reachable, FullWalk);
  const TPoint Here{Left(), Top()};
  // A reach in the parent's client coordinates, in this control's.
  auto InClient = [&](std::optional<TRect> Reach) {
    if (Reach) OffsetRect(*Reach, -Here.X, -Here.Y);
    return Reach;
  };
  TRect RectInParent = Rect, ReachableInParent = Reachable;
  OffsetRect(RectInParent, Here.X, Here.Y);
  OffsetRect(ReachableInParent, Here.X, Here.Y);
  const std::vector<TControl*> Below = SiblingsBelow(RectInParent, ReachableInParent, FullWalk);
  for (auto Sibling = Below.rbegin(); Sibling != Below.rend() && !Plan.Complete(); ++Sibling) {
    TControl* C = *Sibling;
    if (!C->Visible()) continue;
    // Most siblings of a wide parent lie apart: one that meets neither the rectangle (which a
    // layer needs) nor what the canvas can change (which another window needs) adds nothing,
    // and this test asks no window for its client area.
    const TRect InParent = C->BoundsRect();
    if (!FullWalk && !RectsMeet(InParent, RectInParent) && !RectsMeet(InParent, ReachableInParent))
      continue;
    const TGroundPart Part = C->GroundPart(Canvas);
    if (!Part.Shows) continue;
    TRect Shown = RectInParent;
    if (Part.Draws && !IntersectRect(Shown, *Part.Draws, RectInParent)) continue;
    OffsetRect(Shown, -Here.X, -Here.Y);
    Plan.Consider(C, InClient(C->GroundReach()), Part.Opaque ? Shown : TRect());
  }
  Plan.Consider(nullptr, InClient(P->OwnImageReach(RectInParent)), TRect());

  // Bottom up, as the platform stacks them. Above the lowest step, each window's own ground is
  // what the steps below it have just left on the canvas (what covers some of them covers it
  // too): only the full walk paints it again.
  bool GroundShown = false;
  for (auto At = Plan.Steps().rbegin(); At != Plan.Steps().rend(); ++At) {
    const TCoveredClip Clip(Canvas, At->Covered);
    if (At->Window != nullptr)
      At->Window->PaintInGround(
          Canvas, Rect, {At->Window->Left() - Here.X, At->Window->Top() - Here.Y}, GroundShown);
    else
      P->PaintOwnImage(Canvas, Rect, {-Here.X, -Here.Y});
    GroundShown = !FullWalk;
  }
}

} // namespace Tavrel
