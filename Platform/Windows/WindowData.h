#pragma once
// The window object behind an HWND, and what the window manager's files share about it.
//
// Invariants:
// - A window is live exactly while it is in the live set; every call refuses other handles.
// - Children are listed bottom of the z-order first, and each child's Parent points back. Top-
//   level windows (no parent, not message-only) are listed the same way in TopLevels().
// - Places indexes exactly the children, by their Bounds and in the order of Children.
// - Bounds is in the parent's client coordinates (a top-level window's in screen coordinates);
//   the client area is Bounds less NonClient on each side, never negative in size.
// - The update region is in client coordinates and lies within the client area.
// - Exactly the top-level windows have a surface: 24 bits, top row first, the client size (at
//   least 1 x 1). Presented collects, in surface coordinates, what painting drew since the
//   last present.

#include "Platform/Core/PlaceIndex.h"
#include "Platform/Gdi/Regions/RegionRects.h"
#include "Platform/Windows/Window.h"

#include <vector>

namespace Platform {

struct TWindowHandle {
  TWindowProcedure Procedure;
  HWND Parent = nullptr;
  std::vector<HWND> Children;
  TPlaceIndex<TWindowHandle> Places;
  TRect Bounds;
  TRect NonClient;
  DWORD Style = 0;
  DWORD ClassStyle = 0;
  bool MessageOnly = false;
  bool Destroying = false;
  std::string Text;
  TRegion Update;
  bool EraseNeeded = false;
  unsigned PaintCount = 0; // BeginPaint calls, so a dispatcher sees whether the window painted
  unsigned PaintOrder = 0; // place in the order painting visits the trees (see TreeChanged)
  HBITMAP Surface = nullptr;
  TRegion Presented;
  TRenderPath RenderPath = TRenderPath::Fast; // of a root: the path its tree's DCs draw on
};

namespace WindowManager {

// The live window behind H, or nullptr.
TWindowHandle* Get(HWND H);
std::vector<HWND>& TopLevels();

TRect ClientSize(const TWindowHandle& W); // (0, 0, client width, client height)
TPoint SurfaceOrigin(HWND Window);        // client origin in the root's surface
TRect WindowRectInSurface(HWND Window);   // the window rectangle in the root's surface
TPoint ScreenOriginOfRoot(HWND Window);   // the root's client origin on the screen
HWND Root(HWND Window);
bool IsShown(HWND Window); // it and every ancestor visible
// The visible region in the root's surface: the client area within every ancestor's client
// area, less the visible siblings above it and above each ancestor, less its visible children.
TRegion VisibleSurfaceRegion(HWND Window);
// Window and its descendants, parents first, each level bottom of the z-order first.
std::vector<HWND> Subtree(HWND Window);

// Gives a resized top-level window a surface of its new client size, keeping what fits; false
// when the size is unchanged.
bool ResizeSurface(HWND Window);

// Invalidates, with erasing, in every window of Moved's tree outside Moved's subtree, the part
// of Exposed (surface coordinates) that it shows now.
void InvalidateUncovered(HWND Moved, const TRegion& Exposed);
// What the window and its descendants show now, in surface coordinates.
TRegion SubtreeVisibleRegion(HWND Window);

// The first window, over all trees, parents first, that needs painting; nullptr for none. The
// windows with something to update are kept as their update regions change, in the order of
// the trees, so this searches no tree.
HWND NextWindowToPaint();
// A window was created, destroyed, given another parent or restacked: the order of the trees
// is taken again when next needed.
void TreeChanged();
// Window is going: it leaves the windows to paint.
void ForgetWindowInPaint(HWND Window);
// Sends WM_PAINT; a window that did not paint is validated, as the default handling would.
void PaintWindowNow(HWND Window);
// Hands every tree's painted area to the backend.
void PresentAll();

// Hooks of the other parts: the queue forgets a dying window's timers and messages, input its
// capture and focus.
void ForgetWindowInQueue(HWND Window);
void ForgetWindowInInput(HWND Window);
// The window's surface was replaced or the window is going: the paint bookkeeping adjusts.
void NotifyPresented(HWND Root, const TRegion& SurfaceArea);

} // namespace WindowManager
} // namespace Platform
