#pragma once
// The dialogs a real window shows for the dialog components: small modal forms of the plain
// controls, one for files and one for colours.

#include "Platform/Dialogs/ColorDialogForm.h"
#include "Platform/Dialogs/FileDialogForm.h"
#include "Platform/Windows/Backend.h"

namespace Platform {

// Runs the dialog form of the request's kind modally; false when cancelled.
bool RunDialogForm(TDialogRequest& Request);

} // namespace Platform
