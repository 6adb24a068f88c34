/*
 * Works out where a picture lands inside a rectangle and converts placement values to and from
 * their identifiers. AlignRect uses integer arithmetic except for the scaled fit, which goes
 * through ScaleRect and its helpers Ratio and RoundProduct. FrameMaskPixel runs the other way,
 * from a position in a stretched frame back to the mask pixel that supplies it. The functions
 * share no mutable state.
 */
#include "Channels/Aligns.h"

#include "Platform/Core/Exceptions.h"

#include <array>
#include <cmath>
#include <cstring>

namespace Channels {

namespace {

// Indexed by ordinal, so the order must match TAligns exactly.
constexpr std::array<const char*, aStretch + 1> AlignNames = {
    "aFrame",   "aFrameLeft", "aFrameTop", "aFrameRight", "aFrameBottom", "aCenter",
    "aLeft",    "aUp",        "aRight",    "aDown",       "aLeftUp",      "aLeftDown",
    "aRightUp", "aRightDown", "aTile",     "aScale",      "aStretch"};

// W / S with the platform's floating-point errors: x / 0 raises EZeroDivide, 0 / 0 EInvalidOp.
double Ratio(Platform::Integer W, Platform::Integer S) {
  if (S == 0) {
    if (W == 0) throw Platform::EInvalidOp(Platform::SInvalidOp);
    throw Platform::EZeroDivide(Platform::SZeroDivide);
  }
  return static_cast<double>(static_cast<long double>(W) / static_cast<long double>(S));
}

// Round to nearest, ties to even, of a product formed in extended precision.
Platform::Integer RoundProduct(Platform::Integer N, double Scale) {
  return static_cast<Platform::Integer>(std::nearbyintl(static_cast<long double>(N) * Scale));
}

// The smaller ratio decides, so the result fits both ways. A 20 by 20 picture in a 100 by 50
// rectangle has ratios 5 and 2.5: the height limits, the width becomes 50, and an offset of (100 -
// 50) / 2 = 25 centres it.
TRect ScaleRect(const TRect& Rect, const TPoint& Size) {
  const Platform::Integer W = Rect.Right - Rect.Left;
  const Platform::Integer H = Rect.Bottom - Rect.Top;
  const double ScaleX = Ratio(W, Size.X);
  const double ScaleY = Ratio(H, Size.Y);
  TRect Result;
  if (ScaleX > ScaleY) { // limited by the height
    const Platform::Integer NewW = RoundProduct(Size.X, ScaleY);
    Result = {Rect.Left, Rect.Top, Rect.Left + NewW, Rect.Top + H};
    Platform::OffsetRect(Result, (W - NewW) / 2, 0);
  } else { // limited by the width, ties included
    const Platform::Integer NewH = RoundProduct(Size.Y, ScaleX);
    Result = {Rect.Left, Rect.Top, Rect.Left + W, Rect.Top + NewH};
    Platform::OffsetRect(Result, 0, (H - NewH) / 2);
  }
  return Result;
}

} // namespace

TPoint FrameMaskPixel(Platform::Integer FrameWidth, Platform::Integer FrameHeight,
                      const TPoint& MaskSize, const TPoint& Offset) {
  auto Piece = [](Platform::Integer At, Platform::Integer Length, Platform::Integer MaskLength,
                  Platform::Integer Middle) {
    // With a length of 10 and a mask of 5, Half is 2: positions 0 and 1 map to themselves, 8 and 9
    // map to 3 and 4, and 2 to 7 take the middle.
    const Platform::Integer Half = MaskLength >> 1;
    if (At < Half) return At;
    if (At >= Length - Half) return MaskLength - (Length - At);
    return Middle;
  };
  return {Piece(Offset.X, FrameWidth, MaskSize.X, MaskSize.X >> 1),
          Piece(Offset.Y, FrameHeight, MaskSize.Y, MaskSize.Y - 1 - (MaskSize.Y >> 1))};
}

const char* AlignName(TAligns A) {
  // The underlying type is unsigned, so the upper bound alone keeps the index inside the table.
  return A <= aStretch ? AlignNames[A] : nullptr;
}

bool AlignFromName(const char* Name, TAligns& A) {
  for (std::size_t I = 0; I < AlignNames.size(); ++I) {
    // Case matters, and A stays untouched when nothing matches.
    if (std::strcmp(Name, AlignNames[I]) == 0) {
      A = static_cast<TAligns>(I);
      return true;
    }
  }
  return false;
}

TRect AlignRect(const TRect& Rect, const TPoint& Size, TAligns Align) {
  // The centre is one sum halved once (C++ division truncates toward zero, as required).
  const Platform::Integer CX = (Rect.Left + Rect.Right - Size.X) / 2;
  // A height of 13 between 0 and 10 gives -3 / 2 = -1, where a right shift would give -2.
  const Platform::Integer CY = (Rect.Top + Rect.Bottom - Size.Y) / 2;
  const Platform::Integer Left = Rect.Left, Top = Rect.Top;
  const Platform::Integer RightX = Rect.Right - Size.X, BottomY = Rect.Bottom - Size.Y;
  auto Placed = [&Size](Platform::Integer X, Platform::Integer Y) {
    return TRect{X, Y, X + Size.X, Y + Size.Y};
  };
  switch (Align) {
  case aFrameLeft:
    return {Left, Top, Left + Size.X, Rect.Bottom};
  case aFrameTop:
    return {Left, Top, Rect.Right, Top + Size.Y};
  case aFrameRight:
    return {RightX, Top, Rect.Right, Rect.Bottom};
  case aFrameBottom:
    return {Left, BottomY, Rect.Right, Rect.Bottom};
  case aCenter:
    return Placed(CX, CY);
  case aLeft:
    return Placed(Left, CY);
  case aUp:
    return Placed(CX, Top);
  case aRight:
    return Placed(RightX, CY);
  case aDown:
    return Placed(CX, BottomY);
  case aLeftUp:
    return Placed(Left, Top);
  case aLeftDown:
    return Placed(Left, BottomY);
  case aRightUp:
    return Placed(RightX, Top);
  case aRightDown:
    return Placed(RightX, BottomY);
  case aScale:
    return ScaleRect(Rect, Size);
  default:
    return Rect; // aFrame, aTile, aStretch and values outside the enumeration
  }
}

} // namespace Channels
