/*
 * Draws pictures onto a canvas and checks single pixels of the target. Opaque sources must replace
 * what they cover, both stretched and at natural size, while sources with alpha must mix with the
 * grey already there. Target supplies that grey background, so an untouched pixel can be told from
 * a painted one.
 */
#include "PictureFixtures.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// A 24-bit target of one colour.
std::unique_ptr<TBitmap> Target(int Width, int Height, Byte Grey) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(Width, Height);
  // One byte value in blue, green and red gives grey, so whole rows can be filled, padding
  // included.
  for (int Y = 0; Y < Height; ++Y)
    std::memset(Bitmap->ScanLine(Y), Grey, Bitmap->Handle()->Stride());
  return Bitmap;
}

} // namespace

TEST(GraphicDraw, OpaquePicturesAreCopiedAndStretched) {
  TBitmap Source;
  Source.SetSize(2, 1);
  Byte* Row = Source.ScanLine(0);
  Row[2] = 0xFF; // red
  Row[3] = 0xFF; // blue
  auto Dest = Target(6, 3, 0x40);
  // The 2 x 1 source fills 4 x 2 pixels, two columns for each source pixel. Right and bottom edges
  // are excluded, so column 5 stays grey.
  Dest->Canvas()->StretchDraw(Rect(1, 1, 5, 3), &Source);
  const TDibSection& D = *Dest->Handle();
  EXPECT_EQ(PixelAt(D, 0, 0), 0xFF404040u); // outside the rectangle
  EXPECT_EQ(PixelAt(D, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(D, 2, 2), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(D, 3, 1), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(D, 4, 2), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(D, 5, 1), 0xFF404040u);
  Dest->Canvas()->Draw(0, 0, &Source); // natural size
  EXPECT_EQ(PixelAt(D, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(D, 2, 0), 0xFF404040u);
}

TEST(GraphicDraw, TransparentPicturesBlendWithWhatIsBelow) {
  // One opaque red pixel, one half-transparent blue one, one fully transparent green one.
  auto Pixels = NewDib(3, 1, 32);
  // Four bytes a pixel: blue, green, red, alpha.
  const Byte Row[] = {0, 0, 255, 255, 255, 0, 0, 128, 0, 255, 0, 0};
  std::memcpy(Pixels->ScanLine(0), Row, sizeof Row);
  TMemoryStream Png;
  EncodePng(*Pixels, true, Png);
  Png.SetPosition(0);
  TPngImage Image;
  Image.LoadFromStream(Png);
  ASSERT_TRUE(Image.HasAlpha());
  auto Dest = Target(3, 1, 200);
  Dest->Canvas()->Draw(0, 0, &Image);
  const TDibSection& D = *Dest->Handle();
  EXPECT_EQ(PixelAt(D, 0, 0), 0xFFFF0000u);
  const unsigned Half = PixelAt(D, 1, 0);
  // Blue gives (32640 + 25400) / 255 = 227 and red 25400 / 255 = 99; the tolerance of 2 allows for
  // rounding.
  EXPECT_NEAR(int(Half & 0xFF), (255 * 128 + 200 * 127) / 255, 2);
  EXPECT_NEAR(int((Half >> 16) & 0xFF), 200 * 127 / 255, 2);
  EXPECT_EQ(PixelAt(D, 2, 0), 0xFFC8C8C8u);
  // Drawing the picture again after a change uses the new pixels.
  Pixels->ScanLine(0)[7] = 255;
  // Byte 7 is the blue pixel's alpha. The copy is made after it became 255, so blue now replaces
  // the mixed pixel.
  TBitmap Copy;
  Copy.SetHandle(CopyDib(*Pixels), true);
  Dest->Canvas()->Draw(0, 0, &Copy);
  EXPECT_EQ(PixelAt(D, 1, 0), 0xFF0000FFu);
}
