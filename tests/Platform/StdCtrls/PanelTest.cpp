/*
 * Checks the frame, child alignment, caption and default properties of TPanel. PanelBevels treats
 * the frame as one-pixel rings, counted from the outside in, and compares each with a list of
 * expected colours. The remaining tests look at the corner pixels, the space left for an aligned
 * child, the caption's position and a newly built panel.
 */
#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

struct TBevelCase {
  const char* Name;
  TBevelCut Outer, Inner;
  Integer BevelWidth, BorderWidth;
  TBorderStyle Border;
  // Colours down the panel's left column from the top (x = 0 .. n-1 at y = row n) and along
  // its bottom row from the bottom, ring by ring from the outside in.
  std::vector<TColor> TopLeftRings;
  // Must be as long as TopLeftRings, since one index runs through both lists.
  std::vector<TColor> BottomRightRings;
};

class PanelBevels : public ControlsFixture, public ::testing::WithParamInterface<TBevelCase> {};

TEST_P(PanelBevels, EachRingHasItsColour) {
  const TBevelCase& C = GetParam();
  auto* P = Add<TPanel>(Form.get(), {10, 10, 90, 60});
  P->SetBevelOuter(C.Outer);
  P->SetBevelInner(C.Inner);
  P->SetBevelWidth(C.BevelWidth);
  P->SetBorderWidth(C.BorderWidth);
  P->SetBorderStyle(C.Border);
  P->SetColor(clBtnFace);
  ShowAndPaint();
  for (std::size_t I = 0; I < C.TopLeftRings.size(); ++I) {
    const Integer Ring = static_cast<Integer>(I);
    // Row 30 crosses the left side, column 50 the top side of every ring.
    EXPECT_EQ(Pixel(10 + Ring, 30), Rgb(C.TopLeftRings[I])) << "left side, ring " << I;
    // Each ring is sampled once per side, away from the corners, where the two colours of a bevel
    // meet.
    EXPECT_EQ(Pixel(50, 10 + Ring), Rgb(C.TopLeftRings[I])) << "top side, ring " << I;
    // The bounds end at 90 and 60, both exclusive, so the outermost ring lies at x = 89 and y =
    // 59, and later rings move inwards.
    EXPECT_EQ(Pixel(89 - Ring, 30), Rgb(C.BottomRightRings[I])) << "right side, ring " << I;
    EXPECT_EQ(Pixel(50, 59 - Ring), Rgb(C.BottomRightRings[I])) << "bottom side, ring " << I;
  }
  // One list entry stands for one pixel, so the length is also the frame's total width. With no
  // rings at all the face starts at the panel's edge.
  const Integer Inside = static_cast<Integer>(C.TopLeftRings.size());
  EXPECT_EQ(Pixel(10 + Inside, 30), Rgb(clBtnFace)) << "the face starts inside the rings";
  EXPECT_EQ(Pixel(9, 30), Rgb(clWhite)) << "nothing is drawn outside the panel";
}

const TColor Hi = clBtnHighlight, Sh = clBtnShadow, Face = clBtnFace, Frame = clWindowFrame;

// From the outside in come the single border, the outer bevel, the border width and the inner
// bevel. A raised outer bevel of 1, a border of 2 and a lowered inner bevel of 1 give four rings:
// highlight, face, face, shadow on the top and left. A bevel of width 3 repeats its colour three
// times.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelBevels,
    ::testing::Values(
        TBevelCase{"RaisedOuter", bvRaised, bvNone, 1, 0, bsNone, {Hi}, {Sh}},
        TBevelCase{"LoweredOuter", bvLowered, bvNone, 1, 0, bsNone, {Sh}, {Hi}},
        TBevelCase{"WideRaised", bvRaised, bvNone, 3, 0, bsNone, {Hi, Hi, Hi}, {Sh, Sh, Sh}},
        TBevelCase{"RaisedThenLoweredWithBorder",
                   bvRaised,
                   bvLowered,
                   1,
                   2,
                   bsNone,
                   {Hi, Face, Face, Sh},
                   {Sh, Face, Face, Hi}},
        TBevelCase{
            "SingleBorderOutside", bvRaised, bvNone, 1, 0, bsSingle, {Frame, Hi}, {Frame, Sh}},
        TBevelCase{"NoBevelAtAll", bvNone, bvNone, 1, 0, bsNone, {}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ControlsFixture, PanelCornersFollowTheFrameRule) {
  // The top-right and bottom-left corners belong to the shadow side of a raised bevel.
  auto* P = Add<TPanel>(Form.get(), {0, 0, 40, 30});
  P->SetColor(clBtnFace);
  ShowAndPaint();
  EXPECT_EQ(Pixel(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(Pixel(39, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(0, 29), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(39, 29), Rgb(clBtnShadow));
}

TEST_F(ControlsFixture, PanelAlignsChildrenInsideItsBevelsAndBorder) {
  auto* P = Add<TPanel>(Form.get(), {0, 0, 100, 80});
  P->SetBevelInner(bvLowered);
  P->SetBevelWidth(2);
  P->SetBorderWidth(3);
  auto* Child = Add<TPanel>(P, {0, 0, 10, 10});
  Child->SetAlign(alClient);
  ShowAndPaint();
  // Outer bevel, border and inner bevel add up to 7, so the child fills (7, 7) to (93, 73). The
  // outer bevel counts because panels are raised by default.
  const Integer Inset = 2 + 3 + 2;
  EXPECT_EQ(Child->BoundsRect(), Rect(Inset, Inset, 100 - Inset, 80 - Inset));
}

TEST_F(ControlsFixture, PanelCaptionIsCentredAndAlignable) {
  auto* P = Add<TPanel>(Form.get(), {0, 0, 200, 40});
  // Without a bevel and on white, the caption is the only thing Ink can find.
  P->SetBevelOuter(bvNone);
  P->SetColor(clWhite);
  P->SetCaption("Wide caption");
  ShowAndPaint();
  const TRect Centred = Ink({0, 0, 200, 40}, clWhite);
  ASSERT_FALSE(IsRectEmpty(Centred));
  // Equal margins make left plus right equal to the width: 60 and 140 give 200. A sum that is off
  // by 4 means the middle is off by 2.
  EXPECT_NEAR(Centred.Left + Centred.Right, 200, 4) << "centred horizontally";
  EXPECT_NEAR(Centred.Top + Centred.Bottom, 40, 6) << "in the middle row";

  P->SetAlignment(taLeftJustify);
  PumpMessages();
  EXPECT_LE(Ink({0, 0, 200, 40}, clWhite).Left, 2);
  P->SetAlignment(taRightJustify);
  PumpMessages();
  // The right bound is exclusive and at most 200, so the text may end up to three pixels short of
  // the edge.
  EXPECT_GE(Ink({0, 0, 200, 40}, clWhite).Right, 197);
}

TEST_F(ControlsFixture, PanelDefaultsAreTheClassicOnes) {
  // This panel has no owner and no parent, so the values are those the constructor sets.
  TPanel P(nullptr);
  EXPECT_EQ(P.Color(), clBtnFace);
  EXPECT_FALSE(P.ParentColor());
  EXPECT_EQ(P.BevelOuter(), bvRaised);
  EXPECT_EQ(P.BevelInner(), bvNone);
  EXPECT_EQ(P.BevelWidth(), 1);
  EXPECT_EQ(P.Alignment(), taCenter);
  EXPECT_EQ(P.BorderStyle(), bsNone);
}

} // namespace
} // namespace StdCtrlsTests
