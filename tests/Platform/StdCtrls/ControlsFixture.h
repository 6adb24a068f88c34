#pragma once
// The headless scene of the control tests, with a helper that finds what was painted.

#include "Platform/Controls/Controls.h"
#include "Support/HeadlessScene.h"

#include <gtest/gtest.h>

namespace StdCtrlsTests {

using namespace Platform;

class ControlsFixture : public ::testing::Test, public TestSupport::THeadlessScene {
protected:
  ControlsFixture() : THeadlessScene({0, 0, 200, 150}) {}

  // The bounds of every pixel in Area that is not Background (empty when there is none).
  TRect Ink(const TRect& Area, TColor Background) const {
    TRect R{Area.Right, Area.Bottom, Area.Left, Area.Top};
    const TColor Back = ColorToRGB(Background);
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
      for (Integer X = Area.Left; X < Area.Right; ++X)
        if (Pixel(X, Y) != Back) {
          R.Left = std::min(R.Left, X);
          R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1);
          R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return IsRectEmpty(R) ? TRect{} : R;
  }
};

inline TColor Rgb(TColor C) {
  return ColorToRGB(C);
}

} // namespace StdCtrlsTests
