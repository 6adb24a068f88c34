#pragma once
// The screen as the drawing layer describes it to GetDeviceCaps. A backend sets it; without one
// it is a 1024 x 768 true-colour screen at 96 pixels per inch.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

struct TScreenDescription {
  Integer Width = 1024;
  Integer Height = 768;
  Integer BitsPerPixel = 32;
  Integer PaletteSize = 0; // entries of the system palette; 0 for a screen without one
  Integer PixelsPerInch = 96;
};

const TScreenDescription& ScreenDescription();
void SetScreenDescription(const TScreenDescription& Screen);

// HORZRES, VERTRES, BITSPIXEL, PLANES, NUMCOLORS, LOGPIXELSX, LOGPIXELSY, SIZEPALETTE of the
// screen (every DC here is compatible with it); 0 for a bad DC or another index.
int GetDeviceCaps(HDC DC, int Index);

} // namespace Platform
