#pragma once
// TDesignerWindows: the designer's windows over a designer host: the palette along the top
// (with the command bars at its right: New, Open, Save, Save As, Undo, Redo, Cut, Copy, Paste,
// Delete, and the align and stacking tools), the component tree and the object inspector
// below it on the left, and the designed form where its file puts it (or, through PlaceForm,
// to the right of the inspector). They follow the host: a
// change or a new selection shows in the tree and the inspector, the palette's title names the
// file (with a star for unsaved changes), a class chosen on the palette waits for the click
// that places it, the right button on the form opens its context menu, and closing any of
// them asks the host whether the designer may close (RequestClose then ends the session).

#include "FormDesigner/CommandBar.h"
#include "FormDesigner/DesignerHost.h"
#include "FormDesigner/PaletteWindow.h"
#include "FormDesigner/PropertyListWindow.h"
#include "FormDesigner/TreeWindow.h"
#include "Platform/Controls/PopupMenu.h"
#include "Platform/Dialogs/Dialogs.h"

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

  // Shows the windows.
  void Show();
  TPaletteWindow& Palette() const { return *FPalette; }
  TPropertyListWindow& Inspector() const { return *FInspector; }
  TTreeWindow& Tree() const { return *FTree; }
  TCommandBar& FileBar() const { return *FFileBar; }
  TCommandBar& ToolBar() const { return *FToolBar; }
  Platform::TPopupMenu& ContextMenu() { return FContextMenu; }
  // Palette, tree, inspector and designed form, in that order.
  std::vector<Platform::TForm*> Windows() const;

  // Called when the designer may close after a window was closed.
  std::function<void()> OnClosed;

  // Moves the form beside the tools when its place lies under them or off the screen, as the
  // designer does before it shows its windows on a screen. The form stays unchanged for undo
  // and saving: the place is the designer's choice, not the user's.
  void PlaceForm();

private:
  void CloseRequested(bool& CanClose);
  void AddCommandBars();
  void Refresh();
  void ShowContextMenu(Platform::TPoint ScreenPoint);
  void OpenFile();
  void SaveFileAs();

  TDesignerHost& FHost;
  std::unique_ptr<TPaletteWindow> FPalette;
  std::unique_ptr<TTreeWindow> FTree;
  std::unique_ptr<TPropertyListWindow> FInspector;
  TCommandBar* FFileBar = nullptr; // owned by the palette
  TCommandBar* FToolBar = nullptr;
  Platform::TPopupMenu FContextMenu{nullptr};
  Platform::TOpenDialog FOpenDialog{nullptr};
  Platform::TSaveDialog FSaveDialog{nullptr};
};

} // namespace TavrelDesigner
