#pragma once
// A 24-bit surface filled with one colour, with a canvas drawing into it.

#include "Platform/Graphics/Canvas/Canvas.h"
#include "Support/Surface.h"

namespace TestSupport {

class TCanvasSurface : public TSurface {
public:
  TCanvasSurface(Integer Width, Integer Height, TColor Background = clWhite)
      : TSurface(Width, Height) {
    Fill(ColorToRGB(Background));
    Canvas.SetHandle(DC);
  }
  ~TCanvasSurface() { Canvas.SetHandle(nullptr); }

  TCanvas Canvas;
};

} // namespace TestSupport
