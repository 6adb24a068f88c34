#include "Platform/Core/Colors.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Colors, ConstantsHaveTheirStoredValues) {
  EXPECT_EQ(static_cast<Cardinal>(clWindow), 0x80000005u);
  EXPECT_EQ(static_cast<Cardinal>(clBtnFace), 0x8000000Fu);
  EXPECT_EQ(clNone, 0x1FFFFFFF);
  EXPECT_EQ(clRed, 0x0000FF);
  EXPECT_EQ(clBlue, 0xFF0000);
}

TEST(Colors, ColorToRGBResolvesSystemColoursOnly) {
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clBtnFace), clSilver);
  EXPECT_EQ(ColorToRGB(clBtnShadow), clGray);
  EXPECT_EQ(ColorToRGB(clHighlight), clNavy);
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  // Plain colours and the special values pass through unchanged.
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  // An index beyond the table resolves to black rather than reading past it.
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x800000FFu)), clBlack);
}

TEST(Colors, ByteAccessorsFollowTheRedLowLayout) {
  const TColor C = RGB(1, 2, 3);
  EXPECT_EQ(C, 0x030201);
  EXPECT_EQ(GetRValue(C), 1);
  EXPECT_EQ(GetGValue(C), 2);
  EXPECT_EQ(GetBValue(C), 3);
}
