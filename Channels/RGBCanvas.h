#pragma once
// TRGBCanvas: a canvas on a fresh memory DC that holds a surface's bitmap section, so that
// drawing through it lands in the surface's own pixels. It remembers the bitmap the DC held
// before and puts it back before the DC goes, so the section is free to be deleted afterwards.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Canvas/Canvas.h"

namespace Channels {

class TRGBCanvas : public Platform::TCanvas {
public:
  explicit TRGBCanvas(Platform::HBITMAP Bitmap);
  ~TRGBCanvas() override;

private:
  Platform::HBITMAP FOldBitmap = nullptr;
};

} // namespace Channels
