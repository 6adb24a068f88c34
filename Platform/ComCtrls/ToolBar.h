#pragma once
// TToolBar and TToolButton. A tool bar is a windowed strip (aligned to the top of its parent by
// default) that lays its buttons out in one row, left to right in the order of their positions,
// skipping hidden ones: push and check buttons take ButtonWidth x ButtonHeight, separators
// their own width. EdgeBorders draw etched edges that the buttons sit inside.
//
// A tool button is a control without a window, drawn by its tool bar: the tool bar's image of
// ImageIndex centred on its face, embossed when disabled. A flat bar shows a button's edge only
// while the mouse is over it or it is down. A check button (tbsCheck) toggles Down on each
// click; a grouped one goes down and lifts the other grouped check buttons next to it (a
// down one stays down unless AllowAllUp). Hints show through the hint manager.

#include "Platform/ComCtrls/ImageList.h"
#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/GraphicControl.h"

namespace Platform {

enum TToolButtonStyle : Byte { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
enum TEdgeBorder : Byte { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSmallSet<TEdgeBorder>;
enum TEdgeStyle : Byte { esNone, esRaised, esLowered };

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

class TToolBar : public TCustomControl {
public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer Value);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer Value);
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders Value);
  TEdgeStyle EdgeInner() const { return FEdgeInner; }
  void SetEdgeInner(TEdgeStyle Value);
  TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
  void SetEdgeOuter(TEdgeStyle Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool Value) { FWrapable = Value; }

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int Index) const { return FButtons.at(static_cast<std::size_t>(Index)); }
  // The tool buttons in the bar's order, left to right (hidden ones keep their place).
  const std::vector<TToolButton*>& ButtonsInOrder() const { return FButtons; }
  // The area inside the edges, where the buttons sit.
  TRect ButtonArea() const;
  // Places the buttons in a row again (after one was added, hidden, resized or restyled).
  void ArrangeButtons();

  void Loaded() override;

protected:
  void WMSize(TWMSize& Message) override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TToolButton;
  // A button came or went: it takes its place by its position among the others.
  void InsertButton(TToolButton* Button);
  void RemoveButton(TToolButton* Button);
  // Widths of the edges on each side (Left, Top, Right, Bottom).
  TRect EdgeWidths() const;

  std::vector<TToolButton*> FButtons;
  Integer FButtonWidth = 23;
  Integer FButtonHeight = 22;
  TEdgeBorders FEdgeBorders{ebTop};
  TEdgeStyle FEdgeInner = esRaised;
  TEdgeStyle FEdgeOuter = esLowered;
  bool FFlat = false;
  TImageList* FImages = nullptr;
  Integer FIndent = 0;
  bool FShowCaptions = false;
  bool FTransparent = false;
  bool FWrapable = true;
  bool FArranging = false;
};

const TEnumInfo& ToolButtonStyleEnum();
const TEnumInfo& EdgeBorderEnum();
const TEnumInfo& EdgeStyleEnum();

} // namespace Platform
