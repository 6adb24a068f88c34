#pragma once
// Placement of a picture of a given size inside a rectangle.

#include "Platform/Core/Geometry.h"

namespace Channels {

using Platform::TPoint;
using Platform::TRect;

enum TAligns : std::uint8_t {
  aFrame,       // the whole rectangle, as a frame
  aFrameLeft,   // strip of the picture's width along the left side
  aFrameTop,    // strip of the picture's height along the top
  aFrameRight,  // strip of the picture's width along the right side
  aFrameBottom, // strip of the picture's height along the bottom
  aCenter,
  aLeft,
  aUp,
  aRight,
  aDown,
  aLeftUp,
  aLeftDown,
  aRightUp,
  aRightDown,
  aTile,    // the whole rectangle, to be covered by repetitions
  aScale,   // scaled to fit, aspect ratio kept, centred
  aStretch, // the whole rectangle, picture stretched
};

// The subranges of TAligns share its storage and ordinals.
using TChannelAlign = TAligns; // aFrame .. aTile: mask and glyph placement
using TImageAlign = TAligns;   // aCenter .. aStretch: picture placement
using TTextAlign = TAligns;    // aCenter .. aRightDown: caption placement

constexpr bool IsChannelAlign(TAligns A) {
  return A <= aTile;
}
constexpr bool IsImageAlign(TAligns A) {
  return A >= aCenter && A <= aStretch;
}
constexpr bool IsTextAlign(TAligns A) {
  return A >= aCenter && A <= aRightDown;
}
constexpr bool IsFrameAlign(TAligns A) {
  return A <= aFrameBottom;
}

// The enumerator's identifier ("aCenter"), or nullptr for a value outside the enumeration.
const char* AlignName(TAligns A);
// Parses an identifier; false if Name is none of them.
bool AlignFromName(const char* Name, TAligns& A);

// Which mask pixel a position of a frame takes when a mask of MaskSize is spread over a frame of
// FrameWidth x FrameHeight as nine pieces: corners keep their size, the edges repeat the middle
// column (the one at half the width, rounded down) or the middle row (the one just above half
// the height), the centre takes the pixel where they cross. Offset is the position within the
// frame; the frame must be at least as large as the mask.
TPoint FrameMaskPixel(Platform::Integer FrameWidth, Platform::Integer FrameHeight,
                      const TPoint& MaskSize, const TPoint& Offset);

// The rectangle a picture of Size occupies when placed into Rect by Align. Anchored placements
// are exactly Size and may reach outside Rect; frame strips move one side; out-of-range values
// return Rect. aScale with a zero Size raises EZeroDivide (EInvalidOp for 0 by 0).
TRect AlignRect(const TRect& Rect, const TPoint& Size, TAligns Align);

} // namespace Channels
