#pragma once
// TToolBar: a windowed strip (aligned to the top of its parent by default) that lays its
// buttons (TToolButton) out in one row, left to right in the order of their positions, skipping
// hidden ones: push and check buttons take ButtonWidth x ButtonHeight, separators their own
// width. EdgeBorders draw etched edges that the buttons sit inside.

#include "Platform/ComCtrls/ImageList.h"
#include "Platform/ComCtrls/ToolButton.h"
#include "Platform/Controls/CustomControl.h"

namespace Platform {

enum TEdgeBorder : Byte { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSmallSet<TEdgeBorder>;
enum TEdgeStyle : Byte { esNone, esRaised, esLowered };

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

const TEnumInfo& EdgeBorderEnum();
const TEnumInfo& EdgeStyleEnum();

} // namespace Platform
