#pragma once
// Makes the window system's component classes known to form streams.

namespace Platform {

// TForm, TTimer and TPopupMenu; registering again is harmless.
void RegisterStandardControls();

} // namespace Platform
