/*
 * Draws a push button and turns input into clicks. The mouse handlers change FPressed through
 * SetPressed, which repaints only on a real change, and Paint picks the frame and caption position
 * from FPressed, FDefault and the focus. Click hands the button's modal result to its form before
 * the inherited click. ClickDialogButton reaches the same Click from the keyboard, by searching a
 * tree of controls for the button that answers Enter or Escape.
 */
#include "Platform/StdCtrls/Button.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/StdTypes.h"

namespace Platform {

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle =
      TControlStyle{csSetCaption, csOpaque, csDoubleClicks, csCaptureMouse, csClickEvents};
  // FColor is assigned directly, so the brush must be given the same colour by hand.
  FColor = clBtnFace;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FTabStop = true;
  SetBounds(0, 0, 75, 25);
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo Info("TButton", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TButton> B(I);
    B.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
    Published::Caption(B);
    B.Boolean("Default", &TButton::Default, &TButton::SetDefault, false);
    Published::Enabled(B);
    Published::Font(B);
    B.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
    Published::ParentFont(B);
    Published::ParentShowHint(B);
    Published::PopupMenu(B);
    Published::ShowHint(B);
    Published::TabOrder(B);
    Published::TabStop(B, true);
    Published::Visible(B);
    Published::OnClick(B);
    Published::OnEnter(B);
    Published::OnExit(B);
    Published::OnKeyDown(B);
    Published::OnKeyPress(B);
    Published::OnKeyUp(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    B.Creatable();
  });
  return Info;
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Invalidate();
}

void TButton::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TButton::Click() {
  // The form's result is set first, so an OnClick handler run by the inherited call can still
  // overrule it. A button outside any form skips this step.
  if (FModalResult != mrNone)
    if (TForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled()) SetPressed(true);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Dragging off a held button raises it and dragging back presses it again. PtInRect leaves out
  // the right and bottom edges: at width 75, X = 74 is inside and X = 75 is not.
  if (FControlState.Contains(csLButtonDown)) SetPressed(PtInRect(ClientRect(), {X, Y}));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Enabled() is not asked here, so a button disabled while held down still comes up.
  if (Button == mbLeft) SetPressed(false);
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FDefault || Focused()) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  if (FPressed) {
    Frame3D(C, R, clBtnShadow, clBtnShadow, 1);
    // Brings the inset to the two pixels that feRaised takes, so the face keeps its size: without
    // the outer frame, 75 by 25 gives 2,2,73,23 in both states.
    InflateRect(R, -1, -1);
  } else {
    DrawFrameEdge(C, R, feRaised);
  }
  FillSolid(C, R, FColor);
  if (FPressed) OffsetRect(R, 1, 1);
  C->SetFont(Font());
  DrawControlText(C, FText, R, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled());
}

void TButton::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

void TButton::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TButton::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TButton::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TButton::WMCancelMode(TMessage& Message) {
  TCustomControl::WMCancelMode(Message);
  // A cancelled mouse operation may have no mouse-up to follow, so the button is raised here.
  SetPressed(false);
}

bool ClickDialogButton(TWinControl* Parent, Word Key) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return false;
  // The search is depth first in Controls order and the first match wins, even if several buttons
  // are Default. A hidden or disabled container rules out everything inside it.
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* Child = Parent->Controls(I);
    if (!Child->Visible() || !Child->Enabled()) continue;
    if (auto* Button = dynamic_cast<TButton*>(Child)) {
      if (Key == VK_RETURN ? Button->Default() : Button->Cancel()) {
        // The loop must not go on after this: a click handler may change Parent's list of
        // controls.
        Button->Click();
        return true;
      }
    } else if (auto* Container = dynamic_cast<TWinControl*>(Child)) {
      if (ClickDialogButton(Container, Key)) return true;
    }
  }
  return false;
}

} // namespace Platform
