#pragma once
// Update regions and painting. Each window keeps an update region in its client coordinates,
// limited to its client area, and a flag saying whether the background must be erased first.
// Painting a window draws into its top-level window's surface through a DC whose origin is
// the window's client origin and whose clip is the window's visible region (its client area
// less its visible children and the siblings above it and above each of its ancestors, within
// every ancestor's client area) intersected with its update region.

#include "Platform/Gdi/Regions/Region.h"
#include "Platform/Windows/Messages.h"

namespace Platform {

class TRegion;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE_; // true when WM_ERASEBKGND was not answered (the background is unerased)
  TRect rcPaint;        // bounds of the area being painted, client coordinates
};

// Rect 0: the whole client area. Erase: WM_ERASEBKGND is sent before the next paint.
BOOL InvalidateRect(HWND Window, const TRect* Rect, BOOL Erase);
// Region in client coordinates; 0: the whole client area.
BOOL InvalidateRgn(HWND Window, HRGN Region, BOOL Erase);
BOOL ValidateRect(HWND Window, const TRect* Rect);
BOOL ValidateRgn(HWND Window, HRGN Region);
// The bounds of the update region; false when it is empty.
BOOL GetUpdateRect(HWND Window, TRect* Rect, BOOL Erase);
// Copies the update region into Region; returns its complexity.
int GetUpdateRgn(HWND Window, HRGN Region, BOOL Erase);
// The window's visible region in its own client coordinates.
TRegion GetVisibleRegion(HWND Window);

// Starts painting: sends WM_ERASEBKGND (with the paint DC) if erasing is due, empties the
// update region and returns a DC clipped to what was invalid and is visible.
HDC BeginPaint(HWND Window, PAINTSTRUCT& Paint);
BOOL EndPaint(HWND Window, const PAINTSTRUCT& Paint);
// The render path (SetRenderPath) of the DCs that BeginPaint and GetDC give the windows of
// Window's tree: a tree paints on one path, which its top-level window holds (set on any window
// of the tree, it is set for all of them). Tests paint one scene on both paths and compare.
void SetWindowRenderPath(HWND Window, TRenderPath Path);
TRenderPath GetWindowRenderPath(HWND Window);

// Sends WM_PAINT to the window at once if its update region is not empty (children not
// included).
BOOL UpdateWindow(HWND Window);
// Sends WM_PAINT to every window of the tree whose update region is not empty, parents before
// children and each level bottom of the z-order first, until none is left, then presents what
// was painted. A window whose procedure leaves its region invalid is validated, so a pass always
// ends.
void PaintWindowTree(HWND TopLevel);
// True while some window of any tree has a non-empty update region.
bool AnyWindowNeedsPaint();

// Installs the window DCs of the drawing layer: GetDC(Window) gives a DC onto the window's
// surface at its client origin, clipped to its visible region. Done by the window manager when
// the first window is created.
void InstallWindowDCs();

} // namespace Platform
