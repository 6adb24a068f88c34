#pragma once
// TDesignSurface: the form being designed, as the designer's user handles it. Every control of
// the form has its messages looked at first (through WindowProc): mouse input selects, moves
// and resizes instead of reaching the control, and keys go to the host.
//
// The selection is a set of components in the order they were chosen (the form itself when it
// is empty). The first is the reference of the align tools and is shown by grab handles; the
// others by grey marks. The controls of one selection lie on one parent: choosing a control on
// another parent starts a new selection. Shift- or Ctrl-click adds a control or takes it away;
// dragging over the bare form (or with Ctrl over a control that takes children) draws a rubber
// band that selects the controls it touches there.
//
// Dragging moves the selection, dragging a handle resizes it, both on a grid of 8 pixels unless
// Alt is held. While a palette class is chosen, a click adds a component of that class there.
// Every change is announced before it is made (Changing, for undo) and after (Changed).

#include "FormDesigner/AlignTools.h"
#include "FormDesigner/DesignForm.h"
#include "FormDesigner/GrabHandles.h"
#include "FormDesigner/RubberBand.h"

#include <functional>
#include <memory>
#include <vector>

namespace TavrelDesigner {

class TDesignSurface {
public:
  static constexpr Platform::Integer GridSize = 8;

  struct TEvents {
    std::function<void()> Changing;
    std::function<void()> Changed;
    std::function<void()> SelectionChanged;
    // A key pressed on the designed form; the host handles what the surface does not.
    std::function<void(Platform::Word Key, Platform::TShiftState Shift)> Key;
    // The designed form's window was asked to close; the host decides.
    std::function<void()> Close;
    // The right button was released at a screen point over the form, after selecting what it
    // was pressed on unless that was selected already.
    std::function<void(Platform::TPoint ScreenPoint)> ContextMenu;
    // The user moves or sizes the form's window through its frame: each report of the window
    // system, Changing and Changed of its own, since a drag of the frame comes as many.
    std::function<void()> FrameChanging;
    std::function<void()> FrameChanged;
  };

  explicit TDesignSurface(TEvents Events);
  ~TDesignSurface();
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  // Starts designing Form (the one selected), or stops (nullptr), as when a form is replaced.
  void Attach(TDesignForm* Form);
  TDesignForm* Form() const { return FForm; }

  // The first selected component; nullptr when the form is selected.
  Platform::TComponent* Selection() const {
    return FSelected.empty() ? nullptr : FSelected.front();
  }
  const std::vector<Platform::TComponent*>& Selected() const { return FSelected; }
  bool IsSelected(const Platform::TComponent* Component) const;
  // Selects a component of the form alone; nullptr selects the form.
  void Select(Platform::TComponent* Component);
  // Selects these, in this order; a control on another parent than the first one's is left
  // out, as are the form and components of other forms.
  void SelectMany(const std::vector<Platform::TComponent*>& Components);
  // Adds a component to the selection, or takes it away if it is selected.
  void ToggleSelected(Platform::TComponent* Component);
  void SelectByName(const std::string& Name);
  // The parent of the first selected control (the form for the form's own components).
  void SelectParent();
  // The selected controls' bounds were changed by other means than the surface (the
  // inspector): their grab handles go where they now are.
  void SelectionBoundsChanged() { ShowHandles(); }

  // The class that the next click on the form adds, as chosen on the palette (nullptr: none).
  void SetPlacing(const Platform::TClassInfo* Class) { FPlacing = Class; }
  const Platform::TClassInfo* Placing() const { return FPlacing; }
  // Adds a component of Class named as the designer names them, with its top-left corner at
  // the form's client point At (a control goes on the innermost control there that takes
  // children), selects it and returns it. Raises EComponentError for a class that cannot be
  // made.
  Platform::TComponent& Add(const Platform::TClassInfo& Class, Platform::TPoint At);

  // Changes of every selected control, exactly as given (no grid); EInvalidOperation when no
  // selected component is a control that can be moved or sized.
  void MoveSelection(Platform::Integer DX, Platform::Integer DY);
  void SizeSelection(Platform::Integer Width, Platform::Integer Height);
  // Grows (or shrinks, never below nothing) every selected control by DW, DH.
  void ResizeSelection(Platform::Integer DW, Platform::Integer DH);
  // The align and size tools over the selected controls, the first one the reference.
  void AlignSelection(TAlignTool Tool);
  // The selected controls to the top (or the bottom) of their parent's stacking order.
  void BringSelectionToFront();
  void SendSelectionToBack();
  // Deletes the selected components and the controls on them; EInvalidOperation for the form.
  void DeleteSelection();

  // The designed control under a screen point: the innermost one, or the form.
  Platform::TControl* ControlAt(Platform::TPoint ScreenPoint) const;

private:
  enum class TDrag { None, Move, Resize, Band };

  void Hook(Platform::TControl& Control);
  void Unhook(Platform::TControl& Control);
  bool DesignMessage(Platform::TControl& Control, Platform::TMessage& Message);
  void MouseDown(Platform::TControl& Target, Platform::TPoint ScreenPoint);
  void BeginDrag(TDrag Kind, THandlePosition Side, Platform::TPoint ScreenPoint);
  void DragTo(Platform::TPoint ScreenPoint);
  void EndDrag();
  void EndBand();
  Platform::TRect BandRect() const;
  // The selected controls; EInvalidOperation when there is none.
  std::vector<Platform::TControl*> SelectedControls() const;
  // Runs a change of the selected controls between Changing and Changed.
  template <class F> void ChangeControls(F&& Change);
  void SelectionChanged();
  void ShowHandles();

  TEvents FEvents;
  std::vector<std::unique_ptr<TGrabHandles>> FHandles; // the first for the first selected
  TRubberBand FBand;
  TDesignForm* FForm = nullptr;
  std::vector<Platform::TComponent*> FSelected;
  const Platform::TClassInfo* FPlacing = nullptr;

  TDrag FDrag = TDrag::None;
  THandlePosition FDragSide = hpTopLeft;
  Platform::TPoint FDragStart;
  Platform::TPoint FDragPoint;
  std::vector<Platform::TRect> FDragBounds; // of the selected controls, in order
  Platform::TWinControl* FBandContainer = nullptr;
  Platform::TControl* FBandPressed = nullptr; // what a band that never grew toggles instead
  bool FDragChanged = false;
};

} // namespace TavrelDesigner
