#include "Platform/Controls/WinControl.h"

#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Brush.h"
#include "Platform/Gdi/Clip.h"
#include "Platform/Gdi/DeviceContext.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"

#include <algorithm>
#include <unordered_map>

namespace Platform {

namespace {

std::unordered_map<HWND, TWinControl*>& WindowControls() {
  static std::unordered_map<HWND, TWinControl*> Map;
  return Map;
}

// Moves the DC's window origin so that (0, 0) lands at (X, Y) of the current coordinates.
void MoveWindowOrg(HDC DC, Integer DX, Integer DY) {
  TPoint Org;
  GetWindowOrgEx(DC, Org);
  SetWindowOrgEx(DC, Org.X - DX, Org.Y - DY, nullptr);
}

// Whether a control of this alignment is placed before Other when both have it: the platform
// keeps the stacking of aligned controls in the order of their positions.
bool InsertBefore(const TControl* C1, const TControl* C2, TAlign Align) {
  switch (Align) {
  case alTop:
    return C1->Top() < C2->Top();
  case alBottom:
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

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo Info("TWinControl", &TControl::StaticClassInfo());
  return Info;
}

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
  FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
  *FAlive = false;
  // Leave the parent while this is still a windowed control: by the time the base destructor
  // runs, the parent could no longer tell which of its lists holds it.
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (FHandle != nullptr) {
    // The window's messages must not reach a control that is half gone.
    HWND H = FHandle;
    SetWindowProcedure(H, nullptr);
    WindowControls().erase(H);
    FHandle = nullptr;
    DestroyWindow(H);
  }
  // The parent frees its children, as the platform does; each is detached first, so that it
  // does not come back to a parent that is going away.
  while (ControlCount() > 0) {
    TControl* Child = Controls(ControlCount() - 1);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), Child), FControls.end());
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), Child),
                       FWinControls.end());
    Child->FParent = nullptr;
    delete Child;
  }
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle != nullptr) return;
  if (FParent != nullptr) FParent->HandleNeeded();
  CreateHandle();
}

TControl* TWinControl::Controls(int Index) const {
  const auto N = static_cast<int>(FControls.size());
  if (Index < N) return FControls.at(static_cast<std::size_t>(Index));
  return FWinControls.at(static_cast<std::size_t>(Index - N));
}

void TWinControl::InsertInList(TControl* AControl) {
  if (auto* W = dynamic_cast<TWinControl*>(AControl))
    FWinControls.push_back(W);
  else
    FControls.push_back(AControl);
  AControl->FParent = this;
}

void TWinControl::InsertControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent == this) return;
  for (TWinControl* P = this; P != nullptr; P = P->FParent)
    if (P == AControl) throw EInvalidOperation("A control cannot be placed inside itself");
  InsertInList(AControl);
  std::weak_ptr<bool> Alive = AControl->LivenessToken();
  if (!(AControl->ComponentState() & csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (auto* W = dynamic_cast<TWinControl*>(AControl))
      W->UpdateControlState();
    else if (HandleAllocated())
      AControl->Invalidate();
    if (!Alive.expired()) AlignControl(AControl);
  }
  if (!Alive.expired()) Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent != this) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    // Its window belongs under this control's window; it goes with the move.
    W->DestroyHandle();
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), W),
                       FWinControls.end());
  } else {
    AControl->InvalidateControl(AControl->Visible(), false);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  }
  AControl->FParent = nullptr;
  Realign();
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled,
                                    bool AllowWinControls) const {
  auto Hit = [&](TControl* C) {
    const TPoint P{Pos.X - C->Left(), Pos.Y - C->Top()};
    const bool Shown = C->Visible() || ((C->ComponentState() & csDesigning) &&
                                        !C->ControlStyle().Contains(csNoDesignVisible));
    return Shown && (C->Enabled() || AllowDisabled) &&
           PtInRect(Rect(0, 0, C->Width(), C->Height()), P) &&
           C->Perform(CM_HITTEST, 0, PointToLParam(P)) != 0;
  };
  if (AllowWinControls)
    for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
      if (Hit(*It)) return *It;
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
    if (Hit(*It)) return *It;
  return nullptr;
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* C = Control; C != nullptr; C = C->Parent())
    if (C == this) return true;
  return false;
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  const TAlign Order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign Align : Order) {
    std::vector<TControl*> List;
    auto Takes = [Align](TControl* C) {
      return C->Align() == Align &&
             (C->Visible() || ((C->ComponentState() & csDesigning) &&
                               !C->ControlStyle().Contains(csNoDesignVisible)));
    };
    if (AControl != nullptr && Takes(AControl)) List.push_back(AControl);
    for (int I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      if (C == AControl || !Takes(C)) continue;
      std::size_t J = 0;
      while (J < List.size() && !InsertBefore(C, List[J], Align))
        ++J;
      List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
    }
    for (TControl* C : List)
      DoPosition(C, Align, Rect);
  }
}

void TWinControl::AlignControl(TControl* AControl) {
  if (!HandleAllocated() || (ComponentState() & csDestroying)) return;
  if (FAlignLevel != 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  DisableAlign();
  TRect R = ClientRect();
  AlignControls(AControl, R);
  FControlState.Exclude(csAlignmentNeeded);
  EnableAlign();
}

void TWinControl::Realign() {
  AlignControl(nullptr);
}

void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  FControlState.Include(csPaintCopy);
  TDCStateGuard Guard(DC);
  MoveWindowOrg(DC, X, Y);
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  const TRect Frame = HandleAllocated() ? GetNonClientInset(FHandle) : TRect();
  MoveWindowOrg(DC, Frame.Left, Frame.Top);
  std::weak_ptr<bool> Alive = FAlive;
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
  if (Alive.expired()) return;
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  if (Alive.expired()) return;
  const std::vector<TWinControl*> Children = FWinControls;
  for (TWinControl* C : Children)
    if (C->Visible()) C->PaintTo(DC, C->Left(), C->Top());
  FControlState.Exclude(csPaintCopy);
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (HandleAllocated()) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
  }
  RequestAlign();
}

TRect TWinControl::ClientRect() const {
  TRect R{0, 0, FWidth, FHeight};
  if (HandleAllocated()) GetClientRect(FHandle, R);
  return R;
}

TPoint TWinControl::ClientOrigin() const {
  if (!HandleAllocated()) return TControl::ClientOrigin();
  TPoint P;
  Platform::ClientToScreen(FHandle, P);
  return P;
}

void TWinControl::Invalidate() {
  Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::Update() {
  if (HandleAllocated()) UpdateWindow(FHandle);
}

void TWinControl::SetFocus() {
  if (HandleAllocated() || CanFocus()) Platform::SetFocus(Handle());
}

bool TWinControl::Focused() const {
  return HandleAllocated() && GetFocus() == FHandle;
}

bool TWinControl::CanFocus() const {
  for (const TWinControl* C = this; C != nullptr; C = C->FParent)
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C->Owner() == Root) Proc(C);
  }
}

void TWinControl::SetChildOrder(TComponent* Child, int Order) {
  auto* C = dynamic_cast<TControl*>(Child);
  if (C == nullptr || C->Parent() != this) return;
  auto Move = [Order](auto& List, auto* Item) {
    auto It = std::find(List.begin(), List.end(), Item);
    if (It == List.end()) return;
    List.erase(It);
    const auto At = std::clamp<std::ptrdiff_t>(Order, 0, static_cast<std::ptrdiff_t>(List.size()));
    List.insert(List.begin() + At, Item);
  };
  if (auto* W = dynamic_cast<TWinControl*>(C))
    Move(FWinControls, W);
  else
    Move(FControls, C);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  if (HandleAllocated()) UpdateBounds();
  UpdateControlState();
  Realign();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  Params.ClassStyle = FControlStyle.Contains(csDoubleClicks) ? CS_DBLCLKS : 0;
  Params.Bounds = BoundsRect();
  Params.WndParent = FParent != nullptr ? FParent->FHandle : nullptr;
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  if ((Params.Style & WS_CHILD) && Params.WndParent == nullptr)
    throw EInvalidOperation(Format("Control '%s' has no parent window", Name().c_str()));
  TCreateWindowParams Create;
  Create.Caption = Params.Caption;
  Create.Style = Params.Style;
  Create.ClassStyle = Params.ClassStyle;
  Create.Bounds = Params.Bounds;
  Create.NonClient = Params.NonClient;
  Create.Parent = Params.WndParent;
  std::weak_ptr<bool> Alive = FAlive;
  Create.Procedure = [this, Alive](TMessage& Message) {
    if (Alive.expired()) return;
    try {
      WindowProc(Message);
    } catch (const std::exception& E) {
      Application().HandleException(E);
    }
  };
  HWND H = CreateWindowEx(Create);
  if (H == nullptr)
    throw EInvalidOperation(Format("Error creating window of '%s'", Name().c_str()));
  FHandle = H;
  WindowControls()[H] = this;
}

void TWinControl::DestroyWnd() {
  HWND H = FHandle;
  DestroyWindow(H); // WM_DESTROY lets go of the handle
  WindowControls().erase(H);
  FHandle = nullptr;
}

void TWinControl::CreateHandle() {
  if (FHandle != nullptr) return;
  CreateWnd();
  if (FParent != nullptr)
    SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  UpdateBounds();
  Realign();
}

void TWinControl::DestroyHandle() {
  if (FHandle == nullptr) return;
  FControlState.Include(csDestroyingHandle);
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
}

HWND TWinControl::PrecedingWindow(const TWinControl* Control) const {
  auto It = std::find(FWinControls.begin(), FWinControls.end(), Control);
  if (It == FWinControls.end()) return HWND_TOP;
  for (++It; It != FWinControls.end(); ++It)
    if ((*It)->FHandle != nullptr) return (*It)->FHandle;
  return HWND_TOP;
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  const std::vector<TControl*> List = FControls;
  auto It = First != nullptr ? std::find(List.begin(), List.end(), First) : List.begin();
  if (It == List.end()) It = List.begin();
  TRect Box;
  GetClipBox(DC, Box);
  for (; It != List.end(); ++It) {
    TControl* C = *It;
    if (!C->Visible() &&
        !((C->ComponentState() & csDesigning) && !C->ControlStyle().Contains(csNoDesignVisible)))
      continue;
    TRect Hit;
    if (!IntersectRect(Hit, Box, C->BoundsRect())) continue;
    TDCStateGuard Guard(DC);
    MoveWindowOrg(DC, C->Left(), C->Top());
    IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
    C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  }
}

void TWinControl::PaintHandler(TWMPaint& Message) {
  HDC DC = Message.DC;
  PAINTSTRUCT PS;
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

void TWinControl::NotifyControls(Cardinal Msg) {
  TMessage Message{Msg, 0, 0, 0};
  std::weak_ptr<bool> Alive = FAlive;
  for (int I = ControlCount() - 1; I >= 0 && !Alive.expired(); --I) {
    if (I >= ControlCount()) continue;
    Controls(I)->WindowProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::UpdateControlState() {
  const TWinControl* Control = this;
  while (Control->FParent != nullptr) {
    Control = Control->FParent;
    if (!Control->FShowing) return;
  }
  if (dynamic_cast<const TForm*>(Control) != nullptr) UpdateShowing();
}

void TWinControl::UpdateShowing() {
  const bool ShowControl = (FVisible || ((ComponentState() & csDesigning) &&
                                         !FControlStyle.Contains(csNoDesignVisible))) &&
                           !FControlState.Contains(csReadingState);
  std::weak_ptr<bool> Alive = FAlive;
  if (ShowControl) {
    if (FHandle == nullptr) CreateHandle();
    const std::vector<TWinControl*> Children = FWinControls;
    for (TWinControl* C : Children) {
      if (Alive.expired()) return;
      C->UpdateShowing();
    }
  }
  if (Alive.expired() || FHandle == nullptr || FShowing == ShowControl) return;
  FShowing = ShowControl;
  Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::UpdateBounds() {
  if (FHandle == nullptr) return;
  TRect R;
  GetWindowRect(FHandle, R);
  if (HWND P = GetParent(FHandle)) {
    TPoint TopLeft = R.TopLeft();
    Platform::ScreenToClient(P, TopLeft);
    R = Bounds(TopLeft.X, TopLeft.Y, R.Width(), R.Height());
  }
  FLeft = R.Left;
  FTop = R.Top;
  FWidth = R.Width();
  FHeight = R.Height();
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
  TControl* Control = nullptr;
  const TPoint Pos{Message.XPos, Message.YPos};
  if (GetCapture() == FHandle) {
    TControl* Captured = GetCaptureControl();
    if (Captured != this && Captured != nullptr && Captured->Parent() == this) Control = Captured;
  } else {
    Control = ControlAtPos(Pos, false);
  }
  if (Control == nullptr) return false;
  Message.Result = Control->Perform(Message.Msg, Message.Keys,
                                    MakeLParam(Pos.X - Control->Left(), Pos.Y - Control->Top()));
  return true;
}

void TWinControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST &&
      !(ComponentState() & csDesigning)) {
    TWMMouse Mouse(Message);
    if (IsControlMouseMsg(Mouse)) return;
  }
  std::weak_ptr<bool> Alive = FAlive;
  TControl::WndProc(Message);
  if (Message.Msg == WM_DESTROY && !Alive.expired() && FHandle != nullptr) {
    WindowControls().erase(FHandle);
    FHandle = nullptr;
    FShowing = false;
  }
}

// What the window manager does with a message nobody handled.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETTEXT:
    TControl::DefaultHandler(Message);
    if (HandleAllocated()) SetWindowTextA(FHandle, FText);
    return;
  case WM_NCHITTEST: {
    if (!HandleAllocated()) return;
    TPoint P = LParamToPoint(Message.LParam);
    TRect Window;
    GetWindowRect(FHandle, Window);
    if (!PtInRect(Window, P)) {
      Message.Result = HTNOWHERE;
      return;
    }
    Platform::ScreenToClient(FHandle, P);
    TRect Client;
    GetClientRect(FHandle, Client);
    const TRect Frame = GetNonClientInset(FHandle);
    Message.Result = PtInRect(Client, P)                        ? HTCLIENT
                     : P.Y < 0 && P.Y >= Frame.Left - Frame.Top ? HTCAPTION
                                                                : HTBORDER;
    return;
  }
  case WM_PAINT: {
    PAINTSTRUCT PS;
    if (BeginPaint(FHandle, PS) != nullptr) EndPaint(FHandle, PS);
    return;
  }
  case WM_SETCURSOR: {
    // The parent decides first; a window nobody decides for shows the arrow.
    if (HWND P = GetParent(FHandle)) {
      if (SendMessage(P, WM_SETCURSOR, Message.WParam, Message.LParam) != 0) {
        Message.Result = 1;
        return;
      }
    }
    if (LoSmall(Message.LParam) == HTCLIENT && GetParent(FHandle) == nullptr)
      Platform::SetCursor(LoadCursor(IDC_ARROW));
    return;
  }
  default:
    TControl::DefaultHandler(Message);
  }
}

TWinControl* TWinControl::FindControl(HWND Window) {
  if (Window == nullptr) return nullptr;
  auto It = WindowControls().find(Window);
  return It != WindowControls().end() ? It->second : nullptr;
}

void TWinControl::WMPaint(TWMPaint& Message) {
  PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  FillRect(Message.DC, ClientRect(), FBrush->Handle());
  Message.Result = 1;
}

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) {
  if ((ComponentState() & csDesigning) && FParent != nullptr) {
    Message.Result = HTCLIENT;
    return;
  }
  TMessage M{Message.Msg, 0, MakeLParam(Message.XPos, Message.YPos), 0};
  DefaultHandler(M);
  Message.Result = M.Result;
}

void TWinControl::WMWindowPosChanged(TWMWindowPosMsg&) {
  UpdateBounds();
}

void TWinControl::WMSize(TWMSize&) {
  UpdateBounds();
  Realign();
}

void TWinControl::WMSetCursor(TMessage& Message) {
  if (reinterpret_cast<HWND>(Message.WParam) == FHandle && LoSmall(Message.LParam) == HTCLIENT) {
    TCursor Cursor = Screen().Cursor();
    if (Cursor == crDefault) {
      TPoint P;
      GetCursorPos(P);
      if (TControl* C = ControlAtPos(ScreenToClient(P), false)) Cursor = C->Cursor();
      if (Cursor == crDefault) Cursor = FCursor;
    }
    if (Cursor != crDefault) {
      Platform::SetCursor(Screen().Cursors(Cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::WMSetFocus(TMessage&) {
  DoEnter();
}
void TWinControl::WMKillFocus(TMessage&) {
  DoExit();
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  Word Key = Message.CharCode;
  KeyDown(Key, {});
  if (Key == 0) Message.Result = 1;
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  Word Key = Message.CharCode;
  KeyUp(Key, {});
  if (Key == 0) Message.Result = 1;
}

void TWinControl::WMChar(TWMKey& Message) {
  char Key = static_cast<char>(Message.CharCode);
  KeyPress(Key);
  if (Key == 0) Message.Result = 1;
}

void TWinControl::CMVisibleChanged(TMessage&) {
  if (!(ComponentState() & csDesigning) || FControlStyle.Contains(csNoDesignVisible))
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (HandleAllocated() && !(ComponentState() & csDesigning))
    EnableWindow(FHandle, Enabled() ? TRUE_ : FALSE_);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message);
  FBrush->SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowingChanged(TMessage&) {
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMInvalidate(TMessage&) {
  if (HandleAllocated())
    InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? FALSE_ : TRUE_);
}

void TWinControl::SetZOrder(bool TopMost) {
  if (FParent == nullptr) {
    if (HandleAllocated())
      SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  auto& List = FParent->FWinControls;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  if (TopMost)
    List.push_back(this);
  else
    List.insert(List.begin(), this);
  if (HandleAllocated())
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace Platform
