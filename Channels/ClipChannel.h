#pragma once
// TClipChannel: a 24-bit surface that redraws only what became invalid. Invalid rectangles are
// united into one region; a drawing pass clips the canvas to it and repeats each compositing
// operation once for every rectangle of the region. The rectangles do not overlap, so every
// invalid pixel is composited exactly once and no other pixel at all. Ending the pass discards
// the region.
//
// States: clean (no region, not drawing) -> pending (a region, not drawing) through Invalidate,
// InvalidateAll or a growing Resize -> drawing through a DrawBegin that returns true -> clean
// through DrawEnd (from any state). During a pass the region is frozen.

#include "Channels/RGBChannel.h"
#include "Platform/Core/Memory.h"
#include "Platform/Gdi/GdiTypes.h"

namespace Channels {

class TClipChannel : public TRGBChannel {
public:
  TClipChannel() = default;
  ~TClipChannel() override;

  // Grows the surface to at least ASize in each direction (an active one is recreated and loses
  // its content) and makes it all invalid; false if it was big enough already.
  bool Resize(const TPoint& ASize);
  void Invalidate(const TRect& Rect);
  // Invalidates (0, 0, 5000, 5000): a larger surface keeps its pixels beyond that.
  void InvalidateAll();
  // Starts a pass; true if there is something to draw. Drawing through Canvas() is clipped to
  // the invalid region from here until the next DrawBegin.
  bool DrawBegin();
  void DrawEnd();

  bool Drawing() const { return FDrawing; }
  // The invalid region collected so far (0 if none), for inspection.
  Platform::HRGN Region() const { return FRegion; }

  // The compositing operations of TRGBChannel, once per invalid rectangle in place of their clip
  // rectangle; nothing outside a pass.
  void Luminosity(ShortInt Amount) override;
  void WhiteAlphaChannel(const TPoint& Pos, const TChannel* Mask);
  void ColorAlphaChannel(const TPoint& Pos, TColor Color, const TChannel* Mask, Byte Power);
  void ColorChannel(const TPoint& Pos, const TChannel* Glyph, Byte Power);
  void AlphaColorChannel(const TPoint& Pos, const TChannel* Glyph, const TChannel* Mask,
                         Byte Power);
  void AlphaChannelAlign(const TRect& Dest, TColor Color, const TChannel* Mask, TAligns Align);

private:
  template <class F> void ForEachRect(F&& Operation);
  void ClipCanvas();

  Platform::TMemBlock<Platform::RGNDATA> FRegionData;
  Integer FRegionDataSize = 0;
  const TRect* FRects = nullptr;
  Platform::HRGN FRegion = nullptr;
  bool FDrawing = false;
};

} // namespace Channels
