#pragma once
// Making and converting the DIB sections that the picture classes decode into. Every section
// made here is bottom-up (positive height), as bitmap files store their rows; code addresses
// rows through ScanLine, so the order never matters to it.

#include "Platform/Core/DibSection.h"

#include <memory>
#include <vector>

namespace Platform {

// A zeroed section of BitCount (1, 4, 8, 24 or 32) bits; Colors (at most 256) become the colour
// table of a palette section. Raises EOutOfMemory when the section cannot be made.
std::unique_ptr<TDibSection> NewDib(Integer Width, Integer Height, Word BitCount,
                                    std::vector<RGBQUAD> Colors = {});
// A copy of Source at 24 bits (BGR) or 32 bits (BGRA). Palette sources go through their colour
// table; a 24-bit or palette source gets alpha 255; a 32-bit source keeps its fourth byte at 32
// bits and loses it at 24.
std::unique_ptr<TDibSection> ConvertDib(const TDibSection& Source, Word BitCount);
// The platform's default colour table for a new palette section: black and white for 1 bit,
// the 16 standard colours for 4 bits, and for 8 bits those 16, a 6 x 6 x 6 colour cube and a
// grey ramp.
std::vector<RGBQUAD> DefaultPalette(Word BitCount);
// A copy of Source at 1, 4 or 8 bits with the colour table Colors, each pixel the nearest entry.
std::unique_ptr<TDibSection> ConvertDibToPalette(const TDibSection& Source, Word BitCount,
                                                 std::vector<RGBQUAD> Colors);
// An exact copy (size, depth, colours, pixels).
std::unique_ptr<TDibSection> CopyDib(const TDibSection& Source);
// A 32-bit copy of a straight-alpha 32-bit section with the colours multiplied by alpha, the
// form AlphaBlend takes.
std::unique_ptr<TDibSection> PremultiplyDib(const TDibSection& Source);

} // namespace Platform
