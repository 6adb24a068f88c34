#pragma once
// Scan conversion of vector paths into coverage masks, through cairo with antialiasing off, so
// that shapes keep the platform's aliased look: a pixel is covered when its centre is inside
// (fills of integer rectangles so include their left and top edges and exclude the right and
// bottom ones). Masks are bounded by a limit rectangle (the clip's bounds), never by the path,
// so a path of absurd size costs no more than the surface it can reach.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Vector/VectorPath.h"

#include <vector>

namespace Platform {

// Coverage 0..255 for the pixels of Box (surface coordinates), rows top first.
struct TCoverage {
  TRect Box;
  int Stride = 0;
  std::vector<Byte> Mask;
  const Byte* Row(Integer Y) const {
    return Mask.data() + static_cast<std::size_t>(Y - Box.Top) * Stride;
  }
  bool Empty() const { return IsRectEmpty(Box); }
};

enum class TLineCap { Round, Square, Flat };
enum class TLineJoin { Round, Bevel, Miter };

struct TStrokeStyle {
  double Width = 1; // device pixels
  TLineCap Cap = TLineCap::Flat;
  TLineJoin Join = TLineJoin::Miter;
  double MiterLimit = 10;
  std::vector<double> Dashes; // drawn, skipped, ... in device pixels; empty for solid
};

// Shift moves the path's device coordinates to surface coordinates. Open figures are closed.
TCoverage FillCoverage(const TVectorPath& Path, const TPoint& Shift, bool Winding,
                       const TRect& Limit);
// The path's lines run through pixel centres: a device point (X, Y) stands for the pixel whose
// top left corner it is.
TCoverage StrokeCoverage(const TVectorPath& Path, const TPoint& Shift, const TStrokeStyle& Style,
                         const TRect& Limit);

// An A8 image (Width x Height, Stride bytes a row) mapped by the affine ImageToSurface
// (x' = x * M11 + y * M21 + Dx, ...) onto the surface, nearest pixel, within Limit.
struct TImageMap {
  double M11, M12, M21, M22, Dx, Dy;
};
TCoverage MapCoverage(const Byte* Image, int Width, int Height, int Stride,
                      const TImageMap& ImageToSurface, const TRect& Limit);

} // namespace Platform
