#pragma once
// The display for the commands that open windows (view, design, edit-channel).

#include "Host/WindowRun.h"

#include <memory>

namespace TavrelCli {

// Opens the display. Its libraries print notes of their own on the standard error meanwhile
// ("XDG_RUNTIME_DIR is invalid or not set"), which are silenced: the command says once, itself,
// what failed. Raises Platform::Exception when there is no display.
std::unique_ptr<TavrelHost::TWindowHost> OpenDisplay();

} // namespace TavrelCli
