#pragma once
// TButton: a push button with a centred caption. It looks pressed while the left button is held
// down on it with the mouse over it; a click sets its form's ModalResult to its own (when that
// is not mrNone) before OnClick runs. The Default button answers Enter and the Cancel button
// Escape in forms that pass those keys to ClickDialogButton.

#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"

namespace Platform {

class TButton : public TCustomControl {
public:
  explicit TButton(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // Drawn pressed (the mouse is held down over it).
  bool Pressed() const { return FPressed; }

  void Click() override;

protected:
  void CMTextChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void SetPressed(bool Value);

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FPressed = false;
};

// Clicks the visible, enabled Default button (Key VK_RETURN) or Cancel button (VK_ESCAPE) among
// Parent's controls and theirs; true when one was clicked.
bool ClickDialogButton(TWinControl* Parent, Word Key);

} // namespace Platform
