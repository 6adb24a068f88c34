/*
 * Builds the shared stock objects and looks them up by index. Each sits in a function-local
 * static, so it is made once, on the first call that needs it, and later calls return the same
 * pointer. GetStockObject tries brushes, then pens, then fonts, and relies on each lookup giving
 * nullptr for an index outside its own set.
 */
#include "Platform/Gdi/Objects/StockObjects.h"

#include "Platform/Gdi/Objects/Brush.h"
#include "Platform/Gdi/Vector/VectorTypes.h"

#include <array>
#include <cstring>

namespace Platform {

namespace {

template <class T> T* Pinned(T* Object) {
  Object->AddSelection();
  return Object;
}

TGdiFont* MakeFont(const char* Face, Integer Height, Integer Weight) {
  LOGFONTA L;
  L.lfHeight = Height;
  L.lfWeight = Weight;
  // Copying at most LF_FACESIZE - 1 characters leaves the last byte of the zero-initialised array
  // as the terminator.
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  return Pinned(new TGdiFont(L));
}

} // namespace

TDibSection* StockBitmap() {
  static TDibSection* const Bitmap = [] {
    BITMAPINFOHEADER H;
    H.biSize = sizeof(BITMAPINFOHEADER);
    H.biWidth = 1;
    H.biHeight = 1;
    H.biPlanes = 1;
    H.biBitCount = 1;
    return Pinned(new TDibSection(H, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}));
  }();
  return Bitmap;
}

TGdiBrush* StockBrush(int Index) {
  // The position in the array is the stock index itself, so the order must follow WHITE_BRUSH (0)
  // to NULL_BRUSH (5).
  static const std::array<TGdiBrush*, NULL_BRUSH + 1> Brushes = {
      Pinned(new TGdiBrush(BS_SOLID, 0xFFFFFF)), Pinned(new TGdiBrush(BS_SOLID, 0xC0C0C0)),
      Pinned(new TGdiBrush(BS_SOLID, 0x808080)), Pinned(new TGdiBrush(BS_SOLID, 0x404040)),
      Pinned(new TGdiBrush(BS_SOLID, 0x000000)), Pinned(new TGdiBrush(BS_NULL, 0))};
  return Index >= 0 && Index <= NULL_BRUSH ? Brushes[Index] : nullptr;
}

TGdiPen* StockPen(int Index) {
  static const std::array<TGdiPen*, 3> Pens = {Pinned(new TGdiPen(PS_SOLID, 1, 0xFFFFFF)),
                                               Pinned(new TGdiPen(PS_SOLID, 1, 0x000000)),
                                               Pinned(new TGdiPen(PS_NULL, 1, 0))};
  // Pens are stored from 0, hence the subtraction; the array order must match the constants from
  // WHITE_PEN to NULL_PEN.
  return Index >= WHITE_PEN && Index <= NULL_PEN ? Pens[Index - WHITE_PEN] : nullptr;
}

TGdiFont* StockFont(int Index) {
  // The system font is a bold 16-pixel cell; the GUI fonts are the dialog font, 8 points.
  static TGdiFont* const System = MakeFont("System", 16, FW_BOLD);
  // Negative means character height: 8 points at 96 pixels an inch is 8 * 96 / 72 = 10.67, rounded
  // to 11.
  static TGdiFont* const Gui = MakeFont("MS Sans Serif", -11, FW_NORMAL);
  switch (Index) {
  case SYSTEM_FONT:
    return System;
  case ANSI_VAR_FONT:
  case DEFAULT_GUI_FONT:
    return Gui;
  default:
    return nullptr;
  }
}

HGDIOBJ GetStockObject(int Index) {
  if (TGdiBrush* B = StockBrush(Index)) return B;
  if (TGdiPen* P = StockPen(Index)) return P;
  return StockFont(Index);
}

} // namespace Platform
