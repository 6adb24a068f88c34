#pragma once
// The stock objects shared by every DC. They are made on first use and pinned (one selection
// count that is never released), so DeleteObject refuses them.

#include "Platform/Core/DibSection.h"
#include "Platform/Gdi/Objects/GdiObjects.h"

namespace Platform {

// The 1 x 1 monochrome bitmap that a fresh memory DC holds.
TDibSection* StockBitmap();
TGdiBrush* StockBrush(int Index);
TGdiPen* StockPen(int Index);
TGdiFont* StockFont(int Index);

} // namespace Platform
