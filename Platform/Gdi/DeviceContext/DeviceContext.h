#pragma once
// Device contexts: the drawing state (selected bitmap, brush and font, colours, background mode,
// stretch mode, window origin, clip region) with a stack of saved states, and the calls that
// create, select into and free them.
//
// Coordinates. Drawing calls take logical coordinates. Device coordinates are logical less the
// window origin; the clip region (SelectClipRgn) is kept in device coordinates, as the platform
// does. Surface coordinates are device coordinates plus the device origin, which is (0, 0) for
// memory DCs and the window's client origin for a window's DC; pixels live there.

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Objects/GdiObjects.h"
#include "Platform/Gdi/Regions/RegionRects.h"

#include <functional>
#include <optional>
#include <vector>

namespace Platform {

// A memory DC compatible with the screen; DC is accepted for the call's shape only. It starts
// with a 1 x 1 monochrome stock bitmap, WHITE_BRUSH, BLACK_PEN, SYSTEM_FONT, black text on a white
// OPAQUE background, stretch mode BLACKONWHITE, origin (0, 0) and no clip region.
HDC CreateCompatibleDC(HDC DC);
// A DC drawing onto Surface (not owned) at DeviceOrigin, limited to VisibleRegion (surface
// coordinates, copied; 0 = the whole surface). The seam through which window DCs are made.
HDC CreateSurfaceDC(HBITMAP Surface, const TPoint& DeviceOrigin, HRGN VisibleRegion);
// Frees a DC made by CreateCompatibleDC or CreateSurfaceDC; its selections end with it.
BOOL DeleteDC(HDC DC);
bool IsDeviceContext(HDC DC);

// The pixels a DC draws into, for code that composes them itself, addressed as BitBlt addresses
// them: the section (nullptr when the DC has none), the surface point that logical (0, 0) lands
// on, and the parts of Rect (logical coordinates) that the clip lets through, in surface
// coordinates, not overlapping.
struct TDrawnPixels {
  TDibSection* Target = nullptr;
  TPoint Origin;
  std::vector<TRect> Parts;
};
TDrawnPixels GetDrawnPixels(HDC DC, const TRect& Rect);

// GetDC(0) gives a DC of the whole screen (no pixels of its own until a backend provides
// them); a window's DC comes from the provider that the window system installs.
HDC GetDC(HWND Window);
int ReleaseDC(HWND Window, HDC DC);
struct TWindowDCProvider {
  std::function<HDC(HWND)> GetDC;
  std::function<int(HWND, HDC)> ReleaseDC;
};
void SetWindowDCProvider(TWindowDCProvider Provider);

// Selects a bitmap, brush, pen or font and returns the one it replaces (0 on failure, e.g. a stale
// handle). Regions are selected with SelectClipRgn.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
inline HBITMAP SelectObject(HDC DC, HBITMAP Bitmap) {
  return static_cast<HBITMAP>(SelectObject(DC, static_cast<HGDIOBJ>(Bitmap)));
}
HBRUSH SelectObject(HDC DC, HBRUSH Brush);
HFONT SelectObject(HDC DC, HFONT Font);
HPEN SelectObject(HDC DC, HPEN Pen);
HBITMAP GetCurrentBitmap(HDC DC);
HPEN GetCurrentPen(HDC DC);
HBRUSH GetCurrentBrush(HDC DC);
HFONT GetCurrentFont(HDC DC);

// Pushes the whole state and returns the new save level (1 for the first), 0 on failure.
int SaveDC(HDC DC);
// Level > 0: back to the state that SaveDC returned Level for; Level < 0: that many states
// back (-1 = the latest). Later saved states are dropped.
BOOL RestoreDC(HDC DC, int Level);

BOOL GetWindowOrgEx(HDC DC, TPoint& Point);
BOOL SetWindowOrgEx(HDC DC, Integer X, Integer Y, TPoint* Previous);

int SetBkMode(HDC DC, int Mode); // returns the previous mode, 0 on failure
int GetBkMode(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF GetTextColor(HDC DC);
int SetStretchBltMode(HDC DC, int Mode);
int GetStretchBltMode(HDC DC);

// Which of two ways that draw the same pixels the drawing calls on a DC take: the fast one, with
// the special cases that skip work, or the reference one, the generic code that every special
// case must agree with. Drawing onto a DC set to the reference path takes the generic code
// wherever a call has a shortcut, so that tests can compare what both draw. Part of the saved
// state; a new DC takes the fast path. Set returns the previous path (Fast for a bad DC).
TRenderPath SetRenderPath(HDC DC, TRenderPath Path);
TRenderPath GetRenderPath(HDC DC);

// Sets the DC's render path and puts the old one back on every way out.
class TRenderPathGuard {
public:
  TRenderPathGuard(HDC DC, TRenderPath Path) : FDC(DC), FOld(SetRenderPath(DC, Path)) {}
  ~TRenderPathGuard() { SetRenderPath(FDC, FOld); }
  TRenderPathGuard(const TRenderPathGuard&) = delete;
  TRenderPathGuard& operator=(const TRenderPathGuard&) = delete;

private:
  HDC FDC;
  TRenderPath FOld;
};

// Saves the DC's state and restores exactly that level on every way out.
class TDCStateGuard {
public:
  explicit TDCStateGuard(HDC DC) : FDC(DC), FLevel(SaveDC(DC)) {}
  ~TDCStateGuard() {
    if (FLevel > 0) RestoreDC(FDC, FLevel);
  }
  TDCStateGuard(const TDCStateGuard&) = delete;
  TDCStateGuard& operator=(const TDCStateGuard&) = delete;

private:
  HDC FDC;
  int FLevel;
};

// Saves the clip region and puts it back on every way out. Unlike a saved DC state, it leaves
// the font, brush and colours alone, which a canvas on the DC believes it has selected.
class TClipRegionGuard {
public:
  explicit TClipRegionGuard(HDC DC);
  ~TClipRegionGuard();
  TClipRegionGuard(const TClipRegionGuard&) = delete;
  TClipRegionGuard& operator=(const TClipRegionGuard&) = delete;

private:
  HDC FDC;
  // The clip as it was (none: the whole device), kept as a region value: painting makes many of
  // these guards, and a region handle for each would be made and registered only to be deleted.
  std::optional<TRegion> FSaved;
};

// When Exclude holds, leaves Rect (logical) out of the DC's clip until the guard goes, and
// restores the clip on every way out; otherwise leaves the DC alone.
class TExcludedRect {
public:
  TExcludedRect(HDC DC, bool Exclude, const TRect& Rect);

private:
  std::optional<TClipRegionGuard> FSaved;
};

// Moves the window origin and puts the old one back on every way out.
class TWindowOrgGuard {
public:
  TWindowOrgGuard(HDC DC, const TPoint& Origin) : FDC(DC) {
    FSet = SetWindowOrgEx(DC, Origin.X, Origin.Y, &FOld) != FALSE_;
  }
  ~TWindowOrgGuard() {
    if (FSet) SetWindowOrgEx(FDC, FOld.X, FOld.Y, nullptr);
  }
  TWindowOrgGuard(const TWindowOrgGuard&) = delete;
  TWindowOrgGuard& operator=(const TWindowOrgGuard&) = delete;

private:
  HDC FDC;
  TPoint FOld;
  bool FSet = false;
};

} // namespace Platform
