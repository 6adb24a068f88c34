#pragma once
// Where things of a designed form lie on the form itself: what the designer draws above
// everything on a form (grab handles, the rubber band, outlines) is placed in the form's client
// coordinates, whatever container the control it belongs to lies on.

#include "Platform/Controls/WinControl.h"

namespace TavrelDesigner {

// The window at the top of Control's parents (Control itself when it has no parent).
Platform::TWinControl& FormOf(Platform::TWinControl& Control);
// A rectangle in Container's client coordinates, in those of Container's form.
Platform::TRect RectOnForm(Platform::TWinControl& Container, Platform::TRect Rect);

} // namespace TavrelDesigner
