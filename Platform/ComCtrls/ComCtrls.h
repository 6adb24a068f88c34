#pragma once
// The common controls in one include, and their registration for form files.

#include "Platform/ComCtrls/ImageList.h"
#include "Platform/ComCtrls/ToolBar.h"

namespace Platform {

// Registers TToolBar, TToolButton and TImageList; calling it again is harmless.
void RegisterComControls();

} // namespace Platform
