#pragma once

#include "Platform/Controls/CustomControl.h"

#include <vector>

namespace Platform {

// A grid of colour cells; a click selects one.
class TColorGrid : public TCustomControl {
public:
  explicit TColorGrid(TComponent* AOwner);

  static constexpr int Columns = 8;
  static constexpr Integer CellSize = 20;
  // The basic colours, row by row.
  static const std::vector<TColor>& BasicColors();

  // The cell under a client point, -1 for none.
  int CellAt(const TPoint& Pos) const;
  int SelectedIndex() const { return FSelected; }
  void SetSelectedIndex(int Value);

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  int FSelected = -1;
};

} // namespace Platform
