/*
 * Connects the palette and inspector windows with the host in both directions: choices and edits
 * go to the host, and its callbacks refresh the windows. Closing any of the three windows leads to
 * CloseRequested, which asks the host and then reports through OnClosed. The host is held by
 * reference and must outlive this object, whose destructor clears the callbacks that capture it.
 */
#include "Designer/DesignerWindows.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Gap = 8;

} // namespace

TDesignerWindows::TDesignerWindows(TDesignerHost& Host)
    : FHost(Host),
      FPalette(std::make_unique<TPaletteWindow>(
          Host.Palette(), [&Host](const TClassInfo* Class) { Host.Surface().SetPlacing(Class); })),
      FInspector(std::make_unique<TInspectorWindow>(
          Host.Inspector(),
          TInspectorActions{[&Host](const std::string& Path, const std::string& Value) {
                              Host.SetProperty(Path, Value);
                            },
                            [&Host](const std::string& Path) { Host.EditProperty(Path); },
                            [this](const std::string& Path) {
                              // Toggling goes straight to the model and raises no OnChange, so the
                              // window is refreshed here.
                              FHost.Inspector().Toggle(Path);
                              FInspector->Refresh();
                            }})) {
  FPalette->SetBounds(0, 0, FPalette->Width(), FPalette->Height());
  FInspector->SetBounds(0, FPalette->Height() + Gap, FInspector->Width(), FInspector->Height());
  FHost.OnChange = [this] {
    FInspector->Refresh();
    FPalette->ShowPlacing(FHost.Surface().Placing());
  };
  FHost.OnFormReplaced = [this] { FInspector->Refresh(); };
  FHost.OnCloseRequested = [this](bool& CanClose) { CloseRequested(CanClose); };
  for (TForm* Tool : {static_cast<TForm*>(FPalette.get()), static_cast<TForm*>(FInspector.get())})
    Tool->OnCloseQuery = [this](TObject*, bool& CanClose) {
      CloseRequested(CanClose);
      // This overrides the answer even when closing was agreed; OnClosed has already been called
      // by then.
      CanClose = false; // the tool windows go with the designer, not on their own
    };
  FInspector->Refresh();
}

TDesignerWindows::~TDesignerWindows() {
  FHost.OnChange = nullptr;
  FHost.OnFormReplaced = nullptr;
  FHost.OnCloseRequested = nullptr;
}

void TDesignerWindows::CloseRequested(bool& CanClose) {
  CanClose = FHost.CloseQuery();
  if (CanClose && OnClosed) OnClosed();
}

void TDesignerWindows::Show() {
  FPalette->Show();
  FInspector->Show();
  FHost.Form().ShowDesigned();
}

std::vector<TForm*> TDesignerWindows::Windows() const {
  // The form is asked of the host at each call, because undo and redo replace it and an older
  // pointer would dangle.
  return {FPalette.get(), FInspector.get(), &FHost.Form()};
}

} // namespace TavrelDesigner
