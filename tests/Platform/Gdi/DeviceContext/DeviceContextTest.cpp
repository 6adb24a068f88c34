/*
 * Checks the state a device context carries: its defaults, saving and restoring, what setters
 * report, and how long selected objects and handles stay valid. The save tests take a snapshot
 * through the getters, change the state, restore it and compare snapshots, so they see what a
 * caller would see. Saved levels form a stack numbered from 1, which RestoreDC addresses either by
 * that number or by a negative count back from the top. Other tests cover the screen's device
 * context and one that draws on part of another surface.
 */
#include "Support/Surface.h"

namespace GdiTest {

using namespace TestSupport;
namespace {

// Everything SaveDC keeps, read back through the calls.
struct TStateView {
  TPoint Origin;
  TRect ClipBox;
  int ClipKind = 0;
  COLORREF Text = 0, Bk = 0;
  int BkMode = 0, StretchMode = 0;
  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;
  HBITMAP Bitmap = nullptr;
  // The defaulted comparison takes in each member, so a field added here and filled in Read is
  // compared without further changes.
  friend bool operator==(const TStateView&, const TStateView&) = default;
};

// The clip box is in logical units, so it depends on the window origin as well as on the clip. The
// handles are compared by identity, not by what the objects look like.
TStateView Read(HDC DC) {
  TStateView S;
  GetWindowOrgEx(DC, S.Origin);
  S.ClipKind = GetClipBox(DC, S.ClipBox);
  S.Text = GetTextColor(DC);
  S.Bk = GetBkColor(DC);
  S.BkMode = GetBkMode(DC);
  S.StretchMode = GetStretchBltMode(DC);
  S.Brush = GetCurrentBrush(DC);
  S.Font = GetCurrentFont(DC);
  S.Bitmap = GetCurrentBitmap(DC);
  return S;
}

// Changes every part of the state, differently for each Step.
void Disturb(HDC DC, int Step, HBRUSH Brush, HFONT Font) {
  // The origin moves before the clip is cut, so the clip rectangle is read under the new origin.
  // For Step 1 the origin is (3, -2) and logical (1, 1)-(39, 29) is surface (-2, 3)-(36, 31).
  // Callers pass steps from 1, as Step 0 would set the origin and both colours to zero.
  SetWindowOrgEx(DC, 3 * Step, -2 * Step, nullptr);
  IntersectClipRect(DC, Step, Step, 40 - Step, 30 - Step);
  SetTextColor(DC, 0x10 * Step);
  SetBkColor(DC, 0x1000 * Step);
  SetBkMode(DC, Step % 2 ? TRANSPARENT : OPAQUE);
  SetStretchBltMode(DC, Step % 2 ? COLORONCOLOR : HALFTONE);
  SelectObject(DC, Brush);
  SelectObject(DC, Font);
}

TEST(DeviceContext, FreshMemoryDCDefaults) {
  HDC DC = CreateCompatibleDC(nullptr);
  const TStateView S = Read(DC);
  EXPECT_EQ(S.Origin, TPoint{});
  EXPECT_EQ(S.Text, 0x000000u);
  EXPECT_EQ(S.Bk, 0xFFFFFFu);
  EXPECT_EQ(S.BkMode, OPAQUE);
  EXPECT_EQ(S.StretchMode, BLACKONWHITE);
  EXPECT_EQ(S.Brush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(S.Font, GetStockObject(SYSTEM_FONT));
  ASSERT_NE(S.Bitmap, nullptr);
  EXPECT_EQ(S.Bitmap->Width(), 1) << "the stock 1 x 1 bitmap";
  EXPECT_EQ(S.ClipBox, Rect(0, 0, 1, 1));
  EXPECT_FALSE(DeleteObject(S.Bitmap)) << "stock objects cannot be deleted";
  EXPECT_TRUE(DeleteDC(DC));
  EXPECT_FALSE(DeleteDC(DC)) << "a freed DC is refused";
  EXPECT_EQ(SaveDC(DC), 0);
}

TEST(DeviceContext, SaveAndRestoreRoundTripEveryField) {
  TSurface S(40, 30);
  HBRUSH Brushes[3] = {CreateSolidBrush(0x0000FF), CreateSolidBrush(0x00FF00),
                       CreateSolidBrush(0xFF0000)};
  LOGFONTA L;
  HFONT Fonts[3] = {CreateFontIndirect(L), CreateFontIndirect(L), CreateFontIndirect(L)};
  std::vector<TStateView> Before;
  for (int Step = 0; Step < 3; ++Step) {
    Before.push_back(Read(S.DC));
    // SaveDC returns the number of the level it has just made, and 0 when it fails.
    EXPECT_EQ(SaveDC(S.DC), Step + 1);
    Disturb(S.DC, Step + 1, Brushes[Step], Fonts[Step]);
    EXPECT_NE(Read(S.DC), Before.back());
  }
  // -1 goes back one level.
  EXPECT_TRUE(RestoreDC(S.DC, -1));
  // Before[2] was read just before the third save, so it is the state on top of the stack.
  EXPECT_EQ(Read(S.DC), Before[2]);
  // An absolute level drops every later save.
  EXPECT_TRUE(RestoreDC(S.DC, 1));
  // Two levels remain here. Restoring level 1 takes the state of the first save and discards level
  // 2 with it.
  EXPECT_EQ(Read(S.DC), Before[0]);
  EXPECT_FALSE(RestoreDC(S.DC, -1)) << "nothing is saved any more";
  EXPECT_EQ(SaveDC(S.DC), 1);
  // With one level saved, only 1 and -1 name it. The refused calls must leave that level in place,
  // which the successful restore after them shows.
  EXPECT_FALSE(RestoreDC(S.DC, 2));
  EXPECT_FALSE(RestoreDC(S.DC, -2));
  EXPECT_FALSE(RestoreDC(S.DC, 0));
  EXPECT_TRUE(RestoreDC(S.DC, -1));
  for (HBRUSH B : Brushes)
    EXPECT_TRUE(DeleteObject(B)) << "restores released the brushes";
  for (HFONT F : Fonts)
    EXPECT_TRUE(DeleteObject(F));
}

TEST(DeviceContext, NestedSavesOfAComplexClipAreBoundedInMemory) {
  // A clip of about two thousand rectangles, saved again and again as a hostile metafile does:
  // saves are refused before the copies reach tens of megabytes, the levels kept still restore,
  // and plain states still nest deeply.
  TSurface S(200, 120);
  // This cuts 50 rows of 40 one-pixel holes. Each of those rows falls into 40 pieces, and the
  // solid bands between and below them add 50 more, giving 2050 rectangles.
  for (Integer Y = 0; Y < 100; Y += 2)
    for (Integer X = 0; X < 160; X += 4)
      ExcludeClipRect(S.DC, X, Y, X + 1, Y + 1);
  HRGN Clip = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(S.DC, Clip), 1);
  const DWORD ClipBytes = GetRegionData(Clip, 0, nullptr);
  ASSERT_GT(ClipBytes, 2000u * sizeof(TRect));
  int Levels = 0;
  // The loop ends after the first refused save, because Levels then stays behind. If save 300 were
  // refused, Levels would be 299 and the test 299 == 300 would stop it.
  for (int Save = 1; Save <= 2000 && Levels == Save - 1; ++Save)
    if (SaveDC(S.DC) == Save) Levels = Save;
  EXPECT_LT(Levels, 2000) << "two thousand copies of the clip were kept";
  EXPECT_GT(Levels, 100) << "ordinary nesting is refused";
  // The current clip is changed first, so that the comparison below proves the restore brought the
  // old one back.
  IntersectClipRect(S.DC, 0, 0, 1, 1);
  EXPECT_TRUE(RestoreDC(S.DC, -1));
  HRGN Restored = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(S.DC, Restored), 1);
  EXPECT_TRUE(EqualRgn(Restored, Clip)) << "the latest level kept restores the clip";
  // The restore left Levels - 1 saved states, so the next save gets the number Levels again.
  EXPECT_EQ(SaveDC(S.DC), Levels) << "a restore makes room again";
  DeleteObject(Clip);
  DeleteObject(Restored);

  // No clip region is set on this surface, so its saved states carry no rectangle list and the
  // deep nesting must be accepted.
  TSurface Plain(4, 4);
  int Deepest = 0;
  while (Deepest < 20000 && SaveDC(Plain.DC) == Deepest + 1)
    ++Deepest;
  EXPECT_EQ(Deepest, 20000);
}

TEST(DeviceContext, SavedStatesKeepTheirObjectsAlive) {
  TSurface S(4, 4);
  HBRUSH Red = CreateSolidBrush(0x0000FF);
  SelectObject(S.DC, Red);
  SaveDC(S.DC);
  SelectObject(S.DC, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_FALSE(DeleteObject(Red)) << "a saved state still refers to it";
  RestoreDC(S.DC, -1);
  EXPECT_EQ(GetCurrentBrush(S.DC), Red);
  // The restore selected Red again, so another brush has to take its place before Red can be
  // deleted.
  SelectObject(S.DC, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(DeleteObject(Red));
  EXPECT_FALSE(DeleteObject(S.Bitmap)) << "a selected bitmap cannot be deleted";
}

TEST(DeviceContext, GuardsRestoreOnEveryWayOut) {
  TSurface S(10, 10);
  const TStateView Start = Read(S.DC);
  try {
    // Unwinding destroys locals in reverse order: Origin puts the window origin back first, then
    // Guard restores the whole state.
    TDCStateGuard Guard(S.DC);
    TWindowOrgGuard Origin(S.DC, {5, 6});
    ExcludeClipRect(S.DC, 0, 0, 5, 5);
    SaveDC(S.DC); // an unbalanced inner save is dropped by the guard's absolute restore
    throw std::runtime_error("painting failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Read(S.DC), Start);
  // A failing restore shows that the guard's own saved level is gone too, not just the inner one.
  EXPECT_FALSE(RestoreDC(S.DC, -1));
}

TEST(DeviceContext, WindowOriginAndColoursReportThePreviousValue) {
  HDC DC = CreateCompatibleDC(nullptr);
  // The start value differs from the default origin, so a call that failed to write the old origin
  // would be noticed.
  TPoint Old{9, 9};
  EXPECT_TRUE(SetWindowOrgEx(DC, -7, 12, &Old));
  EXPECT_EQ(Old, TPoint{});
  EXPECT_TRUE(SetWindowOrgEx(DC, 1, 2, &Old));
  EXPECT_EQ(Old, (TPoint{-7, 12}));
  EXPECT_EQ(SetTextColor(DC, 0x123456), 0u);
  EXPECT_EQ(SetTextColor(DC, 0), 0x123456u);
  EXPECT_EQ(SetBkMode(DC, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(DC, 77), 0) << "an unknown mode is refused";
  EXPECT_EQ(GetBkMode(DC), TRANSPARENT);
  DeleteDC(DC);
  EXPECT_FALSE(SetWindowOrgEx(DC, 0, 0, nullptr));
  EXPECT_EQ(GetTextColor(DC), CLR_INVALID);
}

TEST(DeviceContext, ScreenDCAndDeviceCaps) {
  // The screen description outlives this test, so the present one is kept here and put back at the
  // end.
  const TScreenDescription Saved = ScreenDescription();
  SetScreenDescription({800, 600, 8, 256, 96});
  HDC DC = GetDC(nullptr);
  ASSERT_NE(DC, nullptr);
  EXPECT_EQ(GetDeviceCaps(DC, BITSPIXEL), 8);
  EXPECT_EQ(GetDeviceCaps(DC, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(DC, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(DC, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(nullptr, DC), 1);
  EXPECT_EQ(GetDeviceCaps(DC, BITSPIXEL), 0) << "released";
  SetScreenDescription(Saved);
  // Without a window system there is no window DC.
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x1000)), nullptr);
}

TEST(DeviceContext, SurfaceDCDrawsAtItsOriginInsideItsVisibleRegion) {
  TSurface S(20, 20);
  S.Fill(0xFFFFFF);
  HRGN Visible = CreateRectRgn(5, 5, 15, 15);
  // The visible region is in surface coordinates, while the origin places the new context's (0, 0)
  // at surface (5, 5). Surface (5, 5)-(15, 15) is therefore (0, 0)-(10, 10) to the window.
  HDC Window = CreateSurfaceDC(S.Bitmap, {5, 5}, Visible);
  DeleteObject(Visible); // the DC keeps its own copy
  HBRUSH Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FillRect(Window, Rect(-100, -100, 100, 100), Black);
  EXPECT_EQ(S.InkBounds(0xFFFFFF), Rect(5, 5, 15, 15));
  EXPECT_EQ(SelectObject(Window, S.Bitmap), nullptr) << "a surface DC takes no bitmap";
  TRect Box;
  EXPECT_EQ(GetClipBox(Window, Box), SIMPLEREGION);
  EXPECT_EQ(Box, Rect(0, 0, 10, 10)) << "in the window's own coordinates";
  EXPECT_FALSE(DeleteObject(S.Bitmap)) << "the surface is in use";
  DeleteDC(Window);
}

} // namespace
} // namespace GdiTest
