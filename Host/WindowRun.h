#pragma once
// Running a form in a real window (SDL2, under X11 or Wayland) until it is closed.

#include "Host/WatchedView.h"
#include "Platform/Backends/SdlBackend.h"
#include "Platform/Controls/Form.h"
#include "Tavrel/Unit.h"

#include <memory>

namespace TavrelHost {

// The real display, with the layer controls' unit started on it: its check warns about a poor
// display mode, and its fade timer runs on the display's clock. Dialogs run as real forms.
class TWindowHost {
public:
  // Opens the display; raises the backend's error when there is none.
  TWindowHost();
  TWindowHost(const TWindowHost&) = delete;
  TWindowHost& operator=(const TWindowHost&) = delete;

  // Makes the form the main form, shows it and runs the message loop until the form closes or
  // the program is asked to quit. The form is freed before this returns (also when an error
  // passes), while the display it was shown on still exists.
  void Run(std::unique_ptr<Platform::TForm> Form);
  // The same for a watched form, which the view keeps (and frees).
  void Run(TWatchedView& View);

private:
  Platform::TSdlBackend FDisplay;
  Tavrel::TUnitScope FLayers;
};

} // namespace TavrelHost
