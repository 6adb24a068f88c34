/*
 * Pins down the arithmetic of AlignRect, which places a picture of a given size in an area,
 * together with the lookup of placement names and the groups of placements. A table drives the
 * placement cases, including rounding, negative coordinates and values outside the enumeration.
 * Empty pictures are tested apart, because scaling them raises an exception instead of giving a
 * rectangle.
 */
#include "Channels/Aligns.h"
#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Channels;
using Platform::Rect;

struct AlignCase {
  TRect Area;
  TPoint Size;
  TAligns Align;
  TRect Expected;
};

// Most rows put a 30x20 picture into the 100x50 area R. Centred, its left edge is (10 + 110 - 30)
// / 2 = 45 and its top (20 + 70 - 20) / 2 = 35. The frame placements keep the picture's size
// across one side and the area's full length along it. Values 17 and 255 name no placement and
// give the whole area.
TEST(AlignRect, EveryPlacement) {
  const TRect R{10, 20, 110, 70};
  const TPoint S{30, 20};
  const AlignCase Cases[] = {
      {R, S, aFrame, {10, 20, 110, 70}},
      {R, S, aTile, {10, 20, 110, 70}},
      {R, S, aStretch, {10, 20, 110, 70}},
      {R, S, aFrameLeft, {10, 20, 40, 70}},
      {R, S, aFrameTop, {10, 20, 110, 40}},
      {R, S, aFrameRight, {80, 20, 110, 70}},
      {R, S, aFrameBottom, {10, 50, 110, 70}},
      {R, S, aCenter, {45, 35, 75, 55}},
      {R, S, aLeft, {10, 35, 40, 55}},
      {R, S, aUp, {45, 20, 75, 40}},
      {R, S, aRight, {80, 35, 110, 55}},
      {R, S, aDown, {45, 50, 75, 70}},
      {R, S, aLeftUp, {10, 20, 40, 40}},
      {R, S, aLeftDown, {10, 50, 40, 70}},
      {R, S, aRightUp, {80, 20, 110, 40}},
      {R, S, aRightDown, {80, 50, 110, 70}},
      {R, S, aScale, {22, 20, 97, 70}}, // height-limited: NewW 75, moved right by 12
      {R, S, static_cast<TAligns>(17), {10, 20, 110, 70}},
      {R, S, static_cast<TAligns>(255), {10, 20, 110, 70}},
      // Centring halves one sum, truncating toward zero.
      {{0, 0, 10, 10}, {15, 15}, aCenter, {-2, -2, 13, 13}},
      {{1, 0, 2, 10}, {2, 2}, aCenter, {0, 4, 2, 6}},
      {{-11, -11, 0, 0}, {2, 2}, aCenter, {-6, -6, -4, -4}}, // -13 div 2 = -6
      // aScale: ties take the width-limited branch; rounding is to nearest even.
      {{0, 0, 100, 50}, {20, 10}, aScale, {0, 0, 100, 50}},
      {{0, 0, 3, 10}, {2, 5}, aScale, {0, 1, 3, 9}}, // Round(7.5) = 8
      {{0, 0, 3, 10}, {2, 3}, aScale, {0, 3, 3, 7}}, // Round(4.5) = 4
      {{0, 0, 200, 100}, {20, 20}, aScale, {50, 0, 150, 100}},
      {{5, 5, 5, 5}, {4, 4}, aScale, {5, 5, 5, 5}}, // an empty area keeps the picture empty
  };
  for (const auto& C : Cases) {
    // The message names the placement and size, since every row fails at this same source line.
    EXPECT_EQ(AlignRect(C.Area, C.Size, C.Align), C.Expected)
        << "align " << int(C.Align) << " size " << C.Size.X << "x" << C.Size.Y;
  }
}

TEST(AlignRect, ScaleOfAnEmptyPictureRaisesTheFloatingPointError) {
  // Scaling divides the area's side by the picture's: 10 / 0 is a division by zero, while 0 / 0
  // two lines down is an invalid operation, hence the different exception.
  EXPECT_THROW(AlignRect(Rect(0, 0, 10, 10), {0, 5}, aScale), Platform::EZeroDivide);
  EXPECT_THROW(AlignRect(Rect(0, 0, 10, 10), {5, 0}, aScale), Platform::EZeroDivide);
  EXPECT_THROW(AlignRect(Rect(0, 0, 0, 10), {0, 5}, aScale), Platform::EInvalidOp);
  // Other placements accept an empty size.
  EXPECT_EQ(AlignRect(Rect(0, 0, 10, 10), {0, 0}, aCenter), Rect(5, 5, 5, 5));
}

TEST(AlignRect, NamesRoundTrip) {
  // The loop relies on aFrame being the first placement and aStretch the last, with no gaps
  // between them.
  for (int A = aFrame; A <= aStretch; ++A) {
    TAligns Parsed = aFrame;
    // An assertion that stops the test, as Parsed means nothing after a failed lookup.
    ASSERT_TRUE(AlignFromName(AlignName(static_cast<TAligns>(A)), Parsed));
    EXPECT_EQ(Parsed, A);
  }
  // Starts from a known value to show that an unknown name leaves the output untouched.
  TAligns Unchanged = aTile;
  EXPECT_FALSE(AlignFromName("aMiddle", Unchanged));
  EXPECT_EQ(Unchanged, aTile);
  EXPECT_EQ(AlignName(static_cast<TAligns>(17)), nullptr);
}

// The groups differ: aTile is accepted for channels but not for text.
TEST(AlignRect, Subranges) {
  EXPECT_TRUE(IsChannelAlign(aTile));
  EXPECT_FALSE(IsChannelAlign(aScale));
  EXPECT_TRUE(IsImageAlign(aCenter) && IsImageAlign(aStretch));
  EXPECT_FALSE(IsImageAlign(aFrameBottom));
  EXPECT_TRUE(IsTextAlign(aRightDown));
  EXPECT_FALSE(IsTextAlign(aTile));
}
