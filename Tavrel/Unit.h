#pragma once
// Start-up and shut-down of the layer controls' unit. The first initialization checks the display
// (a warning only) and creates the shared fade timer; the matching last finalization frees it.
// Initializations nest: only the first and the last do any work.

namespace Tavrel {

// True if the screen shows more than 256 colours without a palette and is at least 800 pixels
// wide; otherwise shows the warning and returns false. Every failing call warns again.
bool CheckMode();

inline constexpr const char* SDisplayModeWarning =
    "The program requires Hi-Color 800x600 video mode or better.\r"
    "Change your display settings and restart the program.";
inline constexpr const char* SDisplayModeCaption = "Tavrel";

// Makes the layer classes known to the form reader (the first initialization does it too).
void RegisterLayerClasses();

void InitializeUnit();
void FinalizeUnit();
// How many initializations are not yet finalized.
int UnitInitCount();

// Initializes the unit for the lifetime of the object. Every button layer holds one too, so the
// fade timer exists while any button does; a program's own scope keeps the unit (and its one
// display check) for the program's whole run instead of once per first button.
class TUnitScope {
public:
  TUnitScope() { InitializeUnit(); }
  ~TUnitScope() { FinalizeUnit(); }
  TUnitScope(const TUnitScope&) = delete;
  TUnitScope& operator=(const TUnitScope&) = delete;
};

} // namespace Tavrel
