/*
 * Tests where an image control puts its picture and which pixels it paints. The placement cases
 * compare the computed rectangle with the ink actually found on the form, so the calculation and
 * the drawing cannot drift apart. Two further tests cover the transparent key colour and the
 * control taking the size of its picture. All of them build their bitmaps with one helper and hand
 * them over through Assign.
 */
#include "ControlsFixture.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

// A 24-bit bitmap filled with one colour, with its bottom-left pixel in another.
std::unique_ptr<TBitmap> SolidBitmap(Integer W, Integer H, TColor Fill, TColor Corner) {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf24bit);
  B->SetSize(W, H);
  B->Canvas()->Brush()->SetColor(Fill);
  B->Canvas()->FillRect({0, 0, W, H});
  B->Canvas()->Brush()->SetColor(Corner);
  // Rectangles exclude their right and bottom edges, so this is the single pixel 0, H - 1. It must
  // come after the large fill, which would cover it.
  B->Canvas()->FillRect({0, H - 1, 1, H});
  return B;
}

// One combination of picture size and switches, with the rectangle DestRect must give, relative to
// the control.
struct TDestCase {
  const char* Name;
  Integer PictureW, PictureH;
  bool Stretch, Center, Proportional;
  TRect Expected; // in a 100 x 100 image control
};

class ImageDestRect : public ControlsFixture, public ::testing::WithParamInterface<TDestCase> {};

TEST_P(ImageDestRect, PictureLandsInItsRectangle) {
  const auto& C = GetParam();
  auto* Image = Add<TImage>(Form.get(), {50, 20, 150, 120});
  // Fill and corner are both red, so every pixel of the picture counts as ink on the white form.
  auto Picture = SolidBitmap(C.PictureW, C.PictureH, clRed, clRed);
  Image->Picture()->Assign(Picture.get());
  Image->SetStretch(C.Stretch);
  Image->SetCenter(C.Center);
  Image->SetProportional(C.Proportional);
  EXPECT_EQ(Image->DestRect(), C.Expected);

  ShowAndPaint();
  TRect Painted = Ink({50, 20, 150, 120}, clWhite);
  // Ink works in form coordinates; this shifts its result to the control's own.
  OffsetRect(Painted, -50, -20);
  TRect Visible;
  // DestRect may be larger than the control, but painting may not: 300 x 100 at the origin shows
  // only as 100 x 100.
  IntersectRect(Visible, C.Expected, {0, 0, 100, 100});
  EXPECT_EQ(Painted, Visible) << "the pixels agree with DestRect, clipped to the control";
}

// Centring halves the free space: 40 x 20 gives (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
// Proportional keeps the ratio: 20 x 40 stretched grows by 2.5 to 50 x 100, and 300 x 100 shrinks
// to 100 x 33 with its top at 33. Without Stretch, Proportional only shrinks, so the small picture
// keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDestRect,
    ::testing::Values(
        TDestCase{"Plain", 40, 20, false, false, false, {0, 0, 40, 20}},
        TDestCase{"Centred", 40, 20, false, true, false, {30, 40, 70, 60}},
        TDestCase{"Stretched", 40, 20, true, false, false, {0, 0, 100, 100}},
        TDestCase{"StretchedProportionalWide", 40, 20, true, false, true, {0, 0, 100, 50}},
        TDestCase{"StretchedProportionalTall", 20, 40, true, true, true, {25, 0, 75, 100}},
        TDestCase{"ProportionalSmallStaysSmall", 40, 20, false, false, true, {0, 0, 40, 20}},
        TDestCase{"ProportionalLargeShrinks", 300, 100, false, true, true, {0, 33, 100, 66}},
        TDestCase{"PlainLargeIsClipped", 300, 100, false, false, false, {0, 0, 300, 100}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ControlsFixture, TransparentImageSkipsItsBottomLeftColour) {
  auto* Image = Add<TImage>(Form.get(), {0, 0, 20, 20});
  Form->SetColor(clYellow);
  auto Picture = SolidBitmap(20, 20, clBlue, clLime);
  // A lime stripe across the middle: the key colour is lime, from the bottom-left pixel.
  Picture->Canvas()->Brush()->SetColor(clLime);
  Picture->Canvas()->FillRect({0, 8, 20, 12});
  Image->Picture()->Assign(Picture.get());
  ShowAndPaint();
  // Before the switch the stripe is drawn like any other colour, which proves that the yellow seen
  // later comes from transparency.
  EXPECT_EQ(Pixel(5, 10), Rgb(clLime));
  Image->SetTransparent(true);
  // Setting the property must ask for a repaint by itself; the test only lets the messages run.
  PumpMessages();
  EXPECT_EQ(Pixel(5, 10), Rgb(clYellow)) << "the key colour lets the form show";
  EXPECT_EQ(Pixel(5, 2), Rgb(clBlue)) << "other colours are drawn";
}

TEST_F(ControlsFixture, AutoSizedImageTakesThePictureSize) {
  auto* Image = Add<TImage>(Form.get(), {5, 6, 100, 100});
  // Switched on before there is a picture, so it is the later Assign that must resize the control.
  // Its left and top stay at 5,6.
  Image->SetAutoSize(true);
  auto Picture = SolidBitmap(33, 17, clRed, clRed);
  Image->Picture()->Assign(Picture.get());
  EXPECT_EQ(Image->BoundsRect(), Bounds(5, 6, 33, 17));
}

} // namespace
} // namespace StdCtrlsTests
