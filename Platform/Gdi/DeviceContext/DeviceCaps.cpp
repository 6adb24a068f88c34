/*
 * Answers capability queries from one process-wide screen description, which the setter replaces
 * as a whole; the DC is checked for being live but has no influence on the values.
 */
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"

#include "Platform/Gdi/DeviceContext/DeviceContext.h"

namespace Platform {

namespace {

TScreenDescription& Screen() {
  static TScreenDescription S;
  return S;
}

} // namespace

const TScreenDescription& ScreenDescription() {
  return Screen();
}

void SetScreenDescription(const TScreenDescription& Value) {
  Screen() = Value;
}

int GetDeviceCaps(HDC DC, int Index) {
  if (!IsDeviceContext(DC)) return 0;
  const TScreenDescription& S = Screen();
  switch (Index) {
  case HORZRES:
    return S.Width;
  case VERTRES:
    return S.Height;
  case BITSPIXEL:
    return S.BitsPerPixel;
  case PLANES:
    return 1;
  // 8 bits per pixel give 1 << 8 = 256 and 4 bits give 16, while 32 bits give -1.
  case NUMCOLORS:
    // Palette screens report their palette; deeper ones report -1 (more than a table holds).
    return S.BitsPerPixel <= 8 ? (1 << S.BitsPerPixel) : -1;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return S.PixelsPerInch;
  case SIZEPALETTE:
    return S.PaletteSize;
  default:
    return 0;
  }
}

} // namespace Platform
