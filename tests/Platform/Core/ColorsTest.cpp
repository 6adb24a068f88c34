/*
 * Checks the colour constants and the functions that resolve, split and parse colours. A plain
 * TColor holds red in its low byte, then green and blue, while values such as clWindow have the
 * top bit set and are looked up as system colours. Parsing runs through one table of texts to
 * accept and one to refuse.
 */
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

TEST(Colors, TextToColorReadsEveryWrittenForm) {
  const std::pair<const char*, TColor> Good[] = {
      {"clRed", clRed},
      {"CLRED", clRed},
      {"clBtnFace", clBtnFace},
      {"clNone", clNone},
      {"#FF0000", clRed},
      {"#0000ff", clBlue},
      {"#123456", 0x563412},
      {"$00563412", 0x563412},
      {"$80000005", clWindow},
      {"0", clBlack},
      {"16777215", clWhite},
      {"-2147483643", clWindow},
      {"4294967295", static_cast<TColor>(0xFFFFFFFF)},
  };
  for (const auto& [Text, Expected] : Good) {
    // No row expects clNone - 1, so a call that returns true without storing a colour fails, even
    // for the clNone row.
    TColor Color = clNone - 1;
    ASSERT_TRUE(TextToColor(Text, Color)) << Text;
    EXPECT_EQ(Color, Expected) << Text;
  }
  // Decimal numbers must fit 32 bits, signed or unsigned: 4294967296 is one past the highest and
  // -2147483649 one below the lowest. After # come exactly six hex digits.
  for (const char* Bad :
       {"", "red", "clReddish", "#", "#FF000", "#FF00000", "#-FFFFF", "# FF000", "$", "$-1",
        "$100000000", "4294967296", "-2147483649", " 1", "+1", "1 ", "12abc", "0x10"}) {
    TColor Color = clNone;
    EXPECT_FALSE(TextToColor(Bad, Color)) << '"' << Bad << '"';
  }
}
