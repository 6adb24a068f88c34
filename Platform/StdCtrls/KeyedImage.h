#pragma once
// Pictures with a transparent colour: the image list's 16 x 16 images and transparent bitmaps
// of TImage are drawn by blending a premultiplied 32-bit copy in which every pixel of the key
// colour has alpha 0 and every other pixel keeps its alpha (255 for a picture without alpha).

#include "Platform/Core/Colors.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/Canvas/Canvas.h"

#include <memory>

namespace Platform {

// No key colour: only the source's own alpha makes pixels transparent.
constexpr TColor KeyNone = clNone;

// A premultiplied 32-bit copy of the part Part of Source; pixels of colour Key (an RGB value, or
// KeyNone) become transparent, and so do those where Mask (of Source's size, any depth; may be
// null) is light. HasAlpha says the fourth byte of a 32-bit source is alpha.
std::unique_ptr<TDibSection> MakeKeyedImage(const TDibSection& Source, const TRect& Part,
                                            TColor Key, bool HasAlpha,
                                            const TDibSection* Mask = nullptr);
// A premultiplied 32-bit image of Image's shape (its alpha) filled with one colour.
std::unique_ptr<TDibSection> MakeSilhouette(const TDibSection& Image, TColor Color);
// The colour of the bottom-left pixel: the transparent colour a bitmap uses by default.
TColor BottomLeftColor(const TDibSection& Source);
// Blends a premultiplied 32-bit image scaled into Dest (logical coordinates of the canvas);
// Opacity scales the whole image (255: as it is).
void BlendKeyedImage(TCanvas* Canvas, const TRect& Dest, TDibSection& Image, Byte Opacity = 255);

} // namespace Platform
