/*
 * Checks rectangle arithmetic on rectangles whose right and bottom edges lie just outside them.
 * Results beyond the 32-bit range are held at its limits, edge by edge. Intersection and union
 * write to a destination and return whether the result has any area.
 */
#include "Platform/Core/Geometry.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Geometry, BoundsAndPoint) {
  EXPECT_EQ(Bounds(10, 20, 30, 40), Rect(10, 20, 40, 60));
  EXPECT_EQ(Point(-3, 7), (TPoint{-3, 7}));
}

// Values near the integer limits once wrapped round and turned rectangles inside out.
TEST(Geometry, SumsAndDifferencesSaturateAtTheIntegerLimits) {
  EXPECT_EQ(Bounds(INT32_MAX - 5, 0, 100, INT32_MAX), Rect(INT32_MAX - 5, 0, INT32_MAX, INT32_MAX));
  EXPECT_EQ(Bounds(INT32_MIN, INT32_MIN, -1, INT32_MIN),
            Rect(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN));
  const TRect Whole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // The true difference is 2^32 - 1, which no signed 32-bit width can hold.
  EXPECT_EQ(Whole.Width(), INT32_MAX);
  EXPECT_EQ(Whole.Height(), INT32_MAX);
  TRect Moved = Rect(0, 0, 10, 10);
  OffsetRect(Moved, INT32_MAX, INT32_MIN);
  // Left becomes exactly INT32_MAX and right, 10 further, is cut to the same value, so the
  // rectangle loses its width while the height of 10 survives.
  EXPECT_EQ(Moved, Rect(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN + 10));
  TRect Grown = Rect(-10, -10, 10, 10);
  InflateRect(Grown, INT32_MAX, INT32_MAX);
  EXPECT_EQ(Grown, Whole);
}

struct IntersectCase {
  TRect A, B, Expected;
  bool Overlap;
};

TEST(Geometry, IntersectRect) {
  const IntersectCase Cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false}, // touching edges: exclusive right
      {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, true},
      {{5, 5, 5, 9}, {0, 0, 10, 10}, {0, 0, 0, 0}, false}, // empty source
      {{-5, -5, 3, 3}, {0, 0, 10, 10}, {0, 0, 3, 3}, true},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, false},
  };
  for (const auto& C : Cases) {
    // Starts with non-zero edges so that a miss has to reset all four to 0.
    TRect Dest{99, 99, 99, 99};
    EXPECT_EQ(IntersectRect(Dest, C.A, C.B), C.Overlap);
    EXPECT_EQ(Dest, C.Expected);
  }
}

TEST(Geometry, IntersectRectMayAliasItsSource) {
  TRect R{0, 0, 10, 10};
  // The destination is also the first source, so no source edge may be lost before it has been
  // used.
  EXPECT_TRUE(IntersectRect(R, R, TRect{4, 4, 40, 40}));
  EXPECT_EQ(R, Rect(4, 4, 10, 10));
}

TEST(Geometry, OffsetInflateEqualPtIn) {
  TRect R{1, 2, 3, 4};
  OffsetRect(R, -1, 10);
  EXPECT_EQ(R, Rect(0, 12, 2, 14));
  // A negative amount shrinks: top 12 + 1 and bottom 14 - 1 meet at 13, which leaves no height.
  InflateRect(R, 2, -1);
  EXPECT_EQ(R, Rect(-2, 13, 4, 13));
  EXPECT_TRUE(EqualRect(R, Rect(-2, 13, 4, 13)));
  EXPECT_FALSE(EqualRect(R, Rect(-2, 13, 4, 14)));

  const TRect Box{0, 0, 10, 5};
  EXPECT_TRUE(PtInRect(Box, {0, 0}));
  EXPECT_TRUE(PtInRect(Box, {9, 4}));
  EXPECT_FALSE(PtInRect(Box, {10, 4}));
  EXPECT_FALSE(PtInRect(Box, {9, 5}));
  EXPECT_FALSE(PtInRect(Box, {-1, 0}));
}

TEST(Geometry, UnionRectIgnoresEmptyRectangles) {
  TRect Dest;
  EXPECT_TRUE(UnionRect(Dest, Rect(0, 0, 0, 0), Rect(1, 1, 2, 2)));
  EXPECT_EQ(Dest, Rect(1, 1, 2, 2));
  EXPECT_TRUE(UnionRect(Dest, Rect(0, 0, 1, 1), Rect(5, 5, 6, 6)));
  EXPECT_EQ(Dest, Rect(0, 0, 6, 6));
  // A height of 5 does not help the second rectangle: zero width alone makes it empty.
  EXPECT_FALSE(UnionRect(Dest, Rect(3, 3, 3, 3), Rect(0, 0, 0, 5)));
}
