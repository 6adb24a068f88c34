/*
 * Collects invalid areas in one GDI region and replays each compositing call once per rectangle of
 * it. DrawBegin copies the region's rectangles into a memory block, ForEachRect walks that copy,
 * and DrawEnd frees both block and region. FDrawing ties these together: while it is set,
 * invalidation is ignored and the rectangle pointer is valid.
 */
#include "Channels/ClipChannel.h"

#include "Channels/RGBCanvas.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/Regions/Region.h"

#include <algorithm>

namespace Channels {

namespace {

constexpr Integer InvalidateAllExtent = 5000;

} // namespace

// The region is a raw handle, so it has to be deleted explicitly here.
TClipChannel::~TClipChannel() {
  DrawEnd();
}

bool TClipChannel::Resize(const TPoint& ASize) {
  // Each direction grows on its own and never shrinks: a 100 x 50 surface asked for 80 x 60
  // becomes 100 x 60.
  const TPoint NewSize{std::max(Width(), ASize.X), std::max(Height(), ASize.Y)};
  if (NewSize == Size()) return false;
  SetSize(NewSize);
  // During a pass the region is frozen, but the recreated canvas must stay clipped to it.
  if (FDrawing) ClipCanvas();
  InvalidateAll();
  return true;
}

void TClipChannel::Invalidate(const TRect& Rect) {
  if (FDrawing) return;
  // CombineRgn needs an existing destination region, so the union starts from an empty one.
  if (FRegion == nullptr) FRegion = Platform::CreateRectRgn(0, 0, 0, 0);
  Platform::HRGN Part = Platform::CreateRectRgnIndirect(Rect);
  Platform::CombineRgn(FRegion, FRegion, Part, Platform::RGN_OR);
  Platform::DeleteObject(Part);
}

void TClipChannel::InvalidateAll() {
  if (FDrawing) return;
  // The old region is replaced, not united, so a handle obtained earlier from Region() is no
  // longer valid.
  if (FRegion != nullptr) Platform::DeleteObject(FRegion);
  FRegion = Platform::CreateRectRgn(0, 0, InvalidateAllExtent, InvalidateAllExtent);
}

void TClipChannel::ClipCanvas() {
  // An inactive surface has no canvas to clip; its operations do nothing anyway.
  if (TRGBCanvas* C = Canvas()) Platform::SelectClipRgn(C->Handle(), FRegion);
}

bool TClipChannel::DrawBegin() {
  if (FDrawing) return true;
  ClipCanvas();
  // Without a buffer the call returns the bytes needed, or 0 when there is no region, which ends
  // the attempt.
  FRegionDataSize = static_cast<Integer>(Platform::GetRegionData(FRegion, 0, nullptr));
  if (FRegionDataSize <= 0) return false;
  FRegionData = Platform::AllocBlock<Platform::RGNDATA>(static_cast<std::size_t>(FRegionDataSize));
  FRegionData->rdh.dwSize = sizeof(Platform::RGNDATAHEADER);
  FRegionData->rdh.iType = Platform::RDH_RECTANGLES;
  // The rectangles follow the header directly.
  FRects = reinterpret_cast<const TRect*>(reinterpret_cast<Byte*>(FRegionData.get()) +
                                          sizeof(Platform::RGNDATAHEADER));
  FDrawing = Platform::GetRegionData(FRegion, static_cast<Platform::DWORD>(FRegionDataSize),
                                     FRegionData.get()) != 0;
  // On failure FRegion is kept, so the invalid area stays pending for another DrawBegin.
  if (!FDrawing) FRegionData.reset();
  return FDrawing;
}

void TClipChannel::DrawEnd() {
  FRegionData.reset();
  if (FRegion != nullptr) {
    Platform::DeleteObject(FRegion);
    FRegion = nullptr;
  }
  FDrawing = false;
}

template <class F> void TClipChannel::ForEachRect(F&& Operation) {
  // FRects dangles once the block is freed, so this test must precede any access.
  if (!FDrawing) return;
  const Platform::DWORD Count = FRegionData->rdh.nCount;
  for (Platform::DWORD I = 0; I < Count; ++I)
    Operation(FRects[I]);
}

void TClipChannel::Luminosity(ShortInt Amount) {
  ForEachRect([&](const TRect& R) { LuminosityRect(R, Amount); });
}

void TClipChannel::WhiteAlphaChannel(const TPoint& Pos, const TChannel* Mask) {
  // The qualification is required, since the shorter overload here hides the inherited one.
  ForEachRect([&](const TRect& R) { TRGBChannel::WhiteAlphaChannel(R, Pos, Mask); });
}

void TClipChannel::ColorAlphaChannel(const TPoint& Pos, TColor Color, const TChannel* Mask,
                                     Byte Power) {
  ForEachRect([&](const TRect& R) { TRGBChannel::ColorAlphaChannel(R, Pos, Color, Mask, Power); });
}

void TClipChannel::ColorChannel(const TPoint& Pos, const TChannel* Glyph, Byte Power) {
  ForEachRect([&](const TRect& R) { TRGBChannel::ColorChannel(R, Pos, Glyph, Power); });
}

void TClipChannel::AlphaColorChannel(const TPoint& Pos, const TChannel* Glyph, const TChannel* Mask,
                                     Byte Power) {
  ForEachRect([&](const TRect& R) { TRGBChannel::AlphaColorChannel(R, Pos, Glyph, Mask, Power); });
}

void TClipChannel::AlphaChannelAlign(const TRect& Dest, TColor Color, const TChannel* Mask,
                                     TAligns Align) {
  // Dest stays whole and only the clip R varies, so alignment does not depend on how the region is
  // split.
  ForEachRect([&](const TRect& R) { TRGBChannel::AlphaChannelAlign(R, Dest, Color, Mask, Align); });
}

} // namespace Channels
