#pragma once
// The plain controls in one include, and their registration for form files.

#include "Platform/StdCtrls/Bevel.h"
#include "Platform/StdCtrls/Button.h"
#include "Platform/StdCtrls/Edit.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/HintWindow.h"
#include "Platform/StdCtrls/Image.h"
#include "Platform/StdCtrls/Label.h"
#include "Platform/StdCtrls/ListBox.h"
#include "Platform/StdCtrls/Panel.h"

namespace Platform {

// Registers TPanel, TLabel, TBevel, TButton, TImage, TEdit and TListBox so that form files can
// create them; calling it again is harmless.
void RegisterStdControls();

} // namespace Platform
