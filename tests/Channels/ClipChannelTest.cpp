/*
 * Checks that a clip surface changes only pixels marked invalid, and only between DrawBegin and
 * DrawEnd. The tests follow one protocol: Invalidate gathers rectangles into a region, DrawBegin
 * opens a pass over it, drawing calls and the canvas act inside it, and DrawEnd drops it. Expected
 * pixels are worked out by hand from a uniform grey or taken from the same operation run on a
 * plain surface. Region handles are checked too, because the surface owns the region and has to
 * release it.
 */
#include "Channels/ClipChannel.h"

#include "ChannelFixtures.h"
#include "Channels/RGBCanvas.h"
#include "Platform/Gdi/Gdi.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace ChannelFixtures;
using Platform::Rect;

// Luminosity(-64) takes 200 to 100. A second application to the same pixel would darken it
// further, so finding 100 also proves that the pixel was composited just once.
const TPixel Grey{200, 200, 200};

// SetActive has to come before the fill, because an inactive surface has no pixels to seek. Seek
// counts rows from 1, so Y runs to H inclusive, while columns start at 0. Nothing is invalidated
// here; each test chooses its own region.
std::unique_ptr<TClipChannel> MakeClipSurface(int W, int H, TPixel P) {
  auto S = std::make_unique<TClipChannel>();
  S->SetSize({W, H});
  S->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    for (int X = 0; X < W; ++X)
      std::memcpy(S->Seek(X, Y), &P, 3);
  return S;
}

// Right and bottom edges are exclusive: Rect(0, 0, 10, 10) holds (9, 9) but not (10, 10). A pixel
// in several rectangles counts once, as it does in a region.
bool InUnion(int X, int Y, std::initializer_list<TRect> Rects) {
  for (const TRect& R : Rects)
    if (Platform::PtInRect(R, {X, Y})) return true;
  return false;
}

TEST(ClipChannel, NewSurfaceHasNothingToDraw) {
  auto S = MakeClipSurface(10, 10, Grey);
  EXPECT_FALSE(S->DrawBegin());
  EXPECT_FALSE(S->Drawing());
  S->Luminosity(-64);
  // A mask value of 255 would alter the grey if it were applied; the neutral value is 127.
  auto Mask = FilledChannel(cmAlphaChannel, 10, 10, 255);
  S->WhiteAlphaChannel({0, 0}, Mask.get());
  for (int Y = 0; Y < 10; ++Y)
    for (int X = 0; X < 10; ++X)
      ASSERT_EQ(PixelAt(*S, X, Y), Grey);
}

TEST(ClipChannel, ResizeOnlyGrowsAndInvalidatesEverything) {
  TClipChannel S;
  S.SetSize({100, 50});
  // Each dimension grows on its own: 80 is below the present 100 and is ignored, while 60 exceeds
  // 50 and is taken, which gives 100 x 60.
  EXPECT_TRUE(S.Resize({80, 60}));
  EXPECT_EQ(S.Size(), (TPoint{100, 60}));
  TRect Box;
  EXPECT_EQ(Platform::GetRgnBox(S.Region(), Box), Platform::SIMPLEREGION);
  EXPECT_EQ(Box, Rect(0, 0, 5000, 5000));
  // Ending without an open pass still drops the pending region, so the checks below can tell that
  // a Resize that already fits adds none.
  S.DrawEnd();
  EXPECT_FALSE(S.Resize({90, 40}));
  EXPECT_EQ(S.Size(), (TPoint{100, 60}));
  EXPECT_EQ(S.Region(), nullptr) << "nothing was invalidated";
}

TEST(ClipChannel, OverlappingInvalidationsAreCompositedExactlyOnce) {
  auto S = MakeClipSurface(30, 30, Grey);
  const TRect A = Rect(0, 0, 10, 10), B = Rect(5, 5, 20, 20);
  S->Invalidate(A);
  S->Invalidate(B);
  ASSERT_TRUE(S->DrawBegin());
  // Pixel (7, 7) lies in both rectangles. Compositing rectangle by rectangle would darken it twice
  // and miss 100.
  S->Luminosity(-64);
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 30; ++X)
      ASSERT_EQ(PixelAt(*S, X, Y), InUnion(X, Y, {A, B}) ? (TPixel{100, 100, 100}) : Grey)
          << X << "," << Y;
  S->DrawEnd();
}

TEST(ClipChannel, CanvasDrawingIsClippedToTheRegion) {
  auto S = MakeClipSurface(20, 20, Grey);
  // The rectangles do not touch, so (8, 5) sits inside their bounding box and must still stay
  // grey.
  const TRect A = Rect(2, 2, 6, 6), B = Rect(10, 3, 12, 18);
  S->Invalidate(A);
  S->Invalidate(B);
  ASSERT_TRUE(S->DrawBegin());
  S->Canvas()->Brush()->SetColor(Platform::clBlack);
  S->Canvas()->FillRect(S->Extents());
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 20; ++X)
      ASSERT_EQ(PixelAt(*S, X, Y), InUnion(X, Y, {A, B}) ? (TPixel{0, 0, 0}) : Grey);
  S->DrawEnd();
}

TEST(ClipChannel, InvalidationsDuringAPassAreDropped) {
  auto S = MakeClipSurface(20, 20, Grey);
  S->Invalidate(Rect(0, 0, 4, 4));
  ASSERT_TRUE(S->DrawBegin());
  // If these calls were queued instead of dropped, the DrawBegin after DrawEnd would find a region
  // and return true.
  S->Invalidate(Rect(10, 10, 20, 20));
  S->InvalidateAll();
  S->Luminosity(-64);
  EXPECT_EQ(PixelAt(*S, 12, 12), Grey) << "not in this pass";
  S->DrawEnd();
  EXPECT_FALSE(S->DrawBegin()) << "nor in the next";
  EXPECT_EQ(S->Region(), nullptr);
}

TEST(ClipChannel, DrawBeginTwiceKeepsThePass) {
  auto S = MakeClipSurface(20, 20, Grey);
  S->Invalidate(Rect(0, 0, 4, 4));
  ASSERT_TRUE(S->DrawBegin());
  const Platform::HRGN Region = S->Region();
  EXPECT_TRUE(S->DrawBegin());
  EXPECT_EQ(S->Region(), Region);
  S->Luminosity(-64);
  EXPECT_EQ(PixelAt(*S, 3, 3), (TPixel{100, 100, 100})) << "still composited once";
  S->DrawEnd();
  EXPECT_FALSE(S->DrawBegin()) << "the pass consumed the region";
}

// Through the region, each operation does on the invalid pixels exactly what the plain one
// does over the whole surface, and nothing elsewhere.
TEST(ClipChannel, EveryOperationActsInsideTheRegionOnly) {
  auto Mask = MakeChannel(cmAlphaChannel, {{0, 64, 128, 255}, {255, 128, 64, 0}, {10, 20, 30, 40}});
  auto Glyph = MakeChannel(cmColorChannel, {{1, 2, 3, 4}, {4, 3, 2, 1}, {1, 1, 2, 2}});
  for (int I = 1; I <= 4; ++I)
    SetEntry(*Glyph, I, Byte(40 * I), Byte(250 - 30 * I), 77);
  // The placed channels cover x 3 to 6 and y 2 to 4, across the region's border: (5, 2) is in A,
  // (6, 2) in no rectangle. Pixels (4, 3) to (5, 4) lie in both A and B, so blending twice there
  // would show.
  const TPoint Pos{3, 2};
  const TRect Dest = Rect(1, 1, 17, 11);
  // Pairs a call on the clip surface with the plain call that takes its clip rectangle as an
  // argument. The lambdas refer to the locals above, so the cases must not outlive them.
  struct TCase {
    const char* Name;
    std::function<void(TClipChannel&)> Clipped;
    std::function<void(TRGBChannel&, const TRect&)> Plain;
  };
  const TCase Cases[] = {
      {"Luminosity", [](TClipChannel& S) { S.Luminosity(50); },
       [](TRGBChannel& S, const TRect& R) { S.LuminosityRect(R, 50); }},
      {"WhiteAlphaChannel", [&](TClipChannel& S) { S.WhiteAlphaChannel(Pos, Mask.get()); },
       [&](TRGBChannel& S, const TRect& R) { S.WhiteAlphaChannel(R, Pos, Mask.get()); }},
      {"ColorAlphaChannel",
       [&](TClipChannel& S) { S.ColorAlphaChannel(Pos, Platform::clRed, Mask.get(), 200); },
       [&](TRGBChannel& S, const TRect& R) {
         S.ColorAlphaChannel(R, Pos, Platform::clRed, Mask.get(), 200);
       }},
      {"ColorChannel", [&](TClipChannel& S) { S.ColorChannel(Pos, Glyph.get(), 180); },
       [&](TRGBChannel& S, const TRect& R) { S.ColorChannel(R, Pos, Glyph.get(), 180); }},
      {"AlphaColorChannel",
       [&](TClipChannel& S) { S.AlphaColorChannel(Pos, Glyph.get(), Mask.get(), 255); },
       [&](TRGBChannel& S, const TRect& R) {
         S.AlphaColorChannel(R, Pos, Glyph.get(), Mask.get(), 255);
       }},
      {"AlphaChannelAlign aFrame",
       [&](TClipChannel& S) { S.AlphaChannelAlign(Dest, Platform::clBlue, Mask.get(), aFrame); },
       [&](TRGBChannel& S, const TRect& R) {
         S.AlphaChannelAlign(R, Dest, Platform::clBlue, Mask.get(), aFrame);
       }},
  };
  const TRect A = Rect(0, 0, 6, 5), B = Rect(4, 3, 15, 9), C = Rect(12, 8, 18, 12);
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    auto Clip = MakeClipSurface(18, 12, {90, 140, 190});
    auto Whole = MakeSurface(18, 12, {90, 140, 190});
    T.Plain(*Whole, Whole->Extents());
    for (const TRect& R : {A, B, C})
      Clip->Invalidate(R);
    // The region is already pending here. If this call drew, the pass below would composite the
    // same pixels a second time.
    T.Clipped(*Clip); // outside a pass: nothing
    ASSERT_TRUE(Clip->DrawBegin());
    T.Clipped(*Clip);
    Clip->DrawEnd();
    int Changed = 0;
    for (int Y = 0; Y < 12; ++Y)
      for (int X = 0; X < 18; ++X) {
        const bool Inside = InUnion(X, Y, {A, B, C});
        ASSERT_EQ(PixelAt(*Clip, X, Y), Inside ? PixelAt(*Whole, X, Y) : (TPixel{90, 140, 190}))
            << X << "," << Y;
        // Counts invalid pixels that the plain operation altered, since two untouched surfaces
        // would also compare equal.
        Changed += Inside && PixelAt(*Whole, X, Y) != TPixel{90, 140, 190};
      }
    EXPECT_GT(Changed, 0) << "the case shows something";
  }
}

TEST(ClipChannel, InvalidateAllStopsAt5000Pixels) {
  auto S = MakeClipSurface(5010, 1, Grey);
  // The region is 5000 pixels wide whatever the surface's size, so the last ten of the 5010
  // columns stay outside.
  S->InvalidateAll();
  ASSERT_TRUE(S->DrawBegin());
  S->Luminosity(-64);
  EXPECT_EQ(PixelAt(*S, 4999, 0), (TPixel{100, 100, 100}));
  EXPECT_EQ(PixelAt(*S, 5000, 0), Grey);
  EXPECT_EQ(PixelAt(*S, 5009, 0), Grey);
}

TEST(ClipChannel, DestroyingDuringAPassReleasesTheRegion) {
  auto S = MakeClipSurface(8, 8, Grey);
  S->Invalidate(Rect(0, 0, 4, 4));
  ASSERT_TRUE(S->DrawBegin());
  // A copied handle does not keep the region alive, so querying it after the reset tells whether
  // the destructor freed it.
  const Platform::HRGN Region = S->Region();
  TRect Box;
  ASSERT_EQ(Platform::GetRgnBox(Region, Box), Platform::SIMPLEREGION);
  S.reset();
  EXPECT_EQ(Platform::GetRgnBox(Region, Box), Platform::ERROR) << "the region is gone";
}

TEST(ClipChannel, ResizeDuringAPassKeepsTheCanvasClipped) {
  auto S = MakeClipSurface(10, 10, Grey);
  S->Invalidate(Rect(0, 0, 3, 3));
  ASSERT_TRUE(S->DrawBegin());
  // Outside a pass, growing invalidates everything; within one, the clip box must stay at the 3 x
  // 3 region. The canvas is fetched again afterwards instead of being held across the resize.
  ASSERT_TRUE(S->Resize({12, 12}));
  S->Canvas()->Brush()->SetColor(Platform::clBlack);
  S->Canvas()->FillRect(S->Extents());
  TRect Box;
  EXPECT_EQ(Platform::GetClipBox(S->Canvas()->Handle(), Box), Platform::SIMPLEREGION);
  EXPECT_EQ(Box, Rect(0, 0, 3, 3));
  EXPECT_EQ(PixelAt(*S, 2, 2), (TPixel{0, 0, 0}));
}

TEST(ClipChannel, InactiveSurfaceDrawsNothingButKeepsTheProtocol) {
  TClipChannel S;
  S.Invalidate(Rect(0, 0, 4, 4));
  // The pending region alone decides the result: a surface without pixels still opens a pass, and
  // DrawEnd still uses the region up.
  EXPECT_TRUE(S.DrawBegin());
  S.Luminosity(-64); // no pixels: nothing happens, nothing breaks
  S.DrawEnd();
  EXPECT_FALSE(S.DrawBegin());
}

} // namespace

// Through a reference to the plain surface, the clip surface still composites only its invalid
// region.
TEST(ClipChannel, ItsRegionHoldsThroughTheSurfaceItIs) {
  auto S = MakeClipSurface(6, 6, Grey);
  const TRect A = Rect(1, 1, 3, 3);
  S->Invalidate(A);
  ASSERT_TRUE(S->DrawBegin());
  // Through the base type, a Luminosity that the derived class merely hid would run over all 36
  // pixels instead of the four in A.
  TRGBChannel& Surface = *S;
  Surface.Luminosity(-64);
  for (int Y = 0; Y < 6; ++Y)
    for (int X = 0; X < 6; ++X)
      ASSERT_EQ(PixelAt(*S, X, Y), InUnion(X, Y, {A}) ? (TPixel{100, 100, 100}) : Grey)
          << X << "," << Y;
  S->DrawEnd();
}
