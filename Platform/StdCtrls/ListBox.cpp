/*
 * Keeps a list's selection and scroll position and paints both, with all geometry derived afresh
 * from the client rectangle. RowsArea and GutterArea split the space inside the two-pixel edge;
 * painting, hit testing and paging share them, so what is drawn matches what is clicked. Keys and
 * clicks on rows go through Select, which raises Click only on a change, while SetItemIndex moves
 * the selection silently. Scrolling goes through SetTopIndex, which keeps the top row in range.
 */
#include "Platform/StdCtrls/ListBox.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Button.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/StdTypes.h"

#include <algorithm>

namespace Platform {

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // Clicks are raised by the selection changing, not by every button release.
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque};
  // Writing the field directly does not reach the brush, so the brush is given the colour as well.
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FTabStop = true;
  SetBounds(0, 0, 121, 97);
}

const TClassInfo& TListBox::StaticClassInfo() {
  // Built once, on the first call. The defaults given here (clWindow, 16, false, true) agree with
  // what the constructor and the field initialisers set, and must be changed together with them.
  static const TClassInfo Info("TListBox", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TListBox> B(I);
    Published::Align(B);
    Published::Color(B, clWindow);
    Published::Enabled(B);
    Published::Font(B);
    B.Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight, 16);
    Published::ParentColor(B, false);
    Published::ParentFont(B);
    Published::ShowHint(B);
    Published::TabOrder(B);
    Published::TabStop(B, true);
    Published::Visible(B);
    Published::OnClick(B);
    Published::OnDblClick(B);
    B.Creatable();
  });
  return Info;
}

void TListBox::SetItems(std::vector<std::string> Value) {
  FItems = std::move(Value);
  FItemIndex = -1;
  FTopIndex = 0;
  Invalidate();
}

void TListBox::SetItemIndex(int Value) {
  // An index out of range clears the selection instead of being clamped.
  if (Value < -1 || Value >= static_cast<int>(FItems.size())) Value = -1;
  FItemIndex = Value;
  if (Value >= 0) {
    // Scrolls no further than needed: with 5 visible rows and top row 0, selecting item 7 makes 3
    // the top row, so items 3 to 7 show.
    if (Value < FTopIndex) SetTopIndex(Value);
    if (Value >= FTopIndex + VisibleRows()) SetTopIndex(Value - VisibleRows() + 1);
  }
  Invalidate();
}

void TListBox::SetItemHeight(Integer Value) {
  // At least 1, because VisibleRows and ItemAtPos divide by it.
  FItemHeight = std::max<Integer>(Value, 1);
  Invalidate();
}

void TListBox::SetTopIndex(int Value) {
  // The last page stays full: 20 items in 5 rows allow a top row of at most 15. A list that fits
  // stays at 0.
  const int Last = std::max(0, static_cast<int>(FItems.size()) - VisibleRows());
  FTopIndex = std::clamp(Value, 0, Last);
  Invalidate();
}

TRect TListBox::RowsArea() const {
  TRect R = ClientRect();
  InflateRect(R, -2, -2);
  R.Right -= GutterWidth;
  return R;
}

TRect TListBox::GutterArea() const {
  TRect R = ClientRect();
  InflateRect(R, -2, -2);
  R.Left = R.Right - GutterWidth;
  return R;
}

int TListBox::VisibleRows() const {
  // Counts whole rows only: 93 pixels at height 16 give 5. The minimum of 1 keeps paging moving in
  // a very low list.
  return std::max<Integer>(1, RowsArea().Height() / FItemHeight);
}

TRect TListBox::ThumbRect() const {
  TRect G = GutterArea();
  const int Count = static_cast<int>(FItems.size());
  const int Rows = VisibleRows();
  // When everything fits, the thumb fills the gutter, which leaves nothing above or below it to
  // click.
  if (Count <= Rows) return G;
  const Integer Span = G.Height();
  // Position and size are proportional to the items: a span of 93 with 20 items, 5 rows and top
  // row 10 puts the thumb 46 pixels down and makes it 23 high. The product is formed in 64 bits so
  // that long lists do not overflow it.
  const Integer Top = G.Top + static_cast<Integer>(static_cast<Int64>(Span) * FTopIndex / Count);
  const Integer Height =
      std::max<Integer>(8, static_cast<Integer>(static_cast<Int64>(Span) * Rows / Count));
  return {G.Left, Top, G.Right, std::min(G.Bottom, Top + Height)};
}

int TListBox::ItemAtPos(const TPoint& Pos) const {
  const TRect Rows = RowsArea();
  // Points in the edge or the gutter lie outside the rows area and give -1, as does the blank
  // space below the last item.
  if (!PtInRect(Rows, Pos)) return -1;
  const int Index = FTopIndex + (Pos.Y - Rows.Top) / FItemHeight;
  return Index < static_cast<int>(FItems.size()) ? Index : -1;
}

void TListBox::Select(int Index) {
  if (Index == FItemIndex) return;
  SetItemIndex(Index);
  Click();
}

void TListBox::SetStyle(TListBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TListBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  DrawFrameEdge(C, R, feSunken);
  const TRect Rows = RowsArea();
  FillSolid(C, Rows, FColor);
  C->SetFont(Font());
  for (int Row = 0; Row < VisibleRows(); ++Row) {
    const int Index = FTopIndex + Row;
    if (Index >= static_cast<int>(FItems.size())) break;
    TRect Line{Rows.Left, Rows.Top + Row * FItemHeight, Rows.Right,
               Rows.Top + (Row + 1) * FItemHeight};
    const bool Selected = Index == FItemIndex;
    if (Selected) FillSolid(C, Line, clHighlight);
    // Set for each row, since the previous row may have left the highlight colour or an OnDrawItem
    // handler its own.
    C->Font()->SetColor(Selected ? clHighlightText : Font()->Color());
    // With the owner-drawn style but no handler, the row is drawn as standard text.
    if (FStyle == lbOwnerDrawFixed && OnDrawItem) {
      OnDrawItem(this, Index, Line, Selected);
      continue;
    }
    TRect Text = Line;
    Text.Left += 2;
    DrawControlText(C, FItems[Index], Text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true);
  }
  FillSolid(C, GutterArea(), clBtnFace);
  TRect Thumb = ThumbRect();
  // The edge shrinks Thumb, so the fill that follows covers only the inside of the bevel.
  DrawFrameEdge(C, Thumb, feRaised);
  FillSolid(C, Thumb, clBtnFace);
}

void TListBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Handled before the check for an empty list, so the form's dialog buttons answer these keys
  // even without items. The key is consumed only if a button took it.
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    if (TForm* Form = GetParentForm(this); Form != nullptr && ClickDialogButton(Form, Key)) Key = 0;
    return;
  }
  const int Last = static_cast<int>(FItems.size()) - 1;
  if (Last < 0) return;
  switch (Key) {
  case VK_UP:
    // With no selection (-1), both Up and Down land on item 0.
    Select(std::max(0, FItemIndex - 1));
    break;
  case VK_DOWN:
    Select(std::min(Last, FItemIndex + 1));
    break;
  case VK_HOME:
    Select(0);
    break;
  case VK_END:
    Select(Last);
    break;
  default:
    return;
  }
  Key = 0;
}

void TListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus()) SetFocus();
    if (PtInRect(GutterArea(), {X, Y})) {
      // Taken before any scrolling, so one click pages at most once; a click on the thumb itself
      // does nothing.
      const TRect Thumb = ThumbRect();
      if (Y < Thumb.Top) SetTopIndex(FTopIndex - VisibleRows());
      if (Y >= Thumb.Bottom) SetTopIndex(FTopIndex + VisibleRows());
    } else if (int Index = ItemAtPos({X, Y}); Index >= 0) {
      Select(Index);
      // The list raises its own double click on an item (it has no click events of the
      // button kind, which would click on every release).
      if (Shift.Contains(ssDouble)) {
        // The double-click handler may destroy the list. The token expires with it, and no member
        // may be touched after that.
        std::weak_ptr<bool> Alive = LivenessToken();
        DblClick();
        if (Alive.expired()) return;
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TListBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  Invalidate();
}

void TListBox::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

} // namespace Platform
