/*
 * Draws captions on a small grey surface and judges them by the pixels left behind. Each test
 * calls DrawCaption with a red font, then asks the surface for the bounding box of one colour: red
 * for the text, black for the shadow, white for the highlight. Grey differs from all three, so an
 * empty box means that part was not drawn. Text positions get a few pixels of tolerance, while the
 * offsets between text, shadow and highlight are exact.
 */
#include "Tavrel/CaptionDrawing.h"

#include "Platform/Gdi/Gdi.h"
#include "Support/CanvasSurface.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Platform;
using namespace Tavrel;

// A grey surface with a canvas on it.
class TCaptionSurface : public TestSupport::TCanvasSurface {
public:
  TCaptionSurface(Integer W, Integer H) : TCanvasSurface(W, H, clGray) {}
};

TFont CaptionFont() {
  TFont F;
  F.SetName("Arial");
  F.SetHeight(-24);
  F.SetStyle({fsBold});
  F.SetColor(clRed);
  return F;
}

// Where each alignment puts a one-line caption in its rectangle, and that an alignment outside
// the caption range draws as aCenter does.
TEST(DrawCaption, EachAlignmentPlacesTheCaptionOnItsSideOfTheRectangle) {
  enum TSide { Start, Middle, End };
  struct TCase {
    TTextAlign Align;
    TSide Horizontal, Vertical;
  };
  const TRect Area = Rect(10, 5, 150, 55);
  const TCase Cases[] = {
      {Channels::aCenter, Middle, Middle}, {Channels::aLeft, Start, Middle},
      {Channels::aUp, Middle, Start},      {Channels::aRight, End, Middle},
      {Channels::aDown, Middle, End},      {Channels::aLeftUp, Start, Start},
      {Channels::aLeftDown, Start, End},   {Channels::aRightUp, End, Start},
      {Channels::aRightDown, End, End},    {Channels::aTile, Middle, Middle},
  };
  // Glyph bearings and the font's leading keep the ink a few pixels inside its line box.
  constexpr Integer Slack = 8;
  // Start and End want the ink inside the edge and within Slack of it. Middle compares sums of
  // edges, which are doubled centres, hence 2 * Slack: across Area the sum is 10 + 150 = 160, so
  // ink from 62 to 100 gives 162 and passes.
  auto Near = [](TSide Side, Integer Low, Integer High, Integer AreaLow, Integer AreaHigh) {
    switch (Side) {
    case Start:
      return Low >= AreaLow && Low - AreaLow <= Slack;
    case Middle:
      return std::abs((Low + High) - (AreaLow + AreaHigh)) <= 2 * Slack;
    default:
      return High <= AreaHigh && AreaHigh - High <= Slack;
    }
  };
  for (const TCase& C : Cases) {
    // A fresh surface for each case, as ink from an earlier alignment would widen the box.
    TCaptionSurface S(160, 60);
    DrawCaption(S.Canvas, Area, "Go", CaptionFont(), C.Align, tfxNone);
    const TRect Text = S.BoundsOf(0x0000FF);
    ASSERT_FALSE(IsRectEmpty(Text)) << int(C.Align);
    EXPECT_TRUE(Near(C.Horizontal, Text.Left, Text.Right, Area.Left, Area.Right))
        << int(C.Align) << ": " << Text.Left << ".." << Text.Right;
    EXPECT_TRUE(Near(C.Vertical, Text.Top, Text.Bottom, Area.Top, Area.Bottom))
        << int(C.Align) << ": " << Text.Top << ".." << Text.Bottom;
  }
}

TEST(DrawCaption, EffectsDrawShadowAndHighlightAroundTheText) {
  struct TCase {
    TTextFX FX;
    bool Shadow, Highlight;
  };
  for (const TCase C : {TCase{tfxNone, false, false}, TCase{tfxShadow, true, false},
                        TCase{tfxEmboss, true, true}}) {
    TCaptionSurface S(160, 60);
    DrawCaption(S.Canvas, Rect(0, 0, 160, 60), "Tavrel", CaptionFont(), Channels::aCenter, C.FX);
    const TRect Text = S.BoundsOf(0x0000FF), Black = S.BoundsOf(0), White = S.BoundsOf(0xFFFFFF);
    SCOPED_TRACE(TextFXName(C.FX));
    ASSERT_FALSE(IsRectEmpty(Text));
    EXPECT_NEAR((Text.Left + Text.Right) / 2, 80, 3);
    EXPECT_EQ(!IsRectEmpty(Black), C.Shadow);
    EXPECT_EQ(!IsRectEmpty(White), C.Highlight);
    // The shadow sits one pixel down-right of the text, the highlight one up-left.
    if (C.Shadow) {
      // Only the far corner is compared: the text overlaps the rest of the shadow, while its last
      // row and column stick out.
      EXPECT_EQ(Black.BottomRight(), (TPoint{Text.Right + 1, Text.Bottom + 1}));
    }
    if (C.Highlight) {
      EXPECT_EQ(White.TopLeft(), (TPoint{Text.Left - 1, Text.Top - 1}));
    }
    EXPECT_EQ(GetBkMode(S.Canvas.Handle()), TRANSPARENT);
    EXPECT_EQ(S.Canvas.Font()->Color(), clRed) << "the canvas ends in the font's colour";
  }
}

TEST(DrawCaption, AmpersandUnderlinesAndAlignmentPlacesTheCaption) {
  TCaptionSurface S(160, 60);
  DrawCaption(S.Canvas, Rect(10, 5, 150, 55), "&Go", CaptionFont(), Channels::aRightDown, tfxNone);
  const TRect Text = S.BoundsOf(0x0000FF);
  EXPECT_NEAR(Text.Right, 150, 3);
  EXPECT_LE(Text.Bottom, 55);
  EXPECT_GE(Text.Bottom, 55 - 8);
  // The underline under G spans the G's whole advance in one row.
  TPoint Size;
  // Measured after DrawCaption, with the font it left on the canvas.
  GetTextExtentPoint32(S.Canvas.Handle(), "G", 1, Size);
  TPoint All;
  GetTextExtentPoint32(S.Canvas.Handle(), "Go", 2, All);
  // Right alignment ends the text's advance at 150, so the G starts one full "Go" width before
  // that.
  const Integer GLeft = 150 - All.X;
  bool Line = false;
  // Looks for one row that is red across the G's whole advance; the letter's own strokes leave
  // gaps at its bearings.
  for (Integer Y = Text.Top; Y < Text.Bottom && !Line; ++Y) {
    bool Full = true;
    for (Integer X = GLeft; X < GLeft + Size.X; ++X)
      Full = Full && S.Pixel(X, Y) == 0x0000FF;
    Line = Full;
  }
  EXPECT_TRUE(Line);
}

} // namespace
