#pragma once
// A picture of the designer's windows for documentation and tests: their client areas side by
// side on the workspace colour, the palette across the top, the component tree and the
// inspector under it and the designed form to their right, each under a strip with its caption.

#include "FormDesigner/DesignerWindows.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <memory>

namespace TavrelDesigner {

std::unique_ptr<Platform::TBitmap> DesignerShot(const TDesignerWindows& Windows,
                                                Platform::THeadlessBackend& Headless);

} // namespace TavrelDesigner
