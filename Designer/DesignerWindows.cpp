/*
 * Builds the palette and the inspector over a host and wires them both ways: actions in the tools
 * become calls on the host, and the host's callbacks refresh the tools. The callbacks hold
 * references to the host and to this object, so the host must outlive it, and the destructor takes
 * back the ones set on the host. A close request from a tool window or from the host ends in
 * CloseRequested.
 */
#include "Designer/DesignerWindows.h"

#include "Platform/Gdi/DeviceCaps.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Gap = 8;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at 100 and one starting at 100 are apart.
bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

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
                              // FInspector is still being constructed when this callback is made;
                              // it is read through this object only when the callback runs.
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
      CanClose = false; // the tool windows go with the designer, not on their own
    };
  // The designer's keys work from its tool windows as from the form (the inspector's editor,
  // while typed into, keeps its keys).
  const auto Command = [this](TObject*, Word& Key, TShiftState) {
    if (FHost.KeyCommand(Key, KeyboardShiftState())) Key = 0;
  };
  FPalette->OnKeyDown = Command;
  FInspector->OnKeyDown = Command;
  FInspector->Grid().OnKeyDown = Command;
  FInspector->Refresh();
}

TDesignerWindows::~TDesignerWindows() {
  FHost.OnChange = nullptr;
  FHost.OnFormReplaced = nullptr;
  FHost.OnCloseRequested = nullptr;
}

void TDesignerWindows::CloseRequested(bool& CanClose) {
  CanClose = FHost.CloseQuery();
  // For a tool window this runs inside its own close query, so the handler must leave this object
  // and its windows alive until that call returns.
  if (CanClose && OnClosed) OnClosed();
}

void TDesignerWindows::PlaceForm() {
  TDesignForm& Form = FHost.Form();
  const TScreenDescription& Screen = ScreenDescription();
  const TRect Bounds = Form.BoundsRect();
  const bool OnScreen = Bounds.Left >= 0 && Bounds.Top >= 0 && Bounds.Right <= Screen.Width &&
                        Bounds.Bottom <= Screen.Height;
  if (OnScreen && !Overlaps(Bounds, FPalette->BoundsRect()) &&
      !Overlaps(Bounds, FInspector->BoundsRect()))
    return;
  // Moving the form out of the way is not the user's edit. The state is read before SetBounds, and
  // only a document that was unmodified then is taken as unchanged again; earlier edits still
  // count as changes.
  const bool Unchanged = !FHost.Modified();
  Form.SetBounds(FInspector->BoundsRect().Right + Gap, FInspector->Top(), Form.Width(),
                 Form.Height());
  if (Unchanged) FHost.Document().TakeAsUnchanged();
}

void TDesignerWindows::Show() {
  PlaceForm();
  FPalette->Show();
  FInspector->Show();
  FHost.Form().ShowDesigned();
}

std::vector<TForm*> TDesignerWindows::Windows() const {
  return {FPalette.get(), FInspector.get(), &FHost.Form()};
}

} // namespace TavrelDesigner
