/*
 * Turns the mouse and key messages of a designed form into selecting, placing, moving, sizing and
 * deleting its components. Hook puts DesignMessage in front of a control's own WndProc; a press
 * there runs MouseDown and BeginDrag, moves run DragTo and the release runs EndDrag, and the grab
 * handles join the same path for resizing. Edits by command run through ChangeControls instead.
 * Both paths work on FSelected, and ShowHandles has to follow a change of it or of the selected
 * bounds.
 */
#include "FormDesigner/DesignSurface.h"

#include "FormDesigner/ComponentNaming.h"
#include "FormDesigner/DesignOutline.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/Input.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <utility>

namespace TavrelDesigner {

using namespace Platform;

namespace {

// A control that comes without a size of its own is placed at this size.
constexpr Integer DefaultSide = 65;
// A drag or rubber band no longer than this in either axis is a click.
constexpr Integer DragThreshold = 3;

// Rounds to the nearest multiple of 8, a half going away from zero: 11 gives 8, 12 gives 16 and
// -12 gives -16. Negative values are mirrored because integer division cuts towards zero; (-12 +
// 4) / 8 * 8 would give -8.
Integer SnapToGrid(Integer Value) {
  constexpr Integer G = TDesignSurface::GridSize;
  return Value >= 0 ? (Value + G / 2) / G * G : -((-Value + G / 2) / G * G);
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

bool Within(const TControl* Control, const TComponent* Ancestor) {
  for (const TControl* C = Control; C != nullptr; C = C->Parent())
    if (C == Ancestor) return true;
  return false;
}

bool TakesChildren(const TControl* Control) {
  return dynamic_cast<const TWinControl*>(Control) != nullptr &&
         Control->ControlStyle().Contains(csAcceptsControls);
}

} // namespace

TDesignSurface::TDesignSurface(TEvents Events) : FEvents(std::move(Events)) {}

TDesignSurface::~TDesignSurface() {
  Attach(nullptr);
}

// The old form must still be alive here, since its components are walked to take the hooks off;
// whoever replaces a form detaches first. With nullptr the work ends without a SelectionChanged
// event.
void TDesignSurface::Attach(TDesignForm* Form) {
  FSelected.clear();
  ShowHandles();
  FBand.Hide();
  if (FForm != nullptr) {
    Unhook(*FForm);
    for (int I = 0; I < FForm->ComponentCount(); ++I)
      if (auto* C = dynamic_cast<TControl*>(FForm->Components(I))) Unhook(*C);
  }
  FForm = Form;
  FDrag = TDrag::None;
  if (FForm == nullptr) return;
  Hook(*FForm);
  for (int I = 0; I < FForm->ComponentCount(); ++I)
    if (auto* C = dynamic_cast<TControl*>(FForm->Components(I))) Hook(*C);
  SelectionChanged();
}

// When DesignMessage returns true the control never sees the message. The outlines are drawn after
// WndProc has handled WM_PAINT, because the control's own painting would otherwise cover them.
void TDesignSurface::Hook(TControl& Control) {
  Control.WindowProc = [this, &Control](TMessage& M) {
    if (DesignMessage(Control, M)) return;
    Control.WndProc(M);
    if (M.Msg == WM_PAINT && FForm != nullptr) DrawDesignOutlines(*FForm, Control);
  };
}

void TDesignSurface::Unhook(TControl& Control) {
  Control.WindowProc = [&Control](TMessage& M) { Control.WndProc(M); };
}

void TDesignSurface::SelectionChanged() {
  ShowHandles();
  if (FEvents.SelectionChanged) FEvents.SelectionChanged();
}

bool TDesignSurface::IsSelected(const TComponent* Component) const {
  return std::find(FSelected.begin(), FSelected.end(), Component) != FSelected.end();
}

// The form is never stored in FSelected: passing it or nullptr leaves the list empty, which stands
// for the form. The event goes out even when the selection stays the same.
void TDesignSurface::Select(TComponent* Component) {
  FSelected.clear();
  if (Component != nullptr && Component != FForm) FSelected.push_back(Component);
  SelectionChanged();
}

// Components must not be FSelected itself, which is emptied before the loop reads the argument.
// The first control listed sets the parent, while components that are not controls are taken
// regardless: a button on one panel, a timer and a button on another panel leave the first button
// and the timer.
void TDesignSurface::SelectMany(const std::vector<TComponent*>& Components) {
  FSelected.clear();
  const TWinControl* Parent = nullptr;
  for (TComponent* C : Components) {
    if (C == nullptr || C == FForm || C->Owner() != FForm || IsSelected(C)) continue;
    if (auto* Control = dynamic_cast<TControl*>(C)) {
      if (Parent != nullptr && Control->Parent() != Parent) continue;
      Parent = Control->Parent();
    }
    FSelected.push_back(C);
  }
  SelectionChanged();
}

void TDesignSurface::ToggleSelected(TComponent* Component) {
  if (Component == nullptr || Component == FForm) return;
  std::vector<TComponent*> Next = FSelected;
  const auto Found = std::find(Next.begin(), Next.end(), Component);
  if (Found != Next.end()) {
    Next.erase(Found);
  } else {
    const auto* Control = dynamic_cast<TControl*>(Component);
    const auto Sibling = std::find_if(Next.begin(), Next.end(), [](TComponent* C) {
      return dynamic_cast<TControl*>(C) != nullptr;
    });
    // A control on another parent starts a selection of its own.
    if (Control != nullptr && Sibling != Next.end() &&
        dynamic_cast<TControl*>(*Sibling)->Parent() != Control->Parent())
      Next.clear();
    Next.push_back(Component);
  }
  SelectMany(Next);
}

void TDesignSurface::SelectByName(const std::string& Name) {
  if (FForm == nullptr) return;
  if (strcasecmp(Name.c_str(), FForm->Name().c_str()) == 0) return Select(nullptr);
  TComponent* Found = FForm->FindComponent(Name);
  if (Found == nullptr)
    throw EComponentError(Format("The form has no component named %s", Name.c_str()));
  Select(Found);
}

void TDesignSurface::SelectParent() {
  const auto* Control = dynamic_cast<TControl*>(Selection());
  Select(Control != nullptr && Control->Parent() != FForm ? Control->Parent() : nullptr);
}

// Sets of handles are kept and reused: the list grows when more controls are selected than before
// and does not shrink. After three controls and then one, three sets exist and two of them are
// given nullptr.
void TDesignSurface::ShowHandles() {
  std::vector<TControl*> Controls;
  for (TComponent* C : FSelected)
    if (auto* Control = dynamic_cast<TControl*>(C)) Controls.push_back(Control);
  while (FHandles.size() < Controls.size())
    FHandles.push_back(std::make_unique<TGrabHandles>(TGrabHandle::TEvents{
        [this](THandlePosition Side, TPoint P) { BeginDrag(TDrag::Resize, Side, P); },
        [this](TPoint P) { DragTo(P); }, [this] { EndDrag(); }}));
  for (std::size_t I = 0; I < FHandles.size(); ++I)
    FHandles[I]->Show(I < Controls.size() ? Controls[I] : nullptr, Controls.size() > 1);
}

std::vector<TControl*> TDesignSurface::SelectedControls() const {
  std::vector<TControl*> Controls;
  for (TComponent* C : FSelected)
    if (auto* Control = dynamic_cast<TControl*>(C)) Controls.push_back(Control);
  if (Controls.empty())
    throw EInvalidOperation(FSelected.empty() ? std::string("The form itself is not moved here")
                                              : FSelected.front()->Name() + " is not a control");
  return Controls;
}

// SelectedControls comes first because it throws when nothing can be changed, and Changing must
// not be sent for an edit that never starts.
template <class F> void TDesignSurface::ChangeControls(F&& Change) {
  const std::vector<TControl*> Controls = SelectedControls();
  if (FEvents.Changing) FEvents.Changing();
  Change(Controls);
  ShowHandles();
  if (FEvents.Changed) FEvents.Changed();
}

TControl* TDesignSurface::ControlAt(TPoint ScreenPoint) const {
  if (FForm == nullptr) return nullptr;
  TWinControl* Container = FForm;
  for (;;) {
    const TPoint P = Container->ScreenToClient(ScreenPoint);
    TControl* Hit = nullptr;
    // The later a control stands in the list, the higher it lies, so searching from the end finds
    // the topmost one. A child with another owner than the form is passed over.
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
  // Until release() below, an exception destroys the new component again; from then on the form,
  // as its owner, keeps it.
  std::unique_ptr<TComponent> Made(Class.Create(FForm));
  Made->SetName(UniqueComponentName(*FForm, Class));
  if (auto* Control = dynamic_cast<TControl*>(Made.get())) {
    // A graphic control takes no children: the search for a container starts at its parent.
    TControl* Under = ControlAt(FForm->ClientToScreen(At));
    auto* Parent = dynamic_cast<TWinControl*>(Under);
    if (Parent == nullptr) Parent = Under->Parent();
    // Climbs to the nearest control that takes children; the form ends the climb whatever its
    // style says.
    while (Parent != FForm && !Parent->ControlStyle().Contains(csAcceptsControls))
      Parent = Parent->Parent();
    const TPoint P = Parent->ScreenToClient(FForm->ClientToScreen(At));
    const Integer W = Control->Width() > 0 ? Control->Width() : DefaultSide;
    const Integer H = Control->Height() > 0 ? Control->Height() : DefaultSide;
    const bool Free = KeyIsDown(VK_MENU);
    // A point at 21 puts the edge at 24, or at 21 while Alt is held. The bounds are set before the
    // parent, so the control enters it already in place.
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
  ChangeControls([&](const std::vector<TControl*>& Controls) {
    for (TControl* C : Controls)
      C->SetBounds(C->Left() + DX, C->Top() + DY, C->Width(), C->Height());
  });
}

void TDesignSurface::SizeSelection(Integer Width, Integer Height) {
  if (Width < 0 || Height < 0) throw EInvalidOperation("A size cannot be negative");
  ChangeControls([&](const std::vector<TControl*>& Controls) {
    for (TControl* C : Controls)
      C->SetBounds(C->Left(), C->Top(), Width, Height);
  });
}

// A shrink stops at zero: a width of 5 with DW -8 becomes 0, not -3.
void TDesignSurface::ResizeSelection(Integer DW, Integer DH) {
  ChangeControls([&](const std::vector<TControl*>& Controls) {
    for (TControl* C : Controls)
      C->SetBounds(C->Left(), C->Top(), std::max<Integer>(0, C->Width() + DW),
                   std::max<Integer>(0, C->Height() + DH));
  });
}

void TDesignSurface::AlignSelection(TAlignTool Tool) {
  ChangeControls([&](const std::vector<TControl*>& Controls) {
    std::vector<TRect> Rects;
    for (TControl* C : Controls)
      Rects.push_back(C->BoundsRect());
    // The rectangles follow the order of the selection, so the first is the reference. The result
    // is matched back by index, so AlignRects has to keep their number and order.
    Rects = AlignRects(Tool, std::move(Rects));
    for (std::size_t I = 0; I < Controls.size(); ++I)
      Controls[I]->SetBoundsRect(Rects[I]);
  });
}

void TDesignSurface::BringSelectionToFront() {
  ChangeControls([](const std::vector<TControl*>& Controls) {
    for (TControl* C : Controls)
      C->BringToFront();
  });
}

void TDesignSurface::SendSelectionToBack() {
  // Sent back last to first, the first selected ends lowest and the others keep their order.
  ChangeControls([](const std::vector<TControl*>& Controls) {
    for (auto C = Controls.rbegin(); C != Controls.rend(); ++C)
      (*C)->SendToBack();
  });
}

void TDesignSurface::DeleteSelection() {
  if (FSelected.empty()) throw EInvalidOperation("The form itself cannot be deleted");
  if (FEvents.Changing) FEvents.Changing();
  const std::vector<TComponent*> Chosen = std::exchange(FSelected, {});
  ShowHandles();
  // The controls on the selection go too, innermost first.
  std::vector<TComponent*> Doomed;
  // Going through the form's components, not the selection, lists a control once even if it and
  // its parent were both chosen, so it is not deleted twice.
  for (int I = 0; I < FForm->ComponentCount(); ++I) {
    TComponent* C = FForm->Components(I);
    auto* Control = dynamic_cast<TControl*>(C);
    const bool Goes =
        std::find(Chosen.begin(), Chosen.end(), C) != Chosen.end() ||
        (Control != nullptr && std::any_of(Chosen.begin(), Chosen.end(), [Control](TComponent* S) {
           return Within(Control, S);
         }));
    if (Goes) Doomed.push_back(C);
  }
  // A parent deleted before its children could take them with it and leave dead pointers in the
  // list. A button on a panel is deeper than the panel and goes first; components that are not
  // controls count 0.
  std::stable_sort(Doomed.begin(), Doomed.end(), [](TComponent* A, TComponent* B) {
    auto* CA = dynamic_cast<TControl*>(A);
    auto* CB = dynamic_cast<TControl*>(B);
    return (CA ? Depth(CA) : 0) > (CB ? Depth(CB) : 0);
  });
  for (TComponent* C : Doomed)
    delete C;
  Select(nullptr);
  if (FEvents.Changed) FEvents.Changed();
}

// Returns true when the control must not see the message. Mouse messages are kept from it
// altogether, also those without a case below.
bool TDesignSurface::DesignMessage(TControl& Control, TMessage& Message) {
  if (IsMouseMessage(Message.Msg)) {
    const TWMMouse Mouse(Message);
    const TPoint Screen = Control.ClientToScreen({Mouse.XPos, Mouse.YPos});
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With the capture, moves and the release still arrive here when the pointer leaves the
      // window.
      if (auto* Windowed = dynamic_cast<TWinControl*>(&Control)) SetCapture(Windowed->Handle());
      MouseDown(Control, Screen);
      break;
    case WM_MOUSEMOVE:
      if (FDrag != TDrag::None) DragTo(Screen);
      break;
    case WM_LBUTTONUP:
      // Whatever the press did (placed, selected, dragged), the mouse is free again.
      if (FDrag != TDrag::None) EndDrag();
      if (GetCapture() != nullptr) ReleaseCapture();
      break;
    case WM_RBUTTONDOWN:
      // A right click inside a multiple selection keeps it. The form is never in FSelected, so a
      // click on its bare ground selects the form.
      if (TControl* Hit = ControlAt(Screen); !IsSelected(Hit)) Select(Hit);
      break;
    case WM_RBUTTONUP:
      if (FEvents.ContextMenu) FEvents.ContextMenu(Screen);
      break;
    default:
      break;
    }
    return true;
  }
  if (Message.Msg == WM_KEYDOWN) {
    if (FEvents.Key) FEvents.Key(TWMKey(Message).CharCode, KeyboardShiftState());
    return true;
  }
  // The user moving or sizing the form's window through its frame changes the form's Left, Top,
  // Width and Height.
  if (Message.Msg == WM_ENTERSIZEMOVE && &Control == FForm) {
    if (FEvents.FrameChanging) FEvents.FrameChanging();
    return false;
  }
  if (Message.Msg == WM_EXITSIZEMOVE && &Control == FForm) {
    if (FEvents.FrameChanged) FEvents.FrameChanged();
    return false;
  }
  if (Message.Msg == WM_CLOSE && &Control == FForm) {
    if (FEvents.Close) FEvents.Close();
    return true;
  }
  // Typing on the designed form reaches none of its controls.
  return Message.Msg == WM_CHAR;
}

// The target is looked up by ControlAt, not taken from the control that got the message. The form
// takes the focus so that the following keys arrive there.
void TDesignSurface::MouseDown(TControl&, TPoint ScreenPoint) {
  if (FForm->HandleAllocated()) SetFocus(FForm->Handle());
  if (FPlacing != nullptr) {
    // Cleared before Add, so one choice places one component, even if Add throws.
    const TClassInfo* Class = std::exchange(FPlacing, nullptr);
    Add(*Class, FForm->ScreenToClient(ScreenPoint));
    return;
  }
  TControl* Hit = ControlAt(ScreenPoint);
  const TShiftState Shift = KeyboardShiftState();
  const bool Extend = Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
  if (Hit == FForm || (Shift.Contains(ssCtrl) && TakesChildren(Hit))) {
    FBandContainer = dynamic_cast<TWinControl*>(Hit);
    FBandPressed = Hit == FForm ? nullptr : Hit;
    if (!Extend) Select(nullptr);
    BeginDrag(TDrag::Band, hpTopLeft, ScreenPoint);
    return;
  }
  if (Extend) return ToggleSelected(Hit);
  if (!IsSelected(Hit)) Select(Hit);
  BeginDrag(TDrag::Move, hpTopLeft, ScreenPoint);
}

// Keeps the bounds as they are at the press. DragTo works from them and the whole distance on
// every move, so rounding to the grid does not add up.
void TDesignSurface::BeginDrag(TDrag Kind, THandlePosition Side, TPoint ScreenPoint) {
  FDrag = Kind;
  FDragSide = Side;
  FDragStart = FDragPoint = ScreenPoint;
  FDragBounds.clear();
  if (Kind != TDrag::Band)
    for (TControl* C : SelectedControls())
      FDragBounds.push_back(C->BoundsRect());
  FDragChanged = false;
}

// Right and Bottom lie one past the last pixel, hence the + 1. From (30, 40) to (10, 50) in the
// container the band is (10, 40, 31, 51).
TRect TDesignSurface::BandRect() const {
  const TPoint A = FBandContainer->ScreenToClient(FDragStart);
  const TPoint B = FBandContainer->ScreenToClient(FDragPoint);
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1, std::max(A.Y, B.Y) + 1};
}

void TDesignSurface::DragTo(TPoint ScreenPoint) {
  if (FDrag == TDrag::None) return;
  FDragPoint = ScreenPoint;
  if (FDrag == TDrag::Band) return FBand.Show(FBandContainer, BandRect());
  std::vector<TControl*> Controls;
  for (TComponent* C : FSelected)
    if (auto* Control = dynamic_cast<TControl*>(C)) Controls.push_back(Control);
  if (Controls.size() != FDragBounds.size() || Controls.empty()) return;
  const bool Free = KeyIsDown(VK_MENU);
  auto Place = [Free](Integer V) { return Free ? V : SnapToGrid(V); };
  const Integer DX = ScreenPoint.X - FDragStart.X;
  const Integer DY = ScreenPoint.Y - FDragStart.Y;
  // A click's jitter is no drag.
  if (!FDragChanged && std::abs(DX) < DragThreshold && std::abs(DY) < DragThreshold) return;
  std::vector<TRect> Next = FDragBounds;
  if (FDrag == TDrag::Move) {
    // The selection moves by whole grid steps along the axes the mouse moved, so a control off
    // the grid keeps its offset and an axis not moved along stays as it is.
    const Integer MX = Place(DX), MY = Place(DY);
    // A Left of 13 dragged by 10 gets 8 added and becomes 21.
    for (TRect& R : Next)
      R = Bounds(R.Left + MX, R.Top + MY, R.Width(), R.Height());
  } else {
    // Only the first selected control is resized. Here the moved edge is snapped, not the
    // distance: a Right of 70 dragged by 5 goes to 72. Stopping at the opposite edge lets the size
    // reach zero but not turn over, and the test for a zero distance keeps an edge off the grid in
    // place when the mouse moved along the other axis.
    TRect& R = Next.front();
    const TPoint S = HandleSides(FDragSide);
    if (S.X < 0 && DX != 0) R.Left = std::min(Place(R.Left + DX), R.Right);
    if (S.X > 0 && DX != 0) R.Right = std::max(Place(R.Right + DX), R.Left);
    if (S.Y < 0 && DY != 0) R.Top = std::min(Place(R.Top + DY), R.Bottom);
    if (S.Y > 0 && DY != 0) R.Bottom = std::max(Place(R.Bottom + DY), R.Top);
  }
  bool Same = true;
  for (std::size_t I = 0; I < Controls.size(); ++I)
    Same = Same && Next[I] == Controls[I]->BoundsRect();
  // Moves within one grid step end here, so a drag that changes nothing sends no Changing.
  if (Same) return;
  // Sent once, just before the first real change, which makes the whole drag one undo step;
  // EndDrag sends the Changed that belongs to it.
  if (!FDragChanged && FEvents.Changing) FEvents.Changing();
  FDragChanged = true;
  for (std::size_t I = 0; I < Controls.size(); ++I)
    Controls[I]->SetBoundsRect(Next[I]);
  ShowHandles();
}

void TDesignSurface::EndBand() {
  FBand.Hide();
  const bool Click = std::abs(FDragPoint.X - FDragStart.X) < DragThreshold &&
                     std::abs(FDragPoint.Y - FDragStart.Y) < DragThreshold;
  if (Click) {
    if (FBandPressed != nullptr) ToggleSelected(FBandPressed);
    return;
  }
  const TRect Band = BandRect();
  std::vector<TComponent*> Touched =
      KeyboardShiftState().Contains(ssShift) ? FSelected : std::vector<TComponent*>{};
  for (int I = 0; I < FBandContainer->ControlCount(); ++I) {
    TControl* C = FBandContainer->Controls(I);
    TRect Common;
    if (C->Owner() == FForm && IntersectRect(Common, C->BoundsRect(), Band) && !IsSelected(C))
      Touched.push_back(C);
  }
  // With Shift the older selection stands first, so its parent decides and touched controls on
  // another parent are left out.
  SelectMany(Touched);
}

// The state is cleared before anything else runs, so a message or callback set off from here finds
// no drag under way.
void TDesignSurface::EndDrag() {
  const TDrag Kind = std::exchange(FDrag, TDrag::None);
  const bool Changed = std::exchange(FDragChanged, false);
  if (GetCapture() != nullptr) ReleaseCapture();
  if (Kind == TDrag::Band) EndBand();
  if (Changed && FEvents.Changed) FEvents.Changed();
}

} // namespace TavrelDesigner
