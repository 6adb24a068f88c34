#pragma once
// TGroundPart: how a control takes part in the ground of a window above it, the image of what
// lies behind that window, which a window that does not cover its area paints before itself
// from its parent's image and the windowed siblings below it. A walk over the siblings asks each
// control for its part, so that it needs to know no class of control; TChangeReach is what a
// walk telling the controls above a changed one hands each of them.

#include "Platform/Core/Geometry.h"

#include <optional>

namespace Platform {

struct TGroundPart {
  // A graphic control does not show: it is drawn on its parent's canvas, below every window.
  bool Shows = false;
  // Where a rectangle asked for must meet the control for it to draw anything, in the parent's
  // client coordinates; nullopt: it draws itself whole, whatever the rectangle.
  std::optional<TRect> Draws;
  // Whether, once drawn, it hides all that lies below it where the rectangle meets Draws.
  bool Opaque = false;
};

// How far a change shows in the grounds of the controls above the changed one: anywhere, or only
// inside the changed control's window, so that each need render again only the part it shares
// with that window.
enum class TChangeReach : bool { Anywhere, InsideWindow };

} // namespace Platform
