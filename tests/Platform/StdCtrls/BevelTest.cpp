#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

// A bevel at 10,10 80x50 on the white form. Points across its left and right sides (row 30)
// and its top and bottom (column 50), and its middle: the edge facing away from the light
// (D: the shadow when lowered), the one facing it (L) or nothing drawn (-).
struct TBevelShapeCase {
  const char* Name;
  TBevelShape Shape;
  const char* Left;   // x = 10, 11
  const char* Right;  // x = 88, 89
  const char* Top;    // y = 10, 11
  const char* Bottom; // y = 58, 59
};

const TBevelShapeCase Shapes[] = {
    {"box", bsBox, "D-", "-L", "D-", "-L"},
    {"frame", bsFrame, "DL", "DL", "DL", "DL"},
    {"top line", bsTopLine, "--", "--", "DL", "--"},
    {"bottom line", bsBottomLine, "--", "--", "--", "DL"},
    {"left line", bsLeftLine, "DL", "--", "--", "--"},
    {"right line", bsRightLine, "--", "DL", "--", "--"},
    {"spacer", bsSpacer, "--", "--", "--", "--"},
};

TEST_F(ControlsFixture, EachBevelShapeDrawsItsEdgesLoweredOrRaised) {
  for (const TBevelStyle Style : {bsLowered, bsRaised}) {
    for (const TBevelShapeCase& C : Shapes) {
      SCOPED_TRACE(std::string(C.Name) + (Style == bsLowered ? ", lowered" : ", raised"));
      auto* B = Add<TBevel>(Form.get(), {10, 10, 90, 60});
      B->SetShape(C.Shape);
      B->SetStyle(Style);
      ShowAndPaint();
      const auto Expected = [&](char Code) {
        const TColor Dark = Style == bsLowered ? clBtnShadow : clBtnHighlight;
        const TColor Light = Style == bsLowered ? clBtnHighlight : clBtnShadow;
        return Rgb(Code == 'D' ? Dark : Code == 'L' ? Light : clWhite);
      };
      for (int I = 0; I < 2; ++I) {
        EXPECT_EQ(Pixel(10 + I, 30), Expected(C.Left[I])) << "left, x = " << 10 + I;
        EXPECT_EQ(Pixel(88 + I, 30), Expected(C.Right[I])) << "right, x = " << 88 + I;
        EXPECT_EQ(Pixel(50, 10 + I), Expected(C.Top[I])) << "top, y = " << 10 + I;
        EXPECT_EQ(Pixel(50, 58 + I), Expected(C.Bottom[I])) << "bottom, y = " << 58 + I;
      }
      EXPECT_EQ(Pixel(50, 30), Rgb(clWhite)) << "a bevel fills nothing";
      delete B;
    }
  }
}

} // namespace
} // namespace StdCtrlsTests
