/*
 * Feeds generated JPEG files to TJPEGImage and checks size, colours, saving, change events and the
 * handling of damaged data. Load puts the bytes in a stream and hands them to the image; DIBNeeded
 * or Dib() then gives the decoded picture at the current scale. Since JPEG is lossy, colours are
 * compared within a tolerance, whereas saving must return exactly the bytes that were loaded.
 */
#include "Platform/Graphics/Codecs/JpegImage.h"

#include "JpegFixtures.h"
#include "PictureFixtures.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

TMemoryStream StreamOf(const Bytes& B) {
  TMemoryStream S;
  S.WriteBuffer(B.data(), static_cast<Integer>(B.size()));
  // Rewinds the stream, as the image reads from the current position.
  S.SetPosition(0);
  return S;
}

void Load(TJPEGImage& Image, const Bytes& B) {
  TMemoryStream S = StreamOf(B);
  Image.LoadFromStream(S);
}

void ExpectNear(unsigned Argb, int R, int G, int B, int Tolerance = 6) {
  EXPECT_NEAR(int((Argb >> 16) & 0xFF), R, Tolerance);
  EXPECT_NEAR(int((Argb >> 8) & 0xFF), G, Tolerance);
  EXPECT_NEAR(int(Argb & 0xFF), B, Tolerance);
}

} // namespace

TEST(JpegImage, EachScaleDecodesAtItsSizeRoundedUp) {
  struct Case {
    int Width, Height;
    TJPEGScale Scale;
    int ExpectedWidth, ExpectedHeight;
  };
  const Case Cases[] = {
      {100, 60, jsFullSize, 100, 60}, {100, 60, jsHalf, 50, 30}, {100, 60, jsQuarter, 25, 15},
      {100, 60, jsEighth, 13, 8},     {101, 61, jsHalf, 51, 31}, {7, 3, jsEighth, 1, 1},
  };
  // Sizes divide by 1, 2, 4 or 8 and round up: 100 / 8 = 12.5 gives 13 and 60 / 8 = 7.5 gives 8.
  // Rounding up also keeps a 7 x 3 picture at one eighth from shrinking to nothing.
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Width << "x" << C.Height << " scale " << C.Scale);
    TJPEGImage Image;
    Load(Image, MakeJpeg(C.Width, C.Height, 3, {255, 128, 0}));
    Image.SetScale(C.Scale);
    // The size is known before decoding and matches what decoding gives.
    EXPECT_EQ(Image.Width(), C.ExpectedWidth);
    EXPECT_EQ(Image.Height(), C.ExpectedHeight);
    Image.DIBNeeded();
    ASSERT_NE(Image.Dib(), nullptr);
    EXPECT_EQ(Image.Dib()->Width(), C.ExpectedWidth);
    EXPECT_EQ(Image.Dib()->Height(), C.ExpectedHeight);
    ExpectNear(PixelAt(*Image.Dib(), 0, 0), 255, 128, 0);
  }
}

TEST(JpegImage, GreyColourAndCmykInputsDecodeToTheirColours) {
  struct Case {
    const char* Name;
    Bytes Jpeg;
    int R, G, B;
  };
  const Case Cases[] = {
      {"grey", MakeJpeg(16, 16, 1, {90}), 90, 90, 90},
      {"colour", MakeJpeg(16, 16, 3, {20, 200, 120}), 20, 200, 120},
      {"progressive colour", MakeJpeg(16, 16, 3, {20, 200, 120}, true), 20, 200, 120},
      // Adobe's inverted CMYK stores 255 less the ink: (R, G, B, 255) is colour (R, G, B) with
      // no black ink.
      {"Adobe CMYK", MakeJpeg(16, 16, 4, {250, 30, 60, 255}), 250, 30, 60},
      {"Adobe CMYK with black", MakeJpeg(16, 16, 4, {255, 255, 255, 128}), 128, 128, 128},
  };
  // In the last case the black byte of 128 scales white down: 255 * 128 / 255 = 128 for each
  // channel.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TJPEGImage Image;
    Load(Image, C.Jpeg);
    ASSERT_NE(Image.Dib(), nullptr);
    // Grey and CMYK files are converted as well, so callers meet a single depth.
    EXPECT_EQ(Image.Dib()->BitCount(), 24);
    ExpectNear(PixelAt(*Image.Dib(), 8, 8), C.R, C.G, C.B);
  }
}

TEST(JpegImage, SavesTheBytesItLoaded) {
  const Bytes Jpeg = MakeJpeg(10, 10, 3, {1, 2, 3});
  TJPEGImage Image;
  Load(Image, Jpeg);
  // Scaling and decoding before the save must leave no trace in the output, so the image has to
  // hold on to the file's bytes and not encode the picture again.
  Image.SetScale(jsQuarter);
  Image.DIBNeeded();
  TMemoryStream Out;
  Image.SaveToStream(Out);
  EXPECT_EQ(Out.Bytes(), Jpeg);
}

TEST(JpegImage, ScaleChangeDropsThePictureAndTellsListeners) {
  TJPEGImage Image;
  Load(Image, MakeJpeg(40, 40, 3, {1, 2, 3}));
  int Changes = 0;
  Image.OnChange = [&](TObject*) { ++Changes; };
  // This pointer belongs to the picture that SetScale drops, so it must not be used after the
  // scale changes; the last check asks for Dib() again.
  const TDibSection* Full = Image.Dib();
  EXPECT_EQ(Full->Width(), 40);
  Image.SetScale(jsHalf);
  Image.SetScale(jsHalf); // no change, no event
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Image.Dib()->Width(), 20);
}

TEST(JpegImage, DamagedFilesRaiseEInvalidGraphicOrDecodeWhatIsThere) {
  const Bytes Good = MakeJpeg(256, 256, 3, {200, 10, 10});
  // Dimensions far past the limit, written into the frame header.
  Bytes Huge = Good;
  for (std::size_t I = 0; I + 8 < Huge.size(); ++I)
    if (Huge[I] == 0xFF && Huge[I + 1] == 0xC0) {
      // FF C0 opens the baseline frame header. Two length bytes and one precision byte follow, so
      // the height sits at I + 5 and the width at I + 7, high byte first: 0xEA60 is 60000.
      Huge[I + 5] = Huge[I + 7] = 0xEA;
      Huge[I + 6] = Huge[I + 8] = 0x60; // 60000 x 60000
      break;
    }
  struct Case {
    const char* Name;
    Bytes Jpeg;
    const char* Message;
  };
  const Case Cases[] = {
      {"not a JPEG", Text("BM not a jpeg"), "start marker"},
      {"cut inside the headers", Bytes(Good.begin(), Good.begin() + 30), "JPEG image is not valid"},
      {"60000 x 60000", Huge, "larger than"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TJPEGImage Image;
    try {
      Load(Image, C.Jpeg);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find("JPEG image is not valid"), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
    // A failed load must leave the image empty, with no half-read picture in it.
    EXPECT_TRUE(Image.Empty());
  }
  // Scan data cut short: libjpeg fills the rest, as viewers show such files.
  std::size_t ScanStart = 0;
  // Stops at the first FF DA, the marker that starts the scan.
  for (std::size_t I = 0; I + 1 < Good.size() && ScanStart == 0; ++I)
    if (Good[I] == 0xFF && Good[I + 1] == 0xDA) ScanStart = I;
  ASSERT_GT(ScanStart, 0u);
  TJPEGImage Cut;
  // Cuts halfway between that marker and the end, so the headers stay whole and about half of the
  // scan data is left.
  Load(Cut, Bytes(Good.begin(), Good.begin() + (ScanStart + Good.size()) / 2));
  ASSERT_NE(Cut.Dib(), nullptr);
  // The scan runs from the top left, so this pixel comes from data before the cut. The tolerance
  // is twice the usual one.
  ExpectNear(PixelAt(*Cut.Dib(), 0, 0), 200, 10, 10, 12);
}
