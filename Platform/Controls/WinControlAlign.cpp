// TWinControl: laying out the aligned children.

#include "Platform/Controls/WinControl.h"

namespace Platform {

namespace {

// Whether a control of this alignment is placed before Other when both have it: the platform
// keeps the stacking of aligned controls in the order of their positions.
bool InsertBefore(const TControl* C1, const TControl* C2, TAlign Align) {
  switch (Align) {
  case alTop:
    // The strict test puts a child after those with the same Top already in the list; the >= of
    // alBottom and alRight puts it before its equals.
    return C1->Top() < C2->Top();
  case alBottom:
    // Bottom children are placed from the edge upwards, so of two lower edges at 300 and 280 the
    // one at 300 comes first.
    return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
  case alLeft:
    return C1->Left() < C2->Left();
  case alRight:
    return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
  default:
    return false;
  }
}

void DoPosition(TControl* Control, TAlign Align, TRect& Rect) {
  Integer NewWidth = Rect.Right - Rect.Left;
  // A left or right child keeps its width and takes the height of the area. A negative width, left
  // when earlier children used up more than there was, is not passed on.
  if (NewWidth < 0 || Align == alLeft || Align == alRight) NewWidth = Control->Width();
  Integer NewHeight = Rect.Bottom - Rect.Top;
  if (NewHeight < 0 || Align == alTop || Align == alBottom) NewHeight = Control->Height();
  Integer NewLeft = Rect.Left;
  Integer NewTop = Rect.Top;
  switch (Align) {
  case alTop:
    Rect.Top += NewHeight;
    break;
  case alBottom:
    Rect.Bottom -= NewHeight;
    // With Rect.Bottom at 200 and a height of 30, both the new Rect.Bottom and the child's top are
    // 170.
    NewTop = Rect.Bottom;
    break;
  case alLeft:
    Rect.Left += NewWidth;
    break;
  case alRight:
    Rect.Right -= NewWidth;
    NewLeft = Rect.Right;
    break;
  default:
    break;
  }
  Control->SetBounds(NewLeft, NewTop, NewWidth, NewHeight);
  // A control that did not take the size it was given keeps the rest of the area for others.
  if (Control->Width() != NewWidth || Control->Height() != NewHeight) {
    switch (Align) {
    case alTop:
      // If 50 was given and the child settled at 40, Rect.Top moves back by 10.
      Rect.Top -= NewHeight - Control->Height();
      break;
    case alBottom:
      Rect.Bottom += NewHeight - Control->Height();
      break;
    case alLeft:
      Rect.Left -= NewWidth - Control->Width();
      break;
    case alRight:
      Rect.Right += NewWidth - Control->Width();
      break;
    default:
      break;
    }
  }
}

} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  const TAlign Order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign Align : Order) {
    std::vector<TControl*> List;
    auto Takes = [Align](TControl* C) {
      return C->Align() == Align &&
             (C->Visible() || ((C->ComponentState() & csDesigning) &&
                               !C->ControlStyle().Contains(csNoDesignVisible)));
    };
    // Entering first, AControl stays ahead of siblings with the same Top or Left.
    if (AControl != nullptr && Takes(AControl)) List.push_back(AControl);
    for (int I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      if (C == AControl || !Takes(C)) continue;
      std::size_t J = 0;
      while (J < List.size() && !InsertBefore(C, List[J], Align))
        ++J;
      List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
    }
    // Sorting is finished before a child moves, because DoPosition changes the positions
    // InsertBefore compares.
    for (TControl* C : List)
      DoPosition(C, Align, Rect);
  }
}

void TWinControl::AlignControl(TControl* AControl) {
  // CreateHandle calls Realign once there is a window to lay out in.
  if (!HandleAllocated() || (ComponentState() & csDestroying)) return;
  if (FAlignLevel != 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  // Keeps the level above 0, so requests made while the children are resized only set the flag
  // instead of recursing.
  DisableAlign();
  TRect R = ClientRect();
  AlignControls(AControl, R);
  // Drops the requests this layout itself caused; otherwise EnableAlign would start it over.
  FControlState.Exclude(csAlignmentNeeded);
  EnableAlign();
}

void TWinControl::Realign() {
  AlignControl(nullptr);
}

void TWinControl::EnableAlign() {
  // Calls nest: after two DisableAlign calls only the second EnableAlign lays out.
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

} // namespace Platform
