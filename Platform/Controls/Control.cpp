#include "Platform/Controls/Control.h"

#include "Platform/Classes/Reader.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Controls/PopupMenu.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/Paint.h"

namespace Platform {

namespace {

// The control without a window that holds the capture through its parent's window.
TControl* GCaptureControl = nullptr;

} // namespace

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo Info("TControl", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TControl>(I)
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .IdentInteger("Cursor", Published::CursorToIdent, Published::IdentToCursor,
                      &TControl::Cursor, &TControl::SetCursor, crDefault)
        .String("Hint", &TControl::Hint, &TControl::SetHint,
                [](const TControl& C) { return C.IsHintStored(); });
  });
  return Info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->OnChange = [this](TObject*) { FontChanged(); };
  WindowProc = [this](TMessage& Message) { WndProc(Message); };
}

TControl::~TControl() {
  *FAlive = false;
  Application().ControlDestroyed(this);
  if (GCaptureControl == this) SetCaptureControl(nullptr);
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  InvalidateControl(FVisible, false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  RequestAlign();
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

TPoint TControl::ClientOrigin() const {
  TPoint Origin = FParent != nullptr ? FParent->ClientOrigin() : TPoint();
  Origin.X += FLeft;
  Origin.Y += FTop;
  return Origin;
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X + O.X, Point.Y + O.Y};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X - O.X, Point.Y - O.Y};
}

void TControl::SetClientSize(const TPoint& Size) {
  const TRect Client = ClientRect();
  SetBounds(FLeft, FTop, FWidth - Client.Right + Size.X, FHeight - Client.Bottom + Size.Y);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  RequestAlign();
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  std::weak_ptr<bool> Alive = FAlive;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  if (!Alive.expired()) RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (FParent != nullptr && !(ComponentState() & csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent != nullptr && !(ComponentState() & csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged() {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const TCaption& Value) {
  if (FText == Value) return;
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent != nullptr && !(ComponentState() & csReading))
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!(IsVisible || (ComponentState() & csDesigning)) || FParent == nullptr ||
      !FParent->HandleAllocated())
    return;
  const TRect R = BoundsRect();
  const bool Opaque = IsOpaque || FParent->ControlStyle().Contains(csOpaque);
  InvalidateRect(FParent->Handle(), &R, Opaque ? FALSE_ : TRUE_);
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent != nullptr) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  WindowProc(Message);
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
    if (!FControlStyle.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        break;
      }
    }
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      FControlState.Include(csLButtonDown);
      break;
    case WM_LBUTTONUP:
      FControlState.Exclude(csLButtonDown);
      break;
    }
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT: {
    TWMPaint View(Message);
    return WMPaint(View);
  }
  case WM_ERASEBKGND: {
    TWMEraseBkgnd View(Message);
    return WMEraseBkgnd(View);
  }
  case WM_NCHITTEST: {
    TWMNCHitTest View(Message);
    return WMNCHitTest(View);
  }
  case WM_WINDOWPOSCHANGING: {
    TWMWindowPosMsg View(Message);
    return WMWindowPosChanging(View);
  }
  case WM_WINDOWPOSCHANGED: {
    TWMWindowPosMsg View(Message);
    return WMWindowPosChanged(View);
  }
  case WM_SIZE: {
    TWMSize View(Message);
    return WMSize(View);
  }
  case WM_KEYDOWN: {
    TWMKey View(Message);
    return WMKeyDown(View);
  }
  case WM_KEYUP: {
    TWMKey View(Message);
    return WMKeyUp(View);
  }
  case WM_CHAR: {
    TWMKey View(Message);
    return WMChar(View);
  }
  case WM_MOUSEMOVE: {
    TWMMouse View(Message);
    return WMMouseMove(View);
  }
  case WM_LBUTTONDOWN: {
    TWMMouse View(Message);
    return WMLButtonDown(View);
  }
  case WM_LBUTTONUP: {
    TWMMouse View(Message);
    return WMLButtonUp(View);
  }
  case WM_LBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMLButtonDblClk(View);
  }
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMRButtonDown(View);
  }
  case WM_RBUTTONUP: {
    TWMMouse View(Message);
    return WMRButtonUp(View);
  }
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMMButtonDown(View);
  }
  case WM_MBUTTONUP: {
    TWMMouse View(Message);
    return WMMButtonUp(View);
  }
  case WM_SETCURSOR:
    return WMSetCursor(Message);
  case WM_SETFOCUS:
    return WMSetFocus(Message);
  case WM_KILLFOCUS:
    return WMKillFocus(Message);
  case WM_CLOSE:
    return WMClose(Message);
  case WM_CANCELMODE:
    return WMCancelMode(Message);
  case CM_VISIBLECHANGED:
    return CMVisibleChanged(Message);
  case CM_ENABLEDCHANGED:
    return CMEnabledChanged(Message);
  case CM_COLORCHANGED:
    return CMColorChanged(Message);
  case CM_FONTCHANGED:
    return CMFontChanged(Message);
  case CM_TEXTCHANGED:
    return CMTextChanged(Message);
  case CM_PARENTCOLORCHANGED:
    return CMParentColorChanged(Message);
  case CM_PARENTFONTCHANGED:
    return CMParentFontChanged(Message);
  case CM_PARENTSHOWHINTCHANGED:
    return CMParentShowHintChanged(Message);
  case CM_HITTEST:
    return CMHitTest(Message);
  case CM_MOUSEENTER:
    return CMMouseEnter(Message);
  case CM_MOUSELEAVE:
    return CMMouseLeave(Message);
  case CM_SHOWINGCHANGED:
    return CMShowingChanged(Message);
  case CM_INVALIDATE:
    return CMInvalidate(Message);
  case CM_RELEASE:
    return CMRelease(Message);
  default:
    DefaultHandler(Message);
  }
}

// The messages a control without a window leaves to the default handler.
void TControl::WMPaint(TWMPaint& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMNCHitTest(TWMNCHitTest& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMWindowPosChanging(TWMWindowPosMsg& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMWindowPosChanged(TWMWindowPosMsg& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMSize(TWMSize& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMKeyDown(TWMKey& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMKeyUp(TWMKey& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMChar(TWMKey& Message) {
  DefaultHandler(Message.Original);
}
void TControl::WMSetCursor(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::WMSetFocus(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::WMClose(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::CMTextChanged(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::CMShowingChanged(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::CMInvalidate(TMessage& Message) {
  DefaultHandler(Message);
}
void TControl::CMRelease(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_SETTEXT && Message.LParam != 0) {
    FText = *reinterpret_cast<const std::string*>(Message.LParam);
    Message.Result = 1;
  }
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TControl::SetZOrder(bool TopMost) {
  if (FParent == nullptr) return;
  auto& List = FParent->FControls;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  if (TopMost)
    List.push_back(this);
  else
    List.insert(List.begin(), this);
  InvalidateControl(FVisible, true);
}

void TControl::BringToFront() {
  SetZOrder(true);
}
void TControl::SendToBack() {
  SetZOrder(false);
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::SetName(const std::string& NewName) {
  const bool ChangeText = FControlStyle.Contains(csSetCaption) && !(ComponentState() & csLoading) &&
                          Name() == FText &&
                          !(Owner() != nullptr && (Owner()->ComponentState() & csLoading));
  TComponent::SetName(NewName);
  if (ChangeText) SetText(NewName);
}

void TControl::ReadState(TReader& Reader) {
  FControlState.Include(csReadingState);
  TComponent::ReadState(Reader);
  FControlState.Exclude(csReadingState);
  // What the stream left to the parent comes from the parent now that the record is read.
  if (FParent != nullptr) {
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
}

void TControl::RequestAlign() {
  if (FParent != nullptr) FParent->AlignControl(this);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseDown(Button, KeysToShiftState(Message.Keys) + Shift, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseUp(Button, KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMMouseMove(TWMMouse& Message) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  std::weak_ptr<bool> Alive = FAlive;
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (!Alive.expired()) DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  std::weak_ptr<bool> Alive = FAlive;
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    if (PtInRect(ClientRect(), SmallPointToPoint(Message.Pos()))) Click();
  }
  if (!Alive.expired()) DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  DoMouseDown(Message, mbRight, {});
}
void TControl::WMRButtonUp(TWMMouse& Message) {
  DoMouseUp(Message, mbRight);
}
void TControl::WMMButtonDown(TWMMouse& Message) {
  DoMouseDown(Message, mbMiddle, {});
}
void TControl::WMMButtonUp(TWMMouse& Message) {
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMCancelMode(TMessage&) {
  if (MouseCapture()) {
    SetMouseCapture(false);
    FControlState.Exclude(csLButtonDown);
    FControlState.Exclude(csClicked);
  }
}

void TControl::CMVisibleChanged(TMessage&) {
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}
void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor) return;
  if (Message.WParam != 0)
    SetColor(static_cast<TColor>(Message.LParam));
  else if (FParent != nullptr)
    SetColor(FParent->Color());
  FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& Message) {
  if (!FParentFont) return;
  if (Message.WParam != 0)
    SetFont(reinterpret_cast<const TFont*>(Message.LParam));
  else if (FParent != nullptr)
    SetFont(FParent->Font());
  FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint) return;
  if (FParent != nullptr) SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::CMHitTest(TMessage& Message) {
  Message.Result = HTCLIENT;
}

void TControl::CMMouseEnter(TMessage&) {
  if (FParent != nullptr) FParent->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage&) {
  if (FParent != nullptr) FParent->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
}

TControl* GetCaptureControl() {
  TControl* Result = TWinControl::FindControl(GetCapture());
  if (Result != nullptr && GCaptureControl != nullptr && GCaptureControl->Parent() == Result)
    Result = GCaptureControl;
  return Result;
}

void SetCaptureControl(TControl* Control) {
  ReleaseCapture();
  GCaptureControl = nullptr;
  if (Control == nullptr) return;
  auto* Window = dynamic_cast<TWinControl*>(Control);
  if (Window == nullptr) {
    if (Control->Parent() == nullptr) return;
    GCaptureControl = Control;
    Window = Control->Parent();
  }
  SetCapture(Window->Handle());
}

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  return S;
}

} // namespace Platform
