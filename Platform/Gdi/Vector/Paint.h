#pragma once
// What fills the pixels a coverage mask covers: a solid colour, a hatch (its lines in the brush
// colour, the gaps in the background colour where the background mode is OPAQUE) or a pattern
// tile, aligned to the brush origin, combined with the pixels below by a binary raster
// operation (R2_*). Partial coverage (antialiased text) blends the result over the pixel.

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Platform/Gdi/Vector/Raster.h"

namespace Platform {

struct TPaint {
  enum class TKind { Solid, Hatch, Pattern, None } Kind = TKind::Solid;
  COLORREF Color = 0;
  COLORREF Back = 0;
  bool OpaqueBack = false;
  UINT Hatch = 0;
  const TDibSection* Pattern = nullptr;
  TPoint Origin; // surface coordinates of the tile's top left
};

TPaint SolidPaint(COLORREF Color);
// The DC's selected brush with the DC's background and brush origin.
TPaint BrushPaint(TDeviceContext& DC);
TPaint BrushPaint(TDeviceContext& DC, const TGdiBrush* Brush);

// Paints the covered pixels inside the DC's clip. On the fast path, a solid paint under an
// operation that ignores the pixels below is blended a row at a time; everything else goes pixel
// by pixel.
void PaintCoverage(TDeviceContext& DC, const TCoverage& Coverage, const TPaint& Paint, int Rop2);

} // namespace Platform
