/*
 * Checks the placement, wrapping, automatic sizing and transparency of TLabel. LabelFixture
 * supplies a fixed-size white label with black text, so Ink can find the text as whatever isn't
 * white. Sizes are compared with MeasureText on the label's own font, so no test depends on the
 * font's exact metrics. A property changed after the first paint is followed by PumpMessages
 * before pixels are read.
 */
#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

class LabelFixture : public ControlsFixture {
protected:
  TLabel* Label = nullptr;
  const TRect Area{20, 20, 180, 120};

  void SetUp() override {
    ControlsFixture::SetUp();
    Label = Add<TLabel>(Form.get(), Area);
    // With automatic sizing the label would shrink to its text, leaving no free space in which to
    // see alignment and layout.
    Label->SetAutoSize(false);
    Label->SetColor(clWhite);
    Label->Font()->SetColor(clBlack);
  }
  Integer LineHeight() const {
    // The rectangle starts at 0, so the bottom that MeasureText sets is the line height itself.
    TRect R{0, 0, 1000, 0};
    MeasureText(*Label->Font(), "W", R, DT_SINGLELINE);
    return R.Bottom;
  }
};

struct TPlacementCase {
  const char* Name;
  TAlignment Alignment;
  TTextLayout Layout;
};

class LabelPlacement : public LabelFixture, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(LabelPlacement, InkLandsWhereAlignmentAndLayoutPutIt) {
  const auto& C = GetParam();
  Label->SetCaption("Label");
  Label->SetAlignment(C.Alignment);
  Label->SetLayout(C.Layout);
  ShowAndPaint();
  const TRect InkBox = Ink(Area, clWhite);
  ASSERT_FALSE(IsRectEmpty(InkBox));
  // Glyphs rarely fill their cells to the edge, so the ink may stand a few pixels away from the
  // exact position.
  const Integer Slack = 3;
  switch (C.Alignment) {
  case taLeftJustify:
    EXPECT_LE(InkBox.Left - Area.Left, Slack);
    break;
  case taRightJustify:
    EXPECT_LE(Area.Right - InkBox.Right, Slack);
    break;
  case taCenter:
    // Centred text leaves about the same margin on both sides.
    EXPECT_NEAR(InkBox.Left - Area.Left, Area.Right - InkBox.Right, Slack);
    break;
  }
  const Integer Line = LineHeight();
  switch (C.Layout) {
  case tlTop:
    // Ink is usually lower than its line, so the test only asks that it ends within the first
    // line's height.
    EXPECT_LT(InkBox.Bottom - Area.Top, Line + 1);
    break;
  case tlBottom:
    EXPECT_GT(InkBox.Top - Area.Top, Area.Height() - Line - 1);
    break;
  case tlCenter: {
    // This is the top of a line box centred in the label. The ink must lie within that box,
    // wherever the glyphs sit in it.
    const Integer LineTop = Area.Top + (Area.Height() - Line) / 2;
    EXPECT_GE(InkBox.Top, LineTop);
    EXPECT_LE(InkBox.Bottom, LineTop + Line);
    break;
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelPlacement,
                         ::testing::Values(TPlacementCase{"LeftTop", taLeftJustify, tlTop},
                                           TPlacementCase{"CenterCenter", taCenter, tlCenter},
                                           TPlacementCase{"RightBottom", taRightJustify, tlBottom},
                                           TPlacementCase{"LeftBottom", taLeftJustify, tlBottom},
                                           TPlacementCase{"RightTop", taRightJustify, tlTop}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(LabelFixture, WordWrapBreaksLinesToFitTheWidth) {
  // The label now ends at x = 80, but Ink still searches Area up to 180, so text painted past the
  // label would be found.
  Label->SetBounds(20, 20, 60, 100);
  Label->SetCaption("alpha beta gamma delta");
  ShowAndPaint();
  const TRect Unwrapped = Ink(Area, clWhite);
  EXPECT_LE(Unwrapped.Height(), LineHeight()) << "one line, clipped to the label";

  Label->SetWordWrap(true);
  PumpMessages();
  const TRect Wrapped = Ink(Area, clWhite);
  // Two lines can't exceed twice the line height, so more than that needs a third.
  EXPECT_GT(Wrapped.Height(), 2 * LineHeight()) << "at least three lines";
  EXPECT_LE(Wrapped.Right, 80) << "no line passes the right edge";
}

TEST_F(LabelFixture, AutoSizeFitsTheTextAndKeepsTheRightEdgeWhenRightJustified) {
  Label->SetCaption("Some text");
  Label->SetAutoSize(true);
  TRect Text{0, 0, 1000, 0};
  MeasureText(*Label->Font(), "Some text", Text, DT_SINGLELINE);
  EXPECT_EQ(Label->Width(), Text.Right);
  EXPECT_EQ(Label->Height(), Text.Bottom);

  Label->SetAutoSize(false);
  // The right edge is 20 + 160 = 180. Alignment is set before AutoSize, so the shrinking label
  // must move its left side and keep that edge.
  Label->SetBounds(20, 20, 160, 30);
  Label->SetAlignment(taRightJustify);
  Label->SetAutoSize(true);
  EXPECT_EQ(Label->Left() + Label->Width(), 180);
  EXPECT_EQ(Label->Width(), Text.Right);
}

TEST_F(LabelFixture, AutoSizedEmptyCaptionKeepsALineOfHeight) {
  Label->SetCaption("");
  Label->SetAutoSize(true);
  // The height comes from the font and not from the text, so an empty label doesn't collapse to
  // nothing.
  EXPECT_EQ(Label->Height(), LineHeight());
}

TEST_F(LabelFixture, TransparentLabelLeavesItsParentShowing) {
  Form->SetColor(clYellow);
  Label->SetParentColor(false);
  Label->SetColor(clAqua);
  // Without a caption no glyph can cover the sampled pixel, so it shows the background alone.
  Label->SetCaption("");
  ShowAndPaint();
  EXPECT_EQ(Pixel(100, 70), Rgb(clAqua));
  Label->SetTransparent(true);
  PumpMessages();
  EXPECT_EQ(Pixel(100, 70), Rgb(clYellow));
}

TEST_F(LabelFixture, AccelCharIsHiddenOrShownAsTyped) {
  // "&&" shows one ampersand with ShowAccelChar and two without.
  Label->SetAutoSize(true);
  Label->SetCaption("A&&B");
  const Integer WithPrefix = Label->Width();
  Label->SetShowAccelChar(false);
  // With the prefix rule off both ampersands are drawn, so the automatic width must grow at once,
  // without a repaint.
  EXPECT_GT(Label->Width(), WithPrefix);
}

} // namespace
} // namespace StdCtrlsTests
