#pragma once
// TRowScroll: the vertical scrolling of a window that shows rows of one height, as the object
// inspector and the component tree do: which row shows first, and a scroll bar along the
// window's right edge while the rows do not fit. A press above or below the bar's thumb turns
// a page, the thumb drags; the wheel turns three rows a notch, Page Up and Page Down a page,
// Home and End go to either end. The window paints the rows from Top() and the bar with
// PaintBar, and repaints when a call says the first row changed.

#include "Platform/Graphics/Canvas/Canvas.h"

#include <optional>

namespace TavrelDesigner {

class TRowScroll {
public:
  static constexpr Platform::Integer BarWidth = 14;

  // What there is to scroll: Rows rows in a window Height pixels high, Width wide.
  struct TExtent {
    int Rows = 0;
    Platform::Integer RowHeight = 1;
    Platform::Integer Width = 0, Height = 0;
    int Visible() const;
    bool Scrolls() const { return Rows > Visible(); }
    // Where the rows end at the right: before the bar while it shows.
    Platform::Integer RowsRight() const { return Width - (Scrolls() ? BarWidth : 0); }
  };

  int Top() const { return FTop; }
  // Each returns whether the first row shown changed.
  bool ScrollTo(int Row, const TExtent& Extent);
  // Scrolls as little as shows Row whole.
  bool Reveal(int Row, const TExtent& Extent);
  // The rows may have gone: the first row shown stays within them.
  bool Clamp(const TExtent& Extent) { return ScrollTo(FTop, Extent); }
  bool Wheel(Platform::SmallInt Turn, const TExtent& Extent);
  // Page Up, Page Down, Home, End; Key becomes 0 when it scrolled.
  bool Key(Platform::Word& Key, const TExtent& Extent);

  // The mouse on the bar (client coordinates of the window): a press, a drag while the thumb
  // is held, the release.
  bool OnBar(Platform::Integer X, const TExtent& Extent) const;
  bool Press(Platform::Integer Y, const TExtent& Extent);
  bool Drag(Platform::Integer Y, const TExtent& Extent);
  void Release() { FThumbGrab.reset(); }

  void PaintBar(Platform::TCanvas& Canvas, const TExtent& Extent) const;
  Platform::TRect ThumbRect(const TExtent& Extent) const;

private:
  int FTop = 0;
  // While the thumb is dragged: how far below its top it was taken.
  std::optional<Platform::Integer> FThumbGrab;
};

} // namespace TavrelDesigner
