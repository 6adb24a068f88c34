#pragma once
// TDesignSurface: the form being designed, as the designer's user handles it. Every control of
// the form has its messages looked at first (through WindowProc): mouse input selects, moves
// and resizes instead of reaching the control, and keys go to the host. The selection is one
// component (the form itself when nothing else is chosen), shown by grab handles.
//
// Dragging moves the selection, dragging a handle resizes it, both on a grid of 8 pixels unless
// Alt is held. While a palette class is chosen, a click adds a component of that class there.
// Every change is announced before it is made (Changing, for undo) and after (Changed).

#include "Designer/DesignForm.h"
#include "Designer/GrabHandles.h"

#include <functional>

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
  };

  explicit TDesignSurface(TEvents Events);
  ~TDesignSurface();
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  // Starts designing Form (the one selected), or stops (nullptr), as when a form is replaced.
  void Attach(TDesignForm* Form);
  TDesignForm* Form() const { return FForm; }

  Platform::TComponent* Selection() const { return FSelection; }
  // Selects a component of the form; nullptr selects the form.
  void Select(Platform::TComponent* Component);
  void SelectByName(const std::string& Name);

  // The class that the next click on the form adds, as chosen on the palette (nullptr: none).
  void SetPlacing(const Platform::TClassInfo* Class) { FPlacing = Class; }
  const Platform::TClassInfo* Placing() const { return FPlacing; }
  // Adds a component of Class named as the designer names them, with its top-left corner at
  // the form's client point At (a control goes on the innermost control there that takes
  // children), selects it and returns it. Raises EComponentError for a class that cannot be
  // made.
  Platform::TComponent& Add(const Platform::TClassInfo& Class, Platform::TPoint At);

  // Changes of the selected control, exactly as given (no grid); EInvalidOperation when the
  // selection is not a control that can be moved or sized.
  void MoveSelection(Platform::Integer DX, Platform::Integer DY);
  void SizeSelection(Platform::Integer Width, Platform::Integer Height);
  // Deletes the selected component and the controls on it; EInvalidOperation for the form.
  void DeleteSelection();

  // The designed control under a screen point: the innermost one, or the form.
  Platform::TControl* ControlAt(Platform::TPoint ScreenPoint) const;

private:
  enum class TDrag { None, Move, Resize };

  void Hook(Platform::TControl& Control);
  void Unhook(Platform::TControl& Control);
  bool DesignMessage(Platform::TControl& Control, Platform::TMessage& Message);
  void MouseDown(Platform::TControl& Target, Platform::TPoint ScreenPoint);
  void BeginDrag(TDrag Kind, THandlePosition Side, Platform::TPoint ScreenPoint);
  void DragTo(Platform::TPoint ScreenPoint);
  void EndDrag();
  Platform::TControl& SelectedControl() const;
  void ShowHandles();

  TEvents FEvents;
  TGrabHandles FHandles;
  TDesignForm* FForm = nullptr;
  Platform::TComponent* FSelection = nullptr;
  const Platform::TClassInfo* FPlacing = nullptr;

  TDrag FDrag = TDrag::None;
  THandlePosition FDragSide = hpTopLeft;
  Platform::TPoint FDragStart;
  Platform::TRect FDragBounds;
  bool FDragChanged = false;
};

} // namespace TavrelDesigner
