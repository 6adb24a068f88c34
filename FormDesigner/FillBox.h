#pragma once
// The designer's windows paint their boxes, bars and swatches in plain colours.

#include "Platform/Graphics/Canvas/Canvas.h"

namespace TavrelDesigner {

inline void FillBox(Platform::TCanvas& Canvas, const Platform::TRect& R, Platform::TColor Color) {
  Canvas.Brush()->SetColor(Color);
  Canvas.FillRect(R);
}

} // namespace TavrelDesigner
