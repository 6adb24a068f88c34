#pragma once
// TRGBChannel: a 24-bit surface (blue, green, red per pixel, rows bottom-up) held in a bitmap
// section, so that the platform's drawing and the compositing below work on one picture. The
// compositing methods change the surface in place and silently do nothing when their inputs do
// not fit: an inactive surface or channel, a channel of the wrong mode, an empty overlap.

#include "Channels/Aligns.h"
#include "Channels/Channel.h"
#include "Platform/Core/Colors.h"
#include "Platform/Core/DibSection.h"

#include <memory>

namespace Channels {

class TRGBCanvas;

using Platform::ShortInt;
using Platform::TColor;

class TRGBChannel : public TProChannel {
public:
  TRGBChannel() : TProChannel(3) {}
  ~TRGBChannel() override;

  Platform::HBITMAP Bitmap() const { return FBitmap; }
  // The canvas that draws into this surface's pixels (Channels/RGBCanvas.h, in the library
  // channels_bound); nullptr while inactive.
  TRGBCanvas* Canvas() const;

  // Darkens (Amount < 0) or lightens (Amount > 0) the whole surface.
  // Virtual: the clip surface lightens or darkens its invalid region instead.
  virtual void Luminosity(ShortInt Amount);
  void LuminosityRect(const TRect& Rect, ShortInt Amount);
  void WhiteAlphaChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Mask);
  void ColorAlphaChannel(const TRect& Rect, const TPoint& Pos, TColor Color, const TChannel* Mask,
                         Byte Power);
  void ColorChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Glyph, Byte Power);
  void AlphaColorChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Glyph,
                         const TChannel* Mask, Byte Power);
  void AlphaChannelFrame(const TRect& Rect, const TRect& Frame, const TChannel* Mask);
  void AlphaChannelAlign(const TRect& Rect, const TRect& Dest, TColor Color, const TChannel* Mask,
                         TAligns Align);

protected:
  void Activate() override;
  void Deactivate() override;

private:
  // The canvas's deleter comes with the canvas, so this part of the unit never needs its class.
  using TCanvasOwner = std::unique_ptr<TRGBCanvas, void (*)(TRGBCanvas*)>;

  Platform::HBITMAP FBitmap = nullptr;
  mutable TCanvasOwner FCanvas{nullptr, nullptr};
};

} // namespace Channels
