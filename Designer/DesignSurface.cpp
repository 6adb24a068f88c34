/*
 * Turns mouse and key messages of a designed form into selecting, placing, moving, sizing and
 * deleting its components. Attach puts a hook in the WindowProc of the form and its controls; the
 * hook asks DesignMessage first and gives WndProc what that declines. A left press goes to
 * MouseDown, which adds the chosen class or selects and starts a drag; the grab handles start,
 * continue and end drags through the same BeginDrag, DragTo and EndDrag. FSelection is null while
 * the form itself is selected.
 */
#include "Designer/DesignSurface.h"

#include "Designer/ComponentNaming.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/Input.h"

#include <algorithm>
#include <strings.h>
#include <utility>
#include <vector>

namespace TavrelDesigner {

using namespace Platform;

namespace {

// A control that comes without a size of its own is placed at this size.
constexpr Integer DefaultSide = 65;

// Rounds to the nearest multiple of GridSize, halves away from zero: 11 gives 15 / 8 * 8 = 8 and
// 12 gives 16. Negative values are rounded as positives and negated, since integer division
// truncates toward zero; -12 gives -16.
Integer SnapToGrid(Integer Value) {
  constexpr Integer G = TDesignSurface::GridSize;
  return Value >= 0 ? (Value + G / 2) / G * G : -((-Value + G / 2) / G * G);
}

TShiftState ModifierState() {
  TShiftState Shift;
  if (KeyIsDown(VK_SHIFT)) Shift.Include(ssShift);
  if (KeyIsDown(VK_CONTROL)) Shift.Include(ssCtrl);
  if (KeyIsDown(VK_MENU)) Shift.Include(ssAlt);
  return Shift;
}

bool IsMouseMessage(Cardinal Msg) {
  return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST;
}

// How deep Control lies under Root (0 for Root's own children).
int Depth(const TControl* Control) {
  int D = 0;
  for (const TControl* C = Control->Parent(); C != nullptr; C = C->Parent())
    ++D;
  return D;
}

// A control counts as within itself. An Ancestor that is not a control matches nothing, as the
// walk meets only controls.
bool Within(const TControl* Control, const TComponent* Ancestor) {
  for (const TControl* C = Control; C != nullptr; C = C->Parent())
    if (C == Ancestor) return true;
  return false;
}

} // namespace

// The callbacks capture this, which stays valid because the surface can be neither copied nor
// moved.
TDesignSurface::TDesignSurface(TEvents Events)
    : FEvents(std::move(Events)),
      FHandles(TGrabHandle::TEvents{
          [this](THandlePosition Side, TPoint P) { BeginDrag(TDrag::Resize, Side, P); },
          [this](TPoint P) { DragTo(P); }, [this] { EndDrag(); }}) {}

// The hooks capture this, so they must be removed before the surface goes. A form still attached
// must therefore still exist here.
TDesignSurface::~TDesignSurface() {
  Attach(nullptr);
}

// The old form is unhooked first, so it must be alive when another one, or nullptr, is attached.
// SelectionChanged is reported on attaching but not on detaching.
void TDesignSurface::Attach(TDesignForm* Form) {
  FHandles.Show(nullptr);
  if (FForm != nullptr) {
    Unhook(*FForm);
    for (int I = 0; I < FForm->ComponentCount(); ++I)
      if (auto* C = dynamic_cast<TControl*>(FForm->Components(I))) Unhook(*C);
  }
  FForm = Form;
  FSelection = nullptr;
  FDrag = TDrag::None;
  if (FForm == nullptr) return;
  Hook(*FForm);
  for (int I = 0; I < FForm->ComponentCount(); ++I)
    if (auto* C = dynamic_cast<TControl*>(FForm->Components(I))) Hook(*C);
  if (FEvents.SelectionChanged) FEvents.SelectionChanged();
}

// Replaces WindowProc rather than chaining to the former one, so hooking a control twice does no
// harm and Unhook needs no saved value.
void TDesignSurface::Hook(TControl& Control) {
  Control.WindowProc = [this, &Control](TMessage& M) {
    if (!DesignMessage(Control, M)) Control.WndProc(M);
  };
}

void TDesignSurface::Unhook(TControl& Control) {
  Control.WindowProc = [&Control](TMessage& M) { Control.WndProc(M); };
}

void TDesignSurface::Select(TComponent* Component) {
  // Storing the form as null lets the other methods test for it with a plain null check.
  FSelection = Component == FForm ? nullptr : Component;
  ShowHandles();
  if (FEvents.SelectionChanged) FEvents.SelectionChanged();
}

void TDesignSurface::SelectByName(const std::string& Name) {
  if (FForm == nullptr) return;
  if (strcasecmp(Name.c_str(), FForm->Name().c_str()) == 0) return Select(nullptr);
  TComponent* Found = FForm->FindComponent(Name);
  if (Found == nullptr)
    throw EComponentError(Format("The form has no component named %s", Name.c_str()));
  Select(Found);
}

// For the form, or a component that is not a control, the cast gives null and no handles are
// shown.
void TDesignSurface::ShowHandles() {
  FHandles.Show(dynamic_cast<TControl*>(FSelection));
}

TControl& TDesignSurface::SelectedControl() const {
  auto* Control = dynamic_cast<TControl*>(FSelection);
  if (Control == nullptr)
    throw EInvalidOperation(FSelection == nullptr ? std::string("The form itself is not moved here")
                                                  : FSelection->Name() + " is not a control");
  return *Control;
}

TControl* TDesignSurface::ControlAt(TPoint ScreenPoint) const {
  if (FForm == nullptr) return nullptr;
  TWinControl* Container = FForm;
  for (;;) {
    const TPoint P = Container->ScreenToClient(ScreenPoint);
    TControl* Hit = nullptr;
    // Searches from the last control to the first, so the later one wins where two overlap.
    // Controls the form does not own, such as the inner parts of a compound control, are passed
    // over, and their container is the answer.
    for (int I = Container->ControlCount() - 1; I >= 0 && Hit == nullptr; --I) {
      TControl* C = Container->Controls(I);
      if (C->Owner() == FForm && PtInRect(C->BoundsRect(), P)) Hit = C;
    }
    if (Hit == nullptr) return Container;
    auto* Inner = dynamic_cast<TWinControl*>(Hit);
    if (Inner == nullptr) return Hit;
    Container = Inner;
  }
}

TComponent& TDesignSurface::Add(const TClassInfo& Class, TPoint At) {
  if (FForm == nullptr) throw EInvalidOperation("No form is being designed");
  if (!Class.CanCreate())
    throw EComponentError(Format("Cannot create an instance of %s", Class.Name().c_str()));
  if (FEvents.Changing) FEvents.Changing();
  // Until release below, Made destroys the component if a later step raises.
  std::unique_ptr<TComponent> Made(Class.Create(FForm));
  Made->SetName(UniqueComponentName(*FForm, Class));
  if (auto* Control = dynamic_cast<TControl*>(Made.get())) {
    TControl* Under = ControlAt(FForm->ClientToScreen(At));
    auto* Parent = dynamic_cast<TWinControl*>(Under);
    while (Parent != FForm && !Parent->ControlStyle().Contains(csAcceptsControls))
      Parent = Parent->Parent();
    // The point is converted to the parent's coordinates before snapping, so the grid starts at
    // the parent's corner: with a panel's client area at (20, 20), a click at (50, 37) is (30, 17)
    // there and snaps to (32, 16).
    const TPoint P = Parent->ScreenToClient(FForm->ClientToScreen(At));
    const Integer W = Control->Width() > 0 ? Control->Width() : DefaultSide;
    const Integer H = Control->Height() > 0 ? Control->Height() : DefaultSide;
    const bool Free = KeyIsDown(VK_MENU);
    Control->SetBounds(Free ? P.X : SnapToGrid(P.X), Free ? P.Y : SnapToGrid(P.Y), W, H);
    Control->SetParent(Parent);
    Hook(*Control);
  }
  Made->SetDesigning(true);
  TComponent& Added = *Made.release();
  Select(&Added);
  if (FEvents.Changed) FEvents.Changed();
  return Added;
}

void TDesignSurface::MoveSelection(Integer DX, Integer DY) {
  // Fetched before Changing, so an unsuitable selection raises without announcing a change.
  TControl& C = SelectedControl();
  if (FEvents.Changing) FEvents.Changing();
  C.SetBounds(C.Left() + DX, C.Top() + DY, C.Width(), C.Height());
  ShowHandles();
  if (FEvents.Changed) FEvents.Changed();
}

void TDesignSurface::SizeSelection(Integer Width, Integer Height) {
  TControl& C = SelectedControl();
  if (Width < 0 || Height < 0) throw EInvalidOperation("A size cannot be negative");
  if (FEvents.Changing) FEvents.Changing();
  C.SetBounds(C.Left(), C.Top(), Width, Height);
  ShowHandles();
  if (FEvents.Changed) FEvents.Changed();
}

void TDesignSurface::DeleteSelection() {
  if (FSelection == nullptr) throw EInvalidOperation("The form itself cannot be deleted");
  if (FEvents.Changing) FEvents.Changing();
  // The handles must leave the control before it is deleted.
  FHandles.Show(nullptr);
  // The controls on the selection go too, innermost first.
  std::vector<TComponent*> Doomed{FSelection};
  // Collected first and deleted later, because deleting during this loop would shift the component
  // indexes.
  for (int I = 0; I < FForm->ComponentCount(); ++I) {
    auto* C = dynamic_cast<TControl*>(FForm->Components(I));
    if (C != nullptr && C != FSelection && Within(C, FSelection)) Doomed.push_back(C);
  }
  // A button on a panel has one more parent than the panel, so it sorts ahead and is deleted while
  // its parent still exists.
  std::stable_sort(Doomed.begin(), Doomed.end(), [](TComponent* A, TComponent* B) {
    auto* CA = dynamic_cast<TControl*>(A);
    auto* CB = dynamic_cast<TControl*>(B);
    return (CA ? Depth(CA) : 0) > (CB ? Depth(CB) : 0);
  });
  for (TComponent* C : Doomed)
    delete C;
  // Drops the pointer to the deleted component before Changed lets the host look at the selection.
  Select(nullptr);
  if (FEvents.Changed) FEvents.Changed();
}

// True means the message stops here. That holds for mouse messages the switch ignores too, so the
// control sees none of them.
bool TDesignSurface::DesignMessage(TControl& Control, TMessage& Message) {
  if (IsMouseMessage(Message.Msg)) {
    const TWMMouse Mouse(Message);
    // Screen coordinates give one common frame, whichever control received the message.
    const TPoint Screen = Control.ClientToScreen({Mouse.XPos, Mouse.YPos});
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps the moves and the release coming when the pointer leaves the window during a
      // drag.
      if (auto* Windowed = dynamic_cast<TWinControl*>(&Control)) SetCapture(Windowed->Handle());
      MouseDown(Control, Screen);
      break;
    case WM_MOUSEMOVE:
      if (FDrag != TDrag::None) DragTo(Screen);
      break;
    case WM_LBUTTONUP:
      if (FDrag != TDrag::None) EndDrag();
      break;
    default:
      break;
    }
    return true;
  }
  if (Message.Msg == WM_KEYDOWN) {
    const Word Key = TWMKey(Message).CharCode;
    // With the form selected, Delete goes to the host like other keys.
    if (Key == VK_DELETE && FSelection != nullptr)
      DeleteSelection();
    else if (FEvents.Key)
      FEvents.Key(Key, ModifierState());
    return true;
  }
  if (Message.Msg == WM_CLOSE && &Control == FForm) {
    if (FEvents.Close) FEvents.Close();
    return true;
  }
  // Typing on the designed form reaches none of its controls.
  return Message.Msg == WM_CHAR;
}

void TDesignSurface::MouseDown(TControl&, TPoint ScreenPoint) {
  // Focus on the form brings the key messages that follow a click to its hook.
  if (FForm->HandleAllocated()) SetFocus(FForm->Handle());
  if (FPlacing != nullptr) {
    // Cleared before Add, so one click places one component and a failed Add does not leave the
    // class chosen.
    const TClassInfo* Class = std::exchange(FPlacing, nullptr);
    Add(*Class, FForm->ScreenToClient(ScreenPoint));
    return;
  }
  TControl* Hit = ControlAt(ScreenPoint);
  Select(Hit);
  // A click on the form itself leaves FSelection null and starts no drag.
  if (FSelection != nullptr) BeginDrag(TDrag::Move, hpTopLeft, ScreenPoint);
}

void TDesignSurface::BeginDrag(TDrag Kind, THandlePosition Side, TPoint ScreenPoint) {
  FDrag = Kind;
  FDragSide = Side;
  FDragStart = ScreenPoint;
  // DragTo works from these starting bounds, not from the last position, so small movements add up
  // instead of being lost to snapping.
  FDragBounds = SelectedControl().BoundsRect();
  FDragChanged = false;
}

void TDesignSurface::DragTo(TPoint ScreenPoint) {
  if (FDrag == TDrag::None || dynamic_cast<TControl*>(FSelection) == nullptr) return;
  const bool Free = KeyIsDown(VK_MENU);
  auto Place = [Free](Integer V) { return Free ? V : SnapToGrid(V); };
  const Integer DX = ScreenPoint.X - FDragStart.X;
  const Integer DY = ScreenPoint.Y - FDragStart.Y;
  TRect R = FDragBounds;
  if (FDrag == TDrag::Move) {
    // The position is snapped, not the distance: from Left 16, a pull of 3 gives 19 and stays at
    // 16, while a pull of 5 gives 21 and lands on 24.
    R = Bounds(Place(R.Left + DX), Place(R.Top + DY), R.Width(), R.Height());
  } else {
    // The sign of S tells which edge follows the pointer, and 0 leaves both edges of that axis
    // alone. The min and max stop an edge at the opposite one: Left 16 pulled by 30 snaps to 48,
    // but with Right at 40 it stops there with zero width.
    const TPoint S = HandleSides(FDragSide);
    if (S.X < 0) R.Left = std::min(Place(R.Left + DX), R.Right);
    if (S.X > 0) R.Right = std::max(Place(R.Right + DX), R.Left);
    if (S.Y < 0) R.Top = std::min(Place(R.Top + DY), R.Bottom);
    if (S.Y > 0) R.Bottom = std::max(Place(R.Bottom + DY), R.Top);
  }
  TControl& C = SelectedControl();
  if (R == C.BoundsRect()) return;
  // Changing is sent once per drag, just before the first real change, so a whole drag is a single
  // change to undo and a click without movement is none.
  if (!FDragChanged && FEvents.Changing) FEvents.Changing();
  FDragChanged = true;
  C.SetBoundsRect(R);
  ShowHandles();
}

void TDesignSurface::EndDrag() {
  // Copied because the drag state is reset before Changed is called, so its handler finds no drag
  // in progress.
  const bool Changed = FDragChanged;
  FDrag = TDrag::None;
  FDragChanged = false;
  if (GetCapture() != nullptr) ReleaseCapture();
  if (Changed && FEvents.Changed) FEvents.Changed();
}

} // namespace TavrelDesigner
