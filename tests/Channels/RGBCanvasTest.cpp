#include "Channels/RGBCanvas.h"

#include "ChannelFixtures.h"
#include "Platform/Gdi/Gdi.h"

#include <gtest/gtest.h>

namespace {

using namespace ChannelFixtures;
using Platform::Rect;

TEST(RGBCanvas, DrawingAndCompositingSeeOnePicture) {
  auto S = MakeSurface(6, 4, {10, 20, 30});
  TRGBCanvas* C = S->Canvas();
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(Platform::GetCurrentBitmap(C->Handle()), S->Bitmap());
  // Canvas drawing lands in Bits.
  C->Brush()->SetColor(Platform::RGB(200, 100, 50));
  C->FillRect(Rect(1, 1, 3, 2));
  EXPECT_EQ(PixelAt(*S, 1, 1), (TPixel{50, 100, 200}));
  EXPECT_EQ(PixelAt(*S, 3, 1), (TPixel{10, 20, 30}));
  // And what the compositing writes is what the canvas's DC reads.
  S->LuminosityRect(Rect(0, 3, 6, 4), -128);
  auto Probe = MakeSurface(6, 4, {0, 0, 0});
  Platform::BitBlt(Probe->Canvas()->Handle(), 0, 0, 6, 4, C->Handle(), 0, 0, Platform::SRCCOPY);
  EXPECT_EQ(PixelAt(*Probe, 0, 3), PixelAt(*S, 0, 3));
  EXPECT_NE(PixelAt(*Probe, 0, 3), (TPixel{10, 20, 30})) << "the darkened row was copied";
  EXPECT_EQ(PixelAt(*Probe, 1, 1), (TPixel{50, 100, 200}));
}

TEST(RGBCanvas, CanvasLivesOnlyWhileTheSurfaceIsActive) {
  TRGBChannel S;
  EXPECT_EQ(S.Canvas(), nullptr);
  S.SetSize({3, 3});
  EXPECT_EQ(S.Canvas(), nullptr) << "inactive";
  S.SetActive(true);
  TRGBCanvas* First = S.Canvas();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(S.Canvas(), First);
  const Platform::HBITMAP Old = S.Bitmap();
  EXPECT_FALSE(Platform::DeleteObject(Old)) << "selected into the canvas's DC";
  // Resizing recreates the section and the canvas with it; the old section is really freed
  // (the new one may reuse its address), which it could not be while still selected.
  S.SetSize({4, 4});
  EXPECT_TRUE(!Platform::IsGdiObject(Old) || Old == S.Bitmap());
  ASSERT_NE(S.Canvas(), nullptr);
  EXPECT_EQ(Platform::GetCurrentBitmap(S.Canvas()->Handle()), S.Bitmap());
  const Platform::HDC DC = S.Canvas()->Handle();
  S.SetActive(false);
  EXPECT_EQ(S.Canvas(), nullptr);
  EXPECT_FALSE(Platform::IsDeviceContext(DC)) << "the canvas's DC is gone";
}

} // namespace
