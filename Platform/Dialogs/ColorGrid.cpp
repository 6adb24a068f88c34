/*
 * Shows the fixed table of basic colours as square cells and tracks which one is selected. A left
 * click is turned into an index by CellAt and passed to SetSelectedIndex, which repaints and
 * notifies. Sizing, hit testing and painting all derive from BasicColors, Columns and CellSize, so
 * they stay in step when those change.
 */
#include "Platform/Dialogs/ColorGrid.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"

namespace Platform {

const std::vector<TColor>& TColorGrid::BasicColors() {
  static const std::vector<TColor> Colors = [] {
    // Entries read as 0xRRGGBB and go through RGB to become a TColor. Keep their number a multiple
    // of Columns, or the row count in the constructor rounds down and cuts off the last cells.
    const unsigned long Table[] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF};
    std::vector<TColor> V;
    for (unsigned long RGBHex : Table)
      V.push_back(RGB(static_cast<Byte>(RGBHex >> 16), static_cast<Byte>(RGBHex >> 8),
                      static_cast<Byte>(RGBHex)));
    return V;
  }();
  return Colors;
}

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
  const Integer Rows = static_cast<Integer>(BasicColors().size()) / Columns;
  SetBounds(0, 0, Columns * CellSize, Rows * CellSize);
}

int TColorGrid::CellAt(const TPoint& Pos) const {
  if (Pos.X < 0 || Pos.Y < 0) return -1;
  // The point (45, 30) is row 1, column 2, hence 1 * 8 + 2 = 10.
  const int Index = Pos.Y / CellSize * Columns + Pos.X / CellSize;
  // Without the width test, a point right of the last column would count as a cell of the next
  // row.
  return Pos.X < Columns * CellSize && Index < static_cast<int>(BasicColors().size()) ? Index : -1;
}

void TColorGrid::SetSelectedIndex(int Value) {
  // Out-of-range values become -1 before the comparison, so they clear the selection and do
  // nothing if there is none.
  if (Value < -1 || Value >= static_cast<int>(BasicColors().size())) Value = -1;
  if (FSelected == Value) return;
  FSelected = Value;
  Invalidate();
  // Fires for changes made in code as well as clicks, and also with -1, so handlers must check the
  // index.
  if (OnChange) OnChange(this);
}

void TColorGrid::Paint() {
  TCanvas* C = Canvas();
  FillSolid(C, ClientRect(), clBtnFace);
  const auto& Colors = BasicColors();
  for (int I = 0; I < static_cast<int>(Colors.size()); ++I) {
    TRect Cell = Bounds(I % Columns * CellSize, I / Columns * CellSize, CellSize, CellSize);
    if (I == FSelected)
      Frame3D(C, Cell, clWindowText, clWindowText, 1);
    else
      InflateRect(Cell, -1, -1);
    DrawFrameEdge(C, Cell, feSunkenSoft);
    InflateRect(Cell, -1, -1);
    FillSolid(C, Cell, Colors[static_cast<std::size_t>(I)]);
  }
}

void TColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // A click outside the cells keeps the current selection.
    if (int Cell = CellAt({X, Y}); Cell >= 0) SetSelectedIndex(Cell);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

} // namespace Platform
