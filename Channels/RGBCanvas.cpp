#include "Channels/RGBCanvas.h"

#include "Channels/RGBChannel.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"

namespace Channels {

TRGBCanvas::TRGBCanvas(Platform::HBITMAP Bitmap) {
  Platform::HDC DC = Platform::CreateCompatibleDC(nullptr);
  FOldBitmap = Platform::SelectObject(DC, Bitmap);
  SetHandle(DC);
}

TRGBCanvas::~TRGBCanvas() {
  Platform::HDC DC = HandleAllocated() ? Handle() : nullptr;
  Platform::SelectObject(DC, FOldBitmap);
  SetHandle(nullptr);
  Platform::DeleteDC(DC);
}

namespace {

void FreeCanvas(TRGBCanvas* Canvas) {
  delete Canvas;
}

} // namespace

// Made on first use rather than in Activate, so that the pure part of the unit needs no
// drawing layer; it is freed in Deactivate before the section.
TRGBCanvas* TRGBChannel::Canvas() const {
  if (!Active() || FBitmap == nullptr) return nullptr;
  if (!FCanvas) FCanvas = TCanvasOwner(new TRGBCanvas(FBitmap), FreeCanvas);
  return FCanvas.get();
}

} // namespace Channels
