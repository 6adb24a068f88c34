#include "Platform/Controls/Form.h"

#include "Platform/Classes/Writer.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/MessageQueue.h"

namespace Platform {

namespace {

// In this table and the four below, names follow the order of the enum in Form.h. For the border
// icons the position is also the bit number.
const TEnumInfo& BorderStyleEnum() {
  static const TEnumInfo Info{
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return Info;
}
const TEnumInfo& PositionEnum() {
  static const TEnumInfo Info{{"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                               "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                               "poOwnerFormCenter"}};
  return Info;
}
const TEnumInfo& FormStyleEnum() {
  static const TEnumInfo Info{{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return Info;
}
const TEnumInfo& WindowStateEnum() {
  static const TEnumInfo Info{{"wsNormal", "wsMinimized", "wsMaximized"}};
  return Info;
}
const TEnumInfo& BorderIconsEnum() {
  static const TEnumInfo Info{{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return Info;
}

} // namespace

// The client area is the bounds less these widths: a 320 by 240 sizeable form has a client area of
// 320 - 4 - 4 = 312 by 240 - 23 - 4 = 213.
TRect FormFrame(TFormBorderStyle Style) {
  // The classic metrics: a 3-pixel fixed frame or a 4-pixel sizing frame, and a 19-pixel
  // caption (tool windows use the same here, so stored sizes come out as designed).
  switch (Style) {
  case bsNone:
    return {0, 0, 0, 0};
  case bsSingle:
  case bsDialog:
  case bsToolWindow:
    return {3, 22, 3, 3};
  case bsSizeable:
  case bsSizeToolWin:
    return {4, 23, 4, 4};
  }
  return {};
}

namespace {

// PixelsPerInch and TextHeight are read through the table but written by DefineProperties,
// after everything else the form stores, as form files have them.
bool StoredLast(const TForm&) {
  return false;
}

} // namespace

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo Info("TForm", &TWinControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TForm> B(I);
    Published::Align(B);
    B.Boolean("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll, true)
        .Set(
            "BorderIcons", BorderIconsEnum(), [](const TForm& F) { return F.BorderIcons().Bits(); },
            [](TForm& F, Cardinal V) { F.SetBorderIcons(TBorderIcons::FromBits(V)); },
            TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits())
        .Enumeration("BorderStyle", BorderStyleEnum(), &TForm::BorderStyle, &TForm::SetBorderStyle,
                     bsSizeable)
        .Integer("BorderWidth", &TForm::BorderWidth, &TForm::SetBorderWidth, 0);
    Published::Caption(B);
    const TIntegerRange Coordinates{MinCoordinate, MaxCoordinate};
    B.Integer("ClientHeight", Coordinates, &TForm::ClientHeight, &TForm::SetClientHeight)
        .Integer("ClientWidth", Coordinates, &TForm::ClientWidth, &TForm::SetClientWidth);
    Published::Color(B, clBtnFace);
    B.Boolean("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D, true);
    Published::Enabled(B);
    B.Boolean("ParentFont", &TForm::ParentFont, &TForm::SetParentFont, false);
    Published::Font(B);
    B.Enumeration("FormStyle", FormStyleEnum(), &TForm::FormStyle, &TForm::SetFormStyle, fsNormal)
        .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false)
        .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
        .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch, {}, StoredLast);
    Published::PopupMenu(B);
    B.Enumeration("Position", PositionEnum(), &TForm::Position, &TForm::SetPosition, poDesigned)
        .Boolean("Scaled", &TForm::Scaled, &TForm::SetScaled, true);
    Published::ShowHint(B);
    Published::Visible(B, false);
    B.Enumeration("WindowState", WindowStateEnum(), &TForm::WindowState, &TForm::SetWindowState,
                  wsNormal);
    Published::Event(B, "OnActivate", &TForm::OnActivate);
    Published::OnClick(B);
    Published::Event(B, "OnClose", &TForm::OnClose);
    Published::Event(B, "OnCloseQuery", &TForm::OnCloseQuery);
    Published::Event(B, "OnCreate", &TForm::OnCreate);
    Published::OnDblClick(B);
    Published::Event(B, "OnDestroy", &TForm::OnDestroy);
    Published::Event(B, "OnDeactivate", &TForm::OnDeactivate);
    Published::Event(B, "OnHide", &TForm::OnHide);
    Published::OnKeyDown(B);
    Published::OnKeyPress(B);
    Published::OnKeyUp(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    Published::Event(B, "OnPaint", &TForm::OnPaint);
    Published::Event(B, "OnResize", &TForm::OnResize);
    Published::Event(B, "OnShow", &TForm::OnShow);
    B.Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight, {}, StoredLast).Creatable();
  });
  return Info;
}

void TForm::DefineProperties(TFiler* Filer) {
  TWinControl::DefineProperties(Filer);
  // Every form file stores both, an inherited one too, whatever its ancestor has; the table
  // reads them.
  Filer->DefineProperty(
      "PixelsPerInch", {}, [this](TWriter& Writer) { Writer.WriteInteger(FPixelsPerInch); }, true);
  Filer->DefineProperty(
      "TextHeight", {}, [this](TWriter& Writer) { Writer.WriteInteger(FTextHeight); }, true);
}

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
  // Replaces the inherited style set instead of adding to it. csOpaque is not in it, so
  // invalidating the form or a non-opaque child also erases the background.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FVisible = false;
  FParentFont = false;
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  // Registers the form with the screen; the destructor must undo this, or the screen would keep a
  // dangling pointer.
  Screen().AddForm(this);
}

TForm::~TForm() {
  // OnDestroy runs first, while the form's members and base parts still exist.
  if (OnDestroy) OnDestroy(this);
  Screen().RemoveForm(this);
  // Clears the application's reference so it does not point at a destroyed form.
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // An existing window gets the new frame at once; otherwise CreateParams reads the style when the
  // window is made.
  if (HandleAllocated()) SetNonClientInset(FHandle, FormFrame(Value));
}

// With a window the base class answers. Before that the size is worked out from the bounds, and a
// form smaller than its frame gives 0 rather than a negative size: a sizeable form 5 wide has 5 -
// 8 = -3, clamped to 0.
TRect TForm::ClientRect() const {
  if (HandleAllocated()) return TWinControl::ClientRect();
  const TRect Frame = FormFrame(FBorderStyle);
  return {0, 0, std::max<Integer>(FWidth - Frame.Left - Frame.Right, 0),
          std::max<Integer>(FHeight - Frame.Top - Frame.Bottom, 0)};
}

TPoint TForm::ClientOrigin() const {
  if (HandleAllocated()) return TWinControl::ClientOrigin();
  // A bsDialog form at (100, 50) has its client origin at (103, 72).
  const TRect Frame = FormFrame(FBorderStyle);
  return {FLeft + Frame.Left, FTop + Frame.Top};
}

void TForm::CreateParams(TCreateParams& Params) {
  // The base class fills Params first; the lines below then turn the child window into a top-level
  // one with no parent and its own frame.
  TWinControl::CreateParams(Params);
  Params.Style &= ~WS_CHILD;
  Params.WndParent = nullptr;
  Params.NonClient = FormFrame(FBorderStyle);
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

TModalResult TForm::ShowModal() {
  // The form must be hidden and enabled on entry.
  if (Visible() || !Enabled()) throw EInvalidOperation("Cannot make a visible window modal");
  // A result left from an earlier run would end the loop before it handled a message.
  FModalResult = mrNone;
  FInModal = true;
  // A handler run by Show or by the loop can delete the form, so the token is taken before either
  // starts.
  std::weak_ptr<bool> Alive = LivenessToken();
  Show();
  // The token is tested first because FModalResult belongs to the form and cannot be read once it
  // is gone.
  while (!Alive.expired() && FModalResult == mrNone && !Application().Terminated()) {
    if (!Application().HandleMessageOrStop()) FModalResult = mrCancel;
  }
  // Must come before any member is used; a destroyed form counts as cancelled.
  if (Alive.expired()) return mrCancel;
  FInModal = false;
  Hide();
  // The result is still mrNone when the application was terminated during the loop, and callers
  // get mrCancel for that.
  return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TForm::Close() {
  if (FInModal) {
    FModalResult = mrCancel;
    return;
  }
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  if (!CanClose) return;
  // OnClose receives Action by reference, so without a handler the form is just hidden.
  TCloseAction Action = caHide;
  if (OnClose) OnClose(this, Action);
  if (Action == caNone) return;
  // Tested before the individual actions, so for the main form every action but caNone ends the
  // application.
  if (Application().MainForm() == this)
    Application().Terminate();
  else if (Action == caHide)
    Hide();
  else if (Action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

// Posts a message instead of deleting directly, so a form can be released from one of its own
// handlers, which is still running on it. CMRelease does the deletion.
void TForm::Release() {
  PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  // When another component is the root, the form adds nothing beyond its child controls.
  if (Root != this) return;
  for (int I = 0; I < ComponentCount(); ++I)
    if (!Components(I)->HasParent()) Proc(Components(I));
}

void TForm::Loaded() {
  TWinControl::Loaded();
}

// The canvas is bound to the paint DC only around OnPaint. If the handler destroys the form, its
// canvas is gone too and must not be unbound.
void TForm::PaintWindow(HDC DC) {
  FCanvas->FreeHandle();
  FCanvas->SetHandle(DC);
  std::weak_ptr<bool> Alive = LivenessToken();
  if (OnPaint) OnPaint(this);
  if (!Alive.expired()) FCanvas->SetHandle(nullptr);
}

void TForm::WMClose(TMessage&) {
  Close();
}

void TForm::CMShowingChanged(TMessage& Message) {
  std::weak_ptr<bool> Alive = LivenessToken();
  if (FShowing) {
    // Placement comes before OnShow, so the handler sees the final position and can still change
    // it. All four settings centre on the screen: a 320 by 240 form on a 1024 by 768 screen goes
    // to (352, 264).
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter ||
        FPosition == poMainFormCenter || FPosition == poOwnerFormCenter)
      SetBounds((Screen().Width() - FWidth) / 2, (Screen().Height() - FHeight) / 2, FWidth,
                FHeight);
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
  // The base handler runs last, and only if OnShow or OnHide left the form alive.
  if (!Alive.expired()) TWinControl::CMShowingChanged(Message);
}

void TForm::CMRelease(TMessage&) {
  // No member may be used after this statement.
  delete this;
}

} // namespace Platform
