#include "Tavrel/CaptionDrawing.h"

#include "Platform/Gdi/Gdi.h"
#include "Support/CanvasSurface.h"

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

TEST(CaptionFormats, MatchTheDrawTextFlagsOfEachAlignment) {
  const UINT Expected[9] = {37, 36, 1, 38, 41, 0, 40, 2, 42};
  for (int I = 0; I < 9; ++I)
    EXPECT_EQ(CaptionFormat(static_cast<TTextAlign>(Channels::aCenter + I)), Expected[I]) << I;
  EXPECT_EQ(CaptionFormat(Channels::aTile), 37u) << "outside the caption range: centred";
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
  GetTextExtentPoint32(S.Canvas.Handle(), "G", 1, Size);
  TPoint All;
  GetTextExtentPoint32(S.Canvas.Handle(), "Go", 2, All);
  const Integer GLeft = 150 - All.X;
  bool Line = false;
  for (Integer Y = Text.Top; Y < Text.Bottom && !Line; ++Y) {
    bool Full = true;
    for (Integer X = GLeft; X < GLeft + Size.X; ++X)
      Full = Full && S.Pixel(X, Y) == 0x0000FF;
    Line = Full;
  }
  EXPECT_TRUE(Line);
}

} // namespace
