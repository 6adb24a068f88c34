/*
 * Checks how a device context's clip region is built, combined, reported and applied. Where pixels
 * are examined, the surface is first filled white, because the counts and ink bounds are of pixels
 * that differ from white. A test then sets the clip, sometimes under a moved window origin, and
 * fills with black or red, so that the ink left behind shows what the clip let through. The
 * rectangle calls work in logical coordinates, while SelectClipRgn takes device coordinates.
 */
#include "Support/Surface.h"

namespace GdiTest {

using namespace TestSupport;
namespace {

const COLORREF White = 0xFFFFFF;
HBRUSH BlackBrush() {
  return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

TEST(Clip, ExcludeAndIntersectTakeLogicalRectangles) {
  TSurface S(30, 20);
  S.Fill(White);
  SetWindowOrgEx(S.DC, 10, 5, nullptr); // logical (10, 5) is surface (0, 0)
  EXPECT_EQ(IntersectClipRect(S.DC, 12, 7, 32, 17), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(S.DC, 15, 10, 20, 12), COMPLEXREGION);
  TRect Box;
  EXPECT_EQ(GetClipBox(S.DC, Box), COMPLEXREGION);
  // The box comes back in logical units: surface (2, 2)-(22, 12) plus the origin (10, 5). The hole
  // lies wholly inside, so it does not shrink the box.
  EXPECT_EQ(Box, Rect(12, 7, 32, 17));
  FillRect(S.DC, Rect(0, 0, 100, 100), BlackBrush());
  // Surface: the intersection is (2, 2)-(22, 12), less the hole (5, 5)-(10, 7).
  EXPECT_EQ(S.CountNot(White), 20 * 10 - 5 * 2);
  EXPECT_EQ(S.InkBounds(White), Rect(2, 2, 22, 12));
  // These are the first and last pixels of the hole. Its right edge is exclusive, so (10, 6) is
  // painted.
  EXPECT_EQ(S.Pixel(5, 5), White);
  EXPECT_EQ(S.Pixel(9, 6), White);
  EXPECT_EQ(S.Pixel(10, 6), 0u);
  // The clip stays put in device space when the origin moves afterwards.
  SetWindowOrgEx(S.DC, 0, 0, nullptr);
  EXPECT_EQ(GetClipBox(S.DC, Box), COMPLEXREGION);
  EXPECT_EQ(Box, Rect(2, 2, 22, 12));
}

TEST(Clip, SelectClipRgnTakesDeviceCoordinatesAndCopies) {
  TSurface S(20, 20);
  S.Fill(White);
  SetWindowOrgEx(S.DC, 100, 100, nullptr);
  HRGN R = CreateRectRgn(2, 3, 6, 8);
  EXPECT_EQ(SelectClipRgn(S.DC, R), SIMPLEREGION);
  OffsetRgn(R, 10, 10); // changing the region afterwards does not move the clip
  // Logical (100, 100) is surface (0, 0), so the fill covers the whole surface and the ink can
  // only have been cut by the clip.
  FillRect(S.DC, Rect(100, 100, 120, 120), BlackBrush());
  EXPECT_EQ(S.InkBounds(White), Rect(2, 3, 6, 8));
  HRGN Copy = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn fills a region that already exists, so an empty one was made to receive the copy.
  // It returns 1 when there is a clip region and 0 when there is none.
  EXPECT_EQ(GetClipRgn(S.DC, Copy), 1);
  HRGN Expected = CreateRectRgn(2, 3, 6, 8);
  EXPECT_TRUE(EqualRgn(Copy, Expected));
  EXPECT_EQ(SelectClipRgn(S.DC, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(S.DC, Copy), 0) << "no clip region any more";
  for (HRGN H : {R, Copy, Expected})
    DeleteObject(H);
}

TEST(Clip, ExtSelectClipRgnModesCombineWithTheCurrentClip) {
  struct TCase {
    int Mode;
    int Expected; // filled pixels of a 10 x 10 surface
  };
  // Current clip (0, 0, 6, 10) = 60 pixels; the region (4, 0, 10, 10) = 60 pixels.
  for (const TCase C : {TCase{RGN_AND, 20}, TCase{RGN_OR, 100}, TCase{RGN_XOR, 80},
                        TCase{RGN_DIFF, 40}, TCase{RGN_COPY, 60}}) {
    TSurface S(10, 10);
    S.Fill(White);
    IntersectClipRect(S.DC, 0, 0, 6, 10);
    HRGN R = CreateRectRgn(4, 0, 10, 10);
    EXPECT_NE(ExtSelectClipRgn(S.DC, R, C.Mode), ERROR);
    FillRect(S.DC, Rect(0, 0, 10, 10), BlackBrush());
    // The two areas share columns 4 and 5, which is 20 pixels. So RGN_XOR leaves 60 + 60 - 2 * 20
    // = 80 and RGN_DIFF leaves 60 - 20 = 40.
    EXPECT_EQ(S.CountNot(White), C.Expected) << "mode " << C.Mode;
    DeleteObject(R);
  }
  TSurface S(10, 10);
  // A null region is an error in a combining mode, whereas SelectClipRgn takes null to remove the
  // clip.
  EXPECT_EQ(ExtSelectClipRgn(S.DC, nullptr, RGN_AND), ERROR);
  // Without a clip region, RGN_DIFF cuts from the whole surface.
  HRGN Hole = CreateRectRgn(0, 0, 5, 10);
  EXPECT_EQ(ExtSelectClipRgn(S.DC, Hole, RGN_DIFF), SIMPLEREGION);
  TRect Box;
  GetClipBox(S.DC, Box);
  EXPECT_EQ(Box, Rect(5, 0, 10, 10));
  DeleteObject(Hole);
}

TEST(Clip, FillRectUnderClipAndOriginTouchesOnlyTheOverlap) {
  TSurface S(16, 16);
  S.Fill(White);
  SetWindowOrgEx(S.DC, -4, -4, nullptr); // logical (0, 0) is surface (4, 4)
  IntersectClipRect(S.DC, 0, 0, 6, 6);   // surface (4, 4)-(10, 10)
  HBRUSH Red = CreateSolidBrush(0x0000FF);
  FillRect(S.DC, Rect(3, -10, 20, 2), Red); // surface (7, -6)-(24, 6)
  // The clip cuts the rectangle's columns 7-24 to 7-10 and its rows -6-6 to 4-6.
  EXPECT_EQ(S.InkBounds(White), Rect(7, 4, 10, 6));
  EXPECT_EQ(S.Pixel(7, 4), 0x0000FFu);
  // A NULL_BRUSH and an empty rectangle draw nothing.
  FillRect(S.DC, Rect(0, 0, 6, 6), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  FillRect(S.DC, Rect(5, 5, 5, 9), BlackBrush());
  EXPECT_EQ(S.CountNot(White), 3 * 2);
  SelectObject(S.DC, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DeleteObject(Red);
}

TEST(Clip, SaveDCRestoresTheClipRegion) {
  TSurface S(10, 10);
  SaveDC(S.DC);
  ExcludeClipRect(S.DC, 0, 0, 10, 5);
  TRect Box;
  GetClipBox(S.DC, Box);
  EXPECT_EQ(Box, Rect(0, 5, 10, 10));
  RestoreDC(S.DC, -1);
  EXPECT_EQ(GetClipBox(S.DC, Box), SIMPLEREGION);
  EXPECT_EQ(Box, Rect(0, 0, 10, 10));
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  // The box alone cannot tell a missing clip region from one as large as the surface; the 0 here
  // can.
  EXPECT_EQ(GetClipRgn(S.DC, Probe), 0);
  DeleteObject(Probe);
}

TEST(Clip, EverythingExcludedDrawsNothing) {
  TSurface S(8, 8);
  S.Fill(White);
  EXPECT_EQ(ExcludeClipRect(S.DC, -5, -5, 20, 20), NULLREGION);
  FillRect(S.DC, Rect(0, 0, 8, 8), BlackBrush());
  EXPECT_EQ(S.CountNot(White), 0);
  // The box starts non-empty, so the check below fails unless the call overwrites it.
  TRect Box{1, 1, 2, 2};
  EXPECT_EQ(GetClipBox(S.DC, Box), NULLREGION);
  EXPECT_TRUE(IsRectEmpty(Box));
}

} // namespace
} // namespace GdiTest
