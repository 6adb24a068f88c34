#pragma once
// The classic 3-D look, drawn with solid fills so that every pixel is predictable: bevels and
// frames (Frame3D), the edges of raised and sunken surfaces (DrawFrameEdge) and the embossed text
// of disabled controls. Every helper takes the rectangle in the canvas's logical coordinates
// and draws inside it.

#include "Platform/Graphics/Canvas/Canvas.h"

namespace Platform {

// Draws Width nested one-pixel frames inside Rect and shrinks Rect by Width on each side. Of
// each frame, TopColor takes the top row (but its right-most pixel) and the left column (but
// its bottom pixel); BottomColor takes the right column and the bottom row, corners included.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);

// The two-pixel edges of classic surfaces, outer frame then inner frame.
enum TFrameEdge : Byte {
  feRaised,     // a push button at rest: highlight and dark shadow, then light and shadow
  feSunken,     // an edit field: shadow and highlight, then dark shadow and light
  feRaisedSoft, // a tool button under the mouse: one highlight/shadow frame
  feSunkenSoft, // a pressed tool button or a separator groove: one shadow/highlight frame
};
// Draws the edge inside Rect and shrinks Rect by its width.
void DrawFrameEdge(TCanvas* Canvas, TRect& Rect, TFrameEdge Style);

// Fills Rect with a solid colour (system colours resolved).
void FillSolid(TCanvas* Canvas, const TRect& Rect, TColor Color);

// Draws text with DrawTextA in the canvas's font: in the font's colour when Enabled, otherwise
// embossed (highlight one pixel down and right, then shadow). Flags are DT_ flags; the
// background is left alone.
void DrawControlText(TCanvas* Canvas, const std::string& Text, TRect Rect, UINT Flags,
                     bool Enabled);

} // namespace Platform
