/*
 * Turns wheel, key and mouse input into the index of the first row shown. That index changes only
 * in ScrollTo, which clamps it and reports whether it moved, so the other methods may ask for rows
 * out of range. The extent comes with each call and is not kept; the state between calls is the
 * first row and, from a press on the thumb until Release, the grab offset.
 */
#include "FormDesigner/RowScroll.h"

#include "FormDesigner/FillBox.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/Messages.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr int WheelRows = 3;
constexpr Integer MinThumb = 12;

} // namespace

int TRowScroll::TExtent::Visible() const {
  // A row cut off at the bottom does not count: 100 pixels of 16-pixel rows give 6. The minimum of
  // 1 keeps paging moving in a window lower than one row.
  return std::max<int>(1, Height / RowHeight);
}

bool TRowScroll::ScrollTo(int Row, const TExtent& Extent) {
  const int Top = std::clamp(Row, 0, std::max(0, Extent.Rows - Extent.Visible()));
  if (Top == FTop) return false;
  FTop = Top;
  return true;
}

bool TRowScroll::Reveal(int Row, const TExtent& Extent) {
  if (Row < FTop) return ScrollTo(Row, Extent);
  // With 6 rows visible from row 0, revealing row 8 makes row 3 the first and row 8 the last whole
  // one.
  if (Row >= FTop + Extent.Visible()) return ScrollTo(Row - Extent.Visible() + 1, Extent);
  return Clamp(Extent);
}

bool TRowScroll::Wheel(SmallInt Turn, const TExtent& Extent) {
  // Multiplying before dividing lets a third of a notch (40 of 120) still move one row.
  return ScrollTo(FTop - WheelRows * Turn / WHEEL_DELTA, Extent);
}

bool TRowScroll::Key(Word& Key, const TExtent& Extent) {
  const int Page = Extent.Visible();
  std::optional<int> To;
  if (Key == VK_PRIOR) To = FTop - Page;
  if (Key == VK_NEXT) To = FTop + Page;
  if (Key == VK_HOME) To = 0;
  if (Key == VK_END) To = Extent.Rows;
  if (!To) return false;
  // Cleared even when the first row stays, as for Page Up at the top, so the caller can tell a key
  // that was taken.
  Key = 0;
  return ScrollTo(*To, Extent);
}

bool TRowScroll::OnBar(Integer X, const TExtent& Extent) const {
  return Extent.Scrolls() && X >= Extent.RowsRight();
}

TRect TRowScroll::ThumbRect(const TExtent& Extent) const {
  const Integer Track = Extent.Height;
  const Integer Height =
      std::max<Integer>(MinThumb, Track * Extent.Visible() / std::max(1, Extent.Rows));
  const int Range = std::max(1, Extent.Rows - Extent.Visible());
  // With 24 rows, 6 of them visible in 100 pixels, the thumb is 25 high, and first row 9 of 18
  // puts it at 75 * 9 / 18 = 37.
  const Integer Top = (Track - Height) * FTop / Range;
  return {Extent.RowsRight(), Top, Extent.Width, Top + Height};
}

bool TRowScroll::Press(Integer Y, const TExtent& Extent) {
  const TRect Thumb = ThumbRect(Extent);
  if (Y < Thumb.Top) return ScrollTo(FTop - Extent.Visible(), Extent);
  if (Y >= Thumb.Bottom) return ScrollTo(FTop + Extent.Visible(), Extent);
  // Remembering the offset keeps the thumb in place under the pointer, and its being set is what
  // lets Drag act.
  FThumbGrab = Y - Thumb.Top;
  return false;
}

bool TRowScroll::Drag(Integer Y, const TExtent& Extent) {
  if (!FThumbGrab) return false;
  const Integer Room = Extent.Height - ThumbRect(Extent).Height();
  // A window no higher than the thumb leaves no room to drag and would make the division below one
  // by zero.
  if (Room <= 0) return false;
  // The reverse of ThumbRect: with its 24 rows, a thumb taken 5 pixels down and dragged to Y 55
  // gives 50 * 18 / 75 = row 12.
  return ScrollTo(static_cast<int>((Y - *FThumbGrab) * (Extent.Rows - Extent.Visible()) / Room),
                  Extent);
}

void TRowScroll::PaintBar(TCanvas& Canvas, const TExtent& Extent) const {
  if (!Extent.Scrolls()) return;
  FillBox(Canvas, {Extent.RowsRight(), 0, Extent.Width, Extent.Height}, clBtnFace);
  const TRect Thumb = ThumbRect(Extent);
  FillBox(Canvas, Thumb, clBtnShadow);
  FillBox(Canvas, {Thumb.Left + 1, Thumb.Top + 1, Thumb.Right - 1, Thumb.Bottom - 1},
          clBtnHighlight);
}

} // namespace TavrelDesigner
