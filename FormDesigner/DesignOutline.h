#pragma once
// The designer's outline of a control that would show nothing of its own, so that it can be
// found and grabbed on the form: a layer without a colour (clNone, or its parent's), a mask or
// a caption, an image layer also without a picture, a button layer also without a glyph. It is
// a dashed grey line just inside the control's bounds, as far as its containers show it.
//
// The designer draws the outlines above everything on the form: after any control of the form
// has painted, every outline that crosses it is drawn over it. A control above an outlined one
// (a transparent layer shows the outlined one in its ground, without the outline) so never
// hides the outline, and the controls' own painting knows nothing of it.

#include "Platform/Controls/WinControl.h"

namespace TavrelDesigner {

bool ShowsNothing(const Platform::TControl& Control);
// Draws, over Painted (a control of Form, or Form itself, that has just painted), the part
// within it of the outline of every shown control of Form that shows nothing.
void DrawDesignOutlines(Platform::TWinControl& Form, Platform::TControl& Painted);

} // namespace TavrelDesigner
