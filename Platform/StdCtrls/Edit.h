#pragma once
// TEdit: a single-line text field. Typing inserts at the caret; Backspace and Delete remove the
// character before or after it; Left, Right, Home and End move it; a click puts it at the
// nearest character boundary. The text scrolls sideways so that the caret stays in view.

#include "Platform/Controls/CustomControl.h"

namespace Platform {

class TEdit : public TCustomControl {
public:
  explicit TEdit(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  // The caret position: the number of characters before it.
  int SelStart() const { return FCaret; }
  void SetSelStart(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  TNotifyEvent OnChange;

protected:
  void CMTextChanged(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void Edit(const std::string& NewText, int NewCaret);
  // The character boundary nearest to X (client coordinates).
  int CaretAt(Integer X);
  // The text area inside the frame.
  TRect TextArea() const;

  int FCaret = 0;
  Integer FScroll = 0; // pixels of text scrolled out to the left
  bool FReadOnly = false;
};

} // namespace Platform
