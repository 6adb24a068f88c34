#pragma once
// Screens for the headless backend in tests.

#include "Platform/Gdi/DeviceContext/DeviceCaps.h"

namespace TestSupport {

// A true-colour screen without a palette, wide enough that the layer controls' display check
// passes.
inline Platform::TScreenDescription GoodScreen() {
  Platform::TScreenDescription S;
  S.Width = 1024;
  S.Height = 768;
  S.BitsPerPixel = 24;
  S.PaletteSize = 0;
  return S;
}

} // namespace TestSupport
