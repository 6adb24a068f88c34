#pragma once
// TDesignerWindows: the designer's windows over a designer host: the palette along the top,
// the object inspector below it on the left, and the designed form where its file puts it, or
// to the right of the inspector where that place would lie under the tools or off the screen.
// They follow the host: a change or a new selection shows in the inspector, a class chosen on
// the palette waits for the click that places it, and closing any of them asks the host
// whether the designer may close (RequestClose then ends the session).

#include "Designer/DesignerHost.h"
#include "Designer/InspectorWindow.h"
#include "Designer/PaletteWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace TavrelDesigner {

class TDesignerWindows {
public:
  explicit TDesignerWindows(TDesignerHost& Host);
  ~TDesignerWindows();
  TDesignerWindows(const TDesignerWindows&) = delete;
  TDesignerWindows& operator=(const TDesignerWindows&) = delete;

  // Shows the three windows.
  void Show();
  TPaletteWindow& Palette() const { return *FPalette; }
  TInspectorWindow& Inspector() const { return *FInspector; }
  // Palette, inspector and designed form, in that order.
  std::vector<Platform::TForm*> Windows() const;

  // Called when the designer may close after a window was closed.
  std::function<void()> OnClosed;

private:
  void PlaceForm();
  void CloseRequested(bool& CanClose);

  TDesignerHost& FHost;
  std::unique_ptr<TPaletteWindow> FPalette;
  std::unique_ptr<TInspectorWindow> FInspector;
};

} // namespace TavrelDesigner
