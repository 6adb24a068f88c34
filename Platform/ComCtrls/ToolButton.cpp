/*
 * Turns mouse input and property changes into the state and look of one tool button. SetParent and
 * the destructor keep the bar's list of buttons in step, and a change of position, width, style or
 * visibility makes the bar lay out its row again. Two flags give the pressed look: FHeld follows
 * the mouse while the left button is down, and FDown is the lasting state that Click and SetDown
 * change. Paint combines them with the bar's Flat, Images and ShowCaptions settings.
 */
#include "Platform/ComCtrls/ToolButton.h"

#include "Platform/ComCtrls/ToolBar.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/HintWindow.h"

#include <algorithm>

namespace Platform {

const TEnumInfo& ToolButtonStyleEnum() {
  static const TEnumInfo Info{
      {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"}};
  return Info;
}

namespace {

// The classic pattern of a checked button's face: highlight and face colours alternating.
void FillChecked(TCanvas* Canvas, const TRect& R) {
  // The start column shifts by one on odd rows, counted from R.Top: in an area 4 wide, row 0 has
  // highlight at columns 0 and 2, row 1 at 1 and 3.
  FillSolid(Canvas, R, clBtnFace);
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left + ((Y - R.Top) & 1); X < R.Right; X += 2)
      FillSolid(Canvas, {X, Y, X + 1, Y + 1}, clBtnHighlight);
}

// A vertical groove in the middle of R.
void DrawSeparatorLine(TCanvas* Canvas, const TRect& R) {
  // The groove is two pixels wide, shadow then highlight. For a separator 8 wide they fall on
  // columns 3 and 4.
  const Integer X = R.Left + R.Width() / 2 - 1;
  FillSolid(Canvas, {X, R.Top, X + 1, R.Bottom}, clBtnShadow);
  FillSolid(Canvas, {X + 1, R.Top, X + 2, R.Bottom}, clBtnHighlight);
}

} // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption};
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  HintManager().ControlDestroyed(this);
  // The bar holds a plain pointer to this button, so it has to be taken out of the list before the
  // object is gone.
  if (TToolBar* Bar = ToolBar()) Bar->RemoveButton(this);
}

const TClassInfo& TToolButton::StaticClassInfo() {
  static const TClassInfo Info(
      "TToolButton", &TGraphicControl::StaticClassInfo(), [](TClassInfo& I) {
        TClassBuilder<TToolButton> B(I);
        B.Boolean("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp, false);
        Published::Caption(B);
        B.Boolean("Down", &TToolButton::Down, &TToolButton::SetDown, false);
        Published::Enabled(B);
        B.Boolean("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped, false);
        B.Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1);
        B.Boolean("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate,
                  false);
        B.Boolean("Marked", &TToolButton::Marked, &TToolButton::SetMarked, false);
        Published::ParentShowHint(B);
        Published::PopupMenu(B);
        B.Boolean("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap, false);
        Published::ShowHint(B);
        B.Enumeration("Style", ToolButtonStyleEnum(), &TToolButton::Style, &TToolButton::SetStyle,
                      tbsButton);
        Published::Visible(B);
        Published::OnClick(B);
        Published::OnMouseDown(B);
        Published::OnMouseMove(B);
        Published::OnMouseUp(B);
        B.Creatable();
      });
  return Info;
}

TToolBar* TToolButton::ToolBar() const {
  // Gives null both without a parent and when the parent is some other kind of control, so callers
  // test the result.
  return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // ToolBar() reads the current parent, so the old bar must be left before the inherited call and
  // the new one joined after it.
  if (TToolBar* Old = ToolBar()) Old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (TToolBar* New = ToolBar()) New->InsertButton(this);
}

void TToolButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Only Left and the width affect the row. A move from outside does not reorder the buttons: the
  // bar's layout follows its list and sets a visible button back in its place.
  const bool Moved = ALeft != FLeft || AWidth != FWidth;
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (TToolBar* Bar = ToolBar(); Bar != nullptr && Moved && !Bar->FArranging) Bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // A button turned into a separator starts 8 wide. While loading, the stored width is kept
  // instead, since the bar does not set separator widths itself.
  if (IsSeparator() && !(ComponentState() & (csLoading | csReading))) SetWidth(8);
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
  Invalidate();
}

std::vector<TToolButton*> TToolButton::GroupMembers() const {
  TToolBar* Bar = ToolBar();
  if (Bar == nullptr) return {const_cast<TToolButton*>(this)};
  const auto& All = Bar->ButtonsInOrder();
  // Self + 1 below needs this button to be in the bar's list, which SetParent sees to.
  const auto Self = std::find(All.begin(), All.end(), this);
  auto InGroup = [](const TToolButton* B) { return B->FGrouped && B->FStyle == tbsCheck; };
  auto First = Self, Last = Self + 1;
  // The walk goes outwards from this button and stops at the first neighbour that is not a grouped
  // check button. For grouped checks A, B, C, then a separator, then grouped check D, the group of
  // B is A, B, C, and D stands alone.
  while (First != All.begin() && InGroup(*(First - 1)))
    --First;
  while (Last != All.end() && InGroup(*Last))
    ++Last;
  return {First, Last};
}

void TToolButton::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  Invalidate();
  // Only a grouped check button going down affects its neighbours. AllowAllUp is not consulted
  // here, so code can raise the last down button even where Click would leave it.
  if (!Value || !FGrouped || FStyle != tbsCheck) return;
  for (TToolButton* Other : GroupMembers())
    if (Other != this && Other->FDown) {
      Other->FDown = false;
      Other->Invalidate();
    }
}

void TToolButton::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::SetIndeterminate(bool Value) {
  if (FIndeterminate == Value) return;
  FIndeterminate = Value;
  Invalidate();
}

void TToolButton::SetMarked(bool Value) {
  if (FMarked == Value) return;
  FMarked = Value;
  Invalidate();
}

bool TToolButton::Pressed() const {
  return FDown || FHeld;
}

void TToolButton::SetHot(bool Value) {
  if (FHot == Value) return;
  FHot = Value;
  Invalidate();
}

void TToolButton::Click() {
  if (FStyle == tbsCheck) {
    if (!FGrouped)
      SetDown(!FDown);
    else if (!FDown)
      SetDown(true);
    else if (FAllowAllUp)
      SetDown(false);
  }
  // Comes after the toggle so that whatever the click sets off reads the new Down. It also runs
  // when a grouped button simply stayed down.
  TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  HintManager().CancelHint();
  if (Button == mbLeft && Enabled() && !IsSeparator()) {
    FHeld = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Dragging off the button lifts it and dragging back presses it again. Comparing with FHeld
  // limits the repaint to the moments the mouse crosses the border.
  if (FControlState.Contains(csLButtonDown) && !IsSeparator()) {
    const bool Inside = PtInRect(ClientRect(), {X, Y});
    if (Inside != FHeld) {
      FHeld = Inside;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FHeld) {
    FHeld = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::CMMouseEnter(TMessage& Message) {
  TGraphicControl::CMMouseEnter(Message);
  // A disabled button never becomes hot on entry, but the hint manager is told about the mouse
  // either way.
  SetHot(Enabled());
  HintManager().MouseEntered(this);
}

void TToolButton::CMMouseLeave(TMessage& Message) {
  TGraphicControl::CMMouseLeave(Message);
  SetHot(false);
  HintManager().MouseLeft(this);
}

void TToolButton::CMVisibleChanged(TMessage& Message) {
  TGraphicControl::CMVisibleChanged(Message);
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
}

void TToolButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TToolButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  Invalidate();
}

void TToolButton::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  TToolBar* Bar = ToolBar();
  const bool Flat = Bar != nullptr && Bar->Flat();
  if (IsSeparator()) {
    if (Flat || FStyle == tbsDivider) DrawSeparatorLine(C, R);
    return;
  }
  // Pressed wins over hot, and a flat button that is neither gets no frame at all.
  if (Pressed())
    DrawFrameEdge(C, R, Flat ? feSunkenSoft : feSunken);
  else if (!Flat)
    DrawFrameEdge(C, R, feRaised);
  else if (FHot)
    DrawFrameEdge(C, R, feRaisedSoft);
  // The pattern marks a button that rests in the down state. While the mouse holds it, the plain
  // face shows.
  if (FDown && !FHeld) FillChecked(C, R);

  const Integer Shift = Pressed() ? 1 : 0;
  const TRect Face = ClientRect();
  TImageList* Images = Bar != nullptr ? Bar->Images() : nullptr;
  // Without an image the caption gets the whole height of the face; otherwise it starts below the
  // image.
  Integer ImageBottom = Face.Top;
  if (Images != nullptr && FImageIndex >= 0) {
    const Integer TextSpace = Bar->ShowCaptions() ? C->TextHeight("W") : 0;
    // A 16 x 16 image on a 23 x 22 button without captions goes to (3, 3), or (4, 4) when pressed.
    const Integer X = (Face.Width() - Images->Width()) / 2 + Shift;
    const Integer Y = (Face.Height() - Images->Height() - TextSpace) / 2 + Shift;
    Images->Draw(C, X, Y, FImageIndex, Enabled() && !FIndeterminate);
    ImageBottom = Y + Images->Height();
  }
  if (Bar != nullptr && Bar->ShowCaptions()) {
    C->SetFont(Bar->Font());
    TRect Text{Face.Left + Shift, ImageBottom + Shift, Face.Right + Shift, Face.Bottom + Shift};
    DrawControlText(C, FText, Text, DT_CENTER | DT_SINGLELINE | DT_VCENTER, Enabled());
  }
}

} // namespace Platform
