#pragma once
// TToolButton: a control without a window, drawn by its tool bar: the tool bar's image of
// ImageIndex centred on its face, embossed when disabled. A flat bar shows a button's edge only
// while the mouse is over it or it is down. A check button (tbsCheck) toggles Down on each
// click; a grouped one goes down and lifts the other grouped check buttons next to it (a
// down one stays down unless AllowAllUp). Hints show through the hint manager.

#include "Platform/Controls/GraphicControl.h"

#include <vector>

namespace Platform {

enum TToolButtonStyle : Byte { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

class TToolButton : public TGraphicControl {
public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool Value) { FGrouped = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool Indeterminate() const { return FIndeterminate; }
  void SetIndeterminate(bool Value);
  bool Marked() const { return FMarked; }
  void SetMarked(bool Value);
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }
  // The mouse is over the button (a flat bar draws its edge then).
  bool Hot() const { return FHot; }
  // Drawn pressed: down, or held down by the mouse over it.
  bool Pressed() const;

  TToolBar* ToolBar() const;
  void SetParent(TWinControl* AParent) override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Click() override;

protected:
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  // The grouped check buttons next to this one (itself included), in the bar's order.
  std::vector<TToolButton*> GroupMembers() const;
  void SetHot(bool Value);

  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  int FImageIndex = -1;
  bool FIndeterminate = false;
  bool FMarked = false;
  bool FWrap = false;
  bool FHot = false;
  bool FHeld = false; // the left button went down on it and the mouse is over it
};

const TEnumInfo& ToolButtonStyleEnum();

} // namespace Platform
