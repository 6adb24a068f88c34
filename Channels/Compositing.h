#pragma once
// The compositing operations over plain channel views: they clip once against the surface and
// the clip rectangle Rect, find the first row with Seek, and hand each row segment to one row
// kernel, lowest row first. Nothing outside Rect changes; an operation whose inputs do not fit
// (an inactive view, an empty overlap, unequal glyph and mask sizes) silently does nothing.
// Checking channel modes is the caller's business.

#include "Channels/Aligns.h"
#include "Channels/ChannelView.h"
#include "Platform/Core/Colors.h"

#include <array>

namespace Channels::Compositing {

using Platform::ShortInt;
using Platform::TColor;

// A colour resolved to the three bytes of a surface pixel: blue, green, red.
using TColorBytes = std::array<Byte, 3>;
TColorBytes ColorBytes(TColor Color);

// The whole block, padding included, as one run; Amount 0 changes nothing.
void Luminosity(const TChannelView& Surface, ShortInt Amount);
void LuminosityRect(const TChannelView& Surface, const TRect& Rect, ShortInt Amount);
// Channel pixel (x - Pos.X, y - Pos.Y) lands on surface pixel (x, y).
void WhiteAlphaChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       const TChannelView& Mask);
void ColorAlphaChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       TColor Color, const TChannelView& Mask, Byte Power);
void ColorChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                  const TChannelView& Glyph, const Byte* Palette, Byte Power);
void AlphaColorChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       const TChannelView& Glyph, const Byte* Palette, const TChannelView& Mask,
                       Byte Power);
// ColorChannel and AlphaColorChannel from a glyph's expanded colours: Colors has the glyph's
// size, three bytes (blue, green, red) a pixel.
void ColorPixels(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                 const TChannelView& Colors, Byte Power);
void AlphaColorPixels(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                      const TChannelView& Colors, const TChannelView& Mask, Byte Power);
// Spreads Mask as a nine-piece frame over Frame (white-alpha rule): corners keep their size,
// edges repeat the middle column or row, the centre takes the one middle pixel.
void AlphaChannelFrame(const TChannelView& Surface, const TRect& Rect, const TRect& Frame,
                       const TChannelView& Mask);
// Places Mask by Align inside Dest: frame pieces, one placement, or tiles (aTile, and the
// unscaled mask tiled over the aScale and aStretch rectangles). clNone lightens and darkens;
// any other colour tints at full power.
void AlphaChannelAlign(const TChannelView& Surface, const TRect& Rect, const TRect& Dest,
                       TColor Color, const TChannelView& Mask, TAligns Align);

} // namespace Channels::Compositing
