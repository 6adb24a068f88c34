/*
 * Keeps a tree of controls in step with the platform's windows. Children without a window and
 * children with one live in separate lists, and FPlaces and FWindowed index the windowed ones by
 * place and by stacking order, so each change to those lists, a handle or the bounds has to reach
 * them as well. Windows are made late, parent before child, when a handle is asked for or the
 * control comes to show. Messages can free a control while its own methods run, which is why
 * several methods hold a liveness token.
 */
#include "Platform/Controls/WinControl.h"

#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <unordered_map>

namespace Platform {

namespace {

std::unordered_map<HWND, TWinControl*>& WindowControls() {
  static std::unordered_map<HWND, TWinControl*> Map;
  return Map;
}

// Removes Child from List. The search starts at the end: a parent or owner frees its children
// last first, so each removal costs nothing however many children there are.
template <typename T> void EraseChild(std::vector<T*>& List, const TControl* Child) {
  const auto Found = std::find(List.rbegin(), List.rend(), Child);
  // base() of a reverse iterator points one past its element, hence the step: in A, B, C a match
  // on C has base() at the end, and next moves it back to C.
  if (Found != List.rend()) List.erase(std::next(Found).base());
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
  // A control that had a parent lost its window in RemoveControl above; this is for one without a
  // parent.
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
    // Does nothing for a windowed child, which is in the other list.
    EraseChild(FControls, Child);
    if (auto* W = dynamic_cast<TWinControl*>(Child)) EraseWinControl(W);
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
  // CreateParams only reads the parent's FHandle, so the windows above must exist first; the call
  // climbs to the top of the tree.
  if (FParent != nullptr) FParent->HandleNeeded();
  CreateHandle();
}

// Counts the children without a window first: with 2 of those and 3 windowed ones, index 3 is
// FWinControls[1]. An index out of range, negative ones included, throws from at.
TControl* TWinControl::Controls(int Index) const {
  const auto N = static_cast<int>(FControls.size());
  if (Index < N) return FControls.at(static_cast<std::size_t>(Index));
  return FWinControls.at(static_cast<std::size_t>(Index - N));
}

void TWinControl::InsertInList(TControl* AControl) {
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    FWinControls.push_back(W);
    // Comes before ChildWindowChanged, which asks FPlaces for the control's stack key.
    FPlaces.Add(W, W->BoundsRect());
    if (W->FHandle != nullptr) ChildWindowChanged(W, true);
  } else {
    FControls.push_back(AControl);
  }
  AControl->FParent = this;
}

void TWinControl::EraseWinControl(TWinControl* Control) {
  // Must come before FPlaces.Remove, as the entry in FWindowed is found by the stack key that
  // FPlaces holds.
  ChildWindowChanged(Control, false);
  EraseChild(FWinControls, Control);
  FPlaces.Remove(Control);
}

void TWinControl::WinControlsRestacked() {
  FPlaces.Restack(FWinControls);
  // The entries carry the old stack keys and could no longer be found, so the set is built anew.
  FWindowed.clear();
  for (TWinControl* C : FWinControls)
    if (C->FHandle != nullptr) FWindowed.emplace(FPlaces.StackKey(C), C);
}

void TWinControl::ChildWindowChanged(TWinControl* Control, bool HasWindow) {
  const std::pair Entry{FPlaces.StackKey(Control), Control};
  if (HasWindow)
    FWindowed.insert(Entry);
  else
    FWindowed.erase(Entry);
}

// Keeps the parent's FWindowed in step with the handle. Assigning FHandle directly would leave the
// parent with a wrong entry, so only the destructor does that, after leaving the parent.
void TWinControl::SetHandle(HWND Handle) {
  if (FHandle == Handle) return;
  FHandle = Handle;
  if (FParent != nullptr) FParent->ChildWindowChanged(this, Handle != nullptr);
}

void TWinControl::StoreBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // The parent finds windowed children by place, so its index has to move along with the fields.
  if (FParent != nullptr) FParent->FPlaces.Move(this, BoundsRect());
}

// InsertInList overwrites FParent, so the control must have left any former parent before this
// call.
void TWinControl::InsertControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent == this) return;
  // A control placed under itself would make a ring, and the loops that follow FParent upwards
  // would not end.
  for (TWinControl* P = this; P != nullptr; P = P->FParent)
    if (P == AControl) throw EInvalidOperation("A control cannot be placed inside itself");
  InsertInList(AControl);
  std::weak_ptr<bool> Alive = AControl->LivenessToken();
  // While a control is being read from a stream these steps are left out; Loaded updates its
  // showing state and alignment afterwards.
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
  // Sent while the control is still in its list, with 0 for leaving; InsertControl sends 1 once
  // the control is in.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    // Its window belongs under this control's window; it goes with the move.
    W->DestroyHandle();
    EraseWinControl(W);
  } else {
    AControl->InvalidateControl(AControl->Visible(), false);
    EraseChild(FControls, AControl);
  }
  AControl->FParent = nullptr;
  Realign();
}

// Finds the top-most child at a client point. The last of a list is on top and windowed children
// lie above the others, so both lists are searched backwards, windowed first. For Pos 50, 40 and a
// child at 30, 30 the child is asked about 20, 10, and its answer to CM_HITTEST can still let the
// point through.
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

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const TRect Before = BoundsRect();
  if (HandleAllocated()) {
    // With a window only the window is moved here; UpdateBounds is what copies a window's
    // rectangle into the fields.
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    StoreBounds(ALeft, ATop, AWidth, AHeight);
  }
  FollowExplicitBounds(Before);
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

void TWinControl::SetFocus() {
  // Handle() would create a missing window, so without one the control and all its parents must be
  // visible and enabled.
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

// Order counts within the child's own list, after the child is taken out: moving A to 1 in A, B, C
// gives B, A, C, and an Order of 9 puts it last.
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
  if (auto* W = dynamic_cast<TWinControl*>(C)) {
    Move(FWinControls, W);
    WinControlsRestacked();
  } else {
    Move(FControls, C);
  }
}

void TWinControl::Loaded() {
  // Catches up on what was put off during reading: the bounds, the windows and showing state, then
  // the alignment of the children.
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
  // May be null, as this does not create the parent's window; CreateWnd then throws for a child
  // style.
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
    // The window can outlive the control, and its messages are dropped then.
    if (Alive.expired()) return;
    // An exception must not unwind through the platform's message dispatch, so it is reported
    // here.
    try {
      WindowProc(Message);
    } catch (const std::exception& E) {
      Application().HandleException(E);
    }
  };
  HWND H = CreateWindowEx(Create);
  if (H == nullptr)
    throw EInvalidOperation(Format("Error creating window of '%s'", Name().c_str()));
  SetHandle(H);
  WindowControls()[H] = this;
}

void TWinControl::DestroyWnd() {
  // Kept in a local because FHandle may be null once DestroyWindow returns; the two steps after it
  // are harmless when repeated.
  HWND H = FHandle;
  DestroyWindow(H); // WM_DESTROY lets go of the handle
  WindowControls().erase(H);
  SetHandle(nullptr);
}

void TWinControl::CreateHandle() {
  if (FHandle != nullptr) return;
  CreateWnd();
  // Puts the window right below the nearest sibling above it that has one, so the stacking follows
  // FWinControls in whatever order the windows are made.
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
  const std::uint64_t Key = FPlaces.StackKey(Control);
  if (Key == 0) return HWND_TOP; // not a child
  // Keys grow towards the top, so this finds the next windowed sibling above. With keys 10, 20 and
  // 30, where 20 has no window, the answer for 10 is the window of 30; for 30 there is none above
  // and HWND_TOP is returned.
  const auto Next = FWindowed.lower_bound({Key + 1, nullptr});
  return Next != FWindowed.end() ? Next->second->FHandle : HWND_TOP;
}

// Does nothing while a parent is not showing, or when the tree does not end in a form; the
// control's own state does not matter here.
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
    // A copy, because the children's handlers may add or remove controls during the walk.
    const std::vector<TWinControl*> Children = FWinControls;
    for (TWinControl* C : Children) {
      if (Alive.expired()) return;
      C->UpdateShowing();
    }
  }
  // The children were brought up first, so they are in place when CM_SHOWINGCHANGED goes out. A
  // control that hides leaves its children's FShowing as it was.
  if (Alive.expired() || FHandle == nullptr || FShowing == ShowControl) return;
  FShowing = ShowControl;
  Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::UpdateBounds() {
  if (FHandle == nullptr) return;
  TRect R;
  GetWindowRect(FHandle, R);
  // A child's position is kept in its parent's client coordinates: a window at screen point 130,
  // 90 in a parent whose client area starts at 100, 50 is stored at 30, 40. Without a parent
  // window, screen coordinates stay.
  if (HWND P = GetParent(FHandle)) {
    TPoint TopLeft = R.TopLeft();
    Platform::ScreenToClient(P, TopLeft);
    R = Bounds(TopLeft.X, TopLeft.Y, R.Width(), R.Height());
  }
  StoreBounds(R.Left, R.Top, R.Width(), R.Height());
}

// Lets go of a window without destroying it. The map entry goes first, since SetHandle clears the
// key; with FShowing false, the next UpdateShowing can create and announce the window again.
void TWinControl::ForgetHandle() {
  WindowControls().erase(FHandle);
  SetHandle(nullptr);
  FShowing = false;
}

TWinControl* TWinControl::FindControl(HWND Window) {
  if (Window == nullptr) return nullptr;
  auto It = WindowControls().find(Window);
  return It != WindowControls().end() ? It->second : nullptr;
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
  // The order is kept even when there is no window yet; CreateHandle places the window by it
  // later.
  FParent->WinControlsRestacked();
  if (HandleAllocated())
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace Platform
