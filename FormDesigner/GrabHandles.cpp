/*
 * Keeps eight small windows on the outline of the selected control and reports left-button drags
 * on them. TGrabHandles owns the windows and the one set of callbacks they share, and Show moves
 * them to the control's form. A handle reports the press, the moves while pressed and the release,
 * but changes no control itself.
 */
#include "FormDesigner/GrabHandles.h"

#include "FormDesigner/FormCoordinates.h"
#include "Platform/Windows/Input.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

TPoint HandleSides(THandlePosition Position) {
  // Indexed by THandlePosition, so the order must follow the enum: hpRight is 3 and gives {1, 0}.
  static constexpr TPoint Sides[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                     {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
  return Sides[Position];
}

namespace {

TCursor HandleCursor(THandlePosition Position) {
  switch (Position) {
  case hpTopLeft:
  case hpBottomRight:
    return crSizeNWSE;
  case hpTopRight:
  case hpBottomLeft:
    return crSizeNESW;
  case hpTop:
  case hpBottom:
    return crSizeNS;
  default:
    return crSizeWE;
  }
}

// The handle's centre on the control's outline: a corner or the middle of an edge.
TPoint HandleCentre(const TRect& Bounds, THandlePosition Position) {
  const TPoint S = HandleSides(Position);
  auto Along = [](Integer Low, Integer High, Integer Side) {
    // Right and Bottom lie one past the last pixel, hence the - 1: edges 10 and 30 give 10, 20 and
    // 29.
    return Side < 0 ? Low : Side > 0 ? High - 1 : (Low + High) / 2;
  };
  return {Along(Bounds.Left, Bounds.Right, S.X), Along(Bounds.Top, Bounds.Bottom, S.Y)};
}

} // namespace

TGrabHandle::TGrabHandle(THandlePosition Position, const TEvents& Events)
    : TCustomControl(nullptr), FPosition(Position), FEvents(Events) {
  SetCursor(HandleCursor(Position));
  SetBounds(0, 0, TGrabHandles::Size, TGrabHandles::Size);
}

void TGrabHandle::SetMarkOnly(bool MarkOnly) {
  if (MarkOnly == FMarkOnly) return;
  FMarkOnly = MarkOnly;
  SetCursor(MarkOnly ? crDefault : HandleCursor(FPosition));
  Invalidate();
}

void TGrabHandle::Paint() {
  Canvas()->Brush()->SetColor(FMarkOnly ? clGray : clBlack);
  Canvas()->FillRect(ClientRect());
}

void TGrabHandle::MouseDown(TMouseButton Button, TShiftState, Integer X, Integer Y) {
  // A mark never becomes pressed, so the moves and the release that follow are not reported
  // either.
  if (Button != mbLeft || FMarkOnly) return;
  FPressed = true;
  if (FEvents.Pressed) FEvents.Pressed(FPosition, ClientToScreen({X, Y}));
}

void TGrabHandle::MouseMove(TShiftState, Integer X, Integer Y) {
  // Screen coordinates stay steady even when the handle is moved along with the control during the
  // drag; its client coordinates would shift with it.
  if (FPressed && FEvents.Dragged) FEvents.Dragged(ClientToScreen({X, Y}));
}

void TGrabHandle::MouseUp(TMouseButton Button, TShiftState, Integer, Integer) {
  if (Button != mbLeft || !FPressed) return;
  FPressed = false;
  if (FEvents.Released) FEvents.Released();
}

// The handles refer to FEvents without copying it, so it must be declared before FHandles, to be
// built first and destroyed last.
TGrabHandles::TGrabHandles(TGrabHandle::TEvents Events) : FEvents(std::move(Events)) {
  for (int I = 0; I < 8; ++I)
    FHandles[static_cast<std::size_t>(I)] =
        std::make_unique<TGrabHandle>(static_cast<THandlePosition>(I), FEvents);
}

void TGrabHandles::Show(TControl* Control, bool MarksOnly) {
  // No control and a control without a parent, such as the form itself, end alike: every handle is
  // taken off its window.
  TWinControl* Parent = Control != nullptr ? Control->Parent() : nullptr;
  TWinControl* Form = Parent != nullptr ? &FormOf(*Parent) : nullptr;
  const TRect OnForm = Parent != nullptr ? RectOnForm(*Parent, Control->BoundsRect()) : TRect();
  for (auto& Handle : FHandles) {
    if (Form == nullptr) {
      Handle->SetParent(nullptr);
      continue;
    }
    const TPoint C = HandleCentre(OnForm, Handle->Position());
    Handle->SetMarkOnly(MarksOnly);
    Handle->SetParent(Form);
    // Centres the handle on the point: with Size 5 and C.X 10 it covers pixels 8 to 12.
    Handle->SetBounds(C.X - Size / 2, C.Y - Size / 2, Size, Size);
    Handle->BringToFront();
  }
}

bool TGrabHandles::Contains(const TControl* Control) const {
  return std::any_of(FHandles.begin(), FHandles.end(),
                     [Control](const auto& Handle) { return Handle.get() == Control; });
}

} // namespace TavrelDesigner
