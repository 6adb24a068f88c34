#pragma once
// The designer's outline of a control that would show nothing of its own, so that it can be
// found and grabbed on the form: a layer without a colour (clNone, or its parent's), a mask or
// a caption, an
// image layer also without a picture, a button layer also without a glyph. The designer draws
// it over the control after the control has painted, in a dashed grey line just inside its
// bounds; the control's own painting knows nothing of it.

#include "Platform/Controls/Control.h"

namespace TavrelDesigner {

bool ShowsNothing(const Platform::TControl& Control);
void DrawDesignOutline(Platform::TControl& Control);

} // namespace TavrelDesigner
