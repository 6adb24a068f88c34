#pragma once
// TListBox: a list of strings, one selected at a time, in rows of ItemHeight pixels. A scroll
// gutter on the right shows the visible part; clicking above or below its thumb pages. Up,
// Down, Home and End move the selection and keep it in view. OnClick runs when a click or a
// key changes the selection; OnDblClick on a double click of a row. With the style
// lbOwnerDrawFixed the list fills each row (highlighted when selected) and OnDrawItem draws
// what is in it, on the list's canvas.

#include "Platform/Controls/CustomControl.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum TListBoxStyle : Byte { lbStandard, lbOwnerDrawFixed };
// The row's item, the row's rectangle on the list's canvas, and whether it is selected.
using TDrawItemEvent = std::function<void(TObject* Sender, int Index, TRect Rect, bool Selected)>;

class TListBox : public TCustomControl {
public:
  explicit TListBox(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  const std::vector<std::string>& Items() const { return FItems; }
  // Replaces the items; the selection goes and the list scrolls to the top.
  void SetItems(std::vector<std::string> Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // The rows that fit in the list at once.
  int VisibleRows() const;
  // The item whose row contains the client point, or -1.
  int ItemAtPos(const TPoint& Pos) const;
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);

  TDrawItemEvent OnDrawItem;

  static constexpr Integer GutterWidth = 16;

protected:
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  TRect RowsArea() const;
  TRect GutterArea() const;
  TRect ThumbRect() const;
  void Select(int Index);

  std::vector<std::string> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  Integer FItemHeight = 16;
  TListBoxStyle FStyle = lbStandard;
};

} // namespace Platform
