// The align and size tools' arithmetic: the first rectangle is the reference, spacing keeps the
// outermost two and shares the room between them equally.
#include "FormDesigner/AlignTools.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace TavrelDesigner;

namespace {

// A reference 30 x 20 at (10, 10), then a tall one and a small one.
const std::vector<TRect> Three = {{10, 10, 40, 30}, {50, 25, 70, 65}, {0, 50, 10, 60}};

TEST(AlignToolsTest, EachToolLinesTheOthersUpWithTheFirst) {
  const struct {
    TAlignTool Tool;
    std::vector<TRect> Expected;
  } Cases[] = {
      {TAlignTool::Lefts, {{10, 10, 40, 30}, {10, 25, 30, 65}, {10, 50, 20, 60}}},
      {TAlignTool::Centres, {{10, 10, 40, 30}, {15, 25, 35, 65}, {20, 50, 30, 60}}},
      {TAlignTool::Rights, {{10, 10, 40, 30}, {20, 25, 40, 65}, {30, 50, 40, 60}}},
      {TAlignTool::Tops, {{10, 10, 40, 30}, {50, 10, 70, 50}, {0, 10, 10, 20}}},
      {TAlignTool::Middles, {{10, 10, 40, 30}, {50, 0, 70, 40}, {0, 15, 10, 25}}},
      {TAlignTool::Bottoms, {{10, 10, 40, 30}, {50, -10, 70, 30}, {0, 20, 10, 30}}},
      {TAlignTool::SameWidth, {{10, 10, 40, 30}, {50, 25, 80, 65}, {0, 50, 30, 60}}},
      {TAlignTool::SameHeight, {{10, 10, 40, 30}, {50, 25, 70, 45}, {0, 50, 10, 70}}},
      // Across, in order of their lefts: 0..10, 10..40, 50..70 leave 10 pixels, 5 per gap.
      {TAlignTool::SpaceAcross, {{15, 10, 45, 30}, {50, 25, 70, 65}, {0, 50, 10, 60}}},
      // Down, by their tops: 20 + 40 + 10 pixels in 10..60 overlap by 10 at each gap.
      {TAlignTool::SpaceDown, {{10, 10, 40, 30}, {50, 20, 70, 60}, {0, 50, 10, 60}}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(AlignToolName(C.Tool));
    EXPECT_EQ(AlignRects(C.Tool, Three), C.Expected);
  }
}

TEST(AlignToolsTest, TooFewRectanglesStayAsTheyAre) {
  for (TAlignTool Tool : AlignTools()) {
    SCOPED_TRACE(AlignToolName(Tool));
    const std::vector<TRect> One(Three.begin(), Three.begin() + 1);
    EXPECT_EQ(AlignRects(Tool, One), One);
  }
  const std::vector<TRect> Two(Three.begin(), Three.begin() + 2);
  EXPECT_EQ(AlignRects(TAlignTool::SpaceAcross, Two), Two);
  EXPECT_EQ(AlignRects(TAlignTool::SpaceDown, Two), Two);
}

TEST(AlignToolsTest, SpacingLeavesEqualGapsWhateverTheRemainder) {
  // Four 10-pixel boxes in 0..47: 7 pixels of room over 3 gaps as 2, 2 and 3.
  const std::vector<TRect> Boxes = {{37, 0, 47, 5}, {0, 0, 10, 5}, {5, 0, 15, 5}, {20, 0, 30, 5}};
  const std::vector<TRect> Spaced = AlignRects(TAlignTool::SpaceAcross, Boxes);
  EXPECT_EQ(Spaced[1].Left, 0);
  EXPECT_EQ(Spaced[2].Left, 12);
  EXPECT_EQ(Spaced[3].Left, 24);
  EXPECT_EQ(Spaced[0].Left, 37);
  for (const TRect& R : Spaced)
    EXPECT_EQ(R.Width(), 10);
}

TEST(AlignToolsTest, EveryToolIsFoundByItsName) {
  for (TAlignTool Tool : AlignTools()) {
    SCOPED_TRACE(AlignToolName(Tool));
    EXPECT_EQ(FindAlignTool(AlignToolName(Tool)), Tool);
    EXPECT_FALSE(AlignToolHint(Tool).empty());
  }
  EXPECT_FALSE(FindAlignTool("diagonal").has_value());
}

} // namespace
