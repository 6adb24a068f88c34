/*
 * Turns each edit of the designed form into an undo step by comparing the form's stream before and
 * after it. The surface's callbacks and Change both use the pair Changing and Changed, which
 * stores the old snapshot and keeps it only if the form now streams differently. Undo and Redo
 * swap the whole form for one read from a snapshot, so the inspector and the surface let go of the
 * old form before it is freed and take up the new one afterwards.
 */
#include "Designer/DesignerHost.h"

#include "Platform/Controls/Application.h"
#include "Platform/Windows/Input.h"

namespace TavrelDesigner {

using namespace Platform;

std::vector<TLoadedPackage> DesignerPackages() {
  return {{Tavrel4::PackageName, Tavrel4::PackageDescription, Tavrel4::PackageInstance()}};
}

// FSurface is the last member, so everything its callbacks reach is already built when Attach is
// called.
TDesignerHost::TDesignerHost(const std::string& FileName)
    : FDocument(FileName), FPalette(DesignerPackages()),
      FSurface({[this] { Changing(); }, [this] { Changed(); }, [this] { SelectionChanged(); },
                [this](Word K, TShiftState S) { Key(K, S); },
                [this] {
                  bool CanClose = true;
                  if (OnCloseRequested) OnCloseRequested(CanClose);
                }}) {
  FSurface.Attach(&FDocument.Form());
}

TDesignerHost::~TDesignerHost() {
  FInspector.Inspect(nullptr);
  FSurface.Attach(nullptr);
}

void TDesignerHost::Changing() {
  FBefore = FDocument.Snapshot();
}

void TDesignerHost::Changed() {
  // Setting a property to the value it already has streams the same and records no step; nor does
  // a call without a stored snapshot.
  if (FBefore && *FBefore != FDocument.Snapshot()) FUndo.Changing(std::move(*FBefore));
  FBefore.reset();
  SelectionChanged();
}

template <class F> void TDesignerHost::Change(F&& Action) {
  Changing();
  try {
    Action();
  } catch (...) {
    Changed(); // what did change before the error stays undoable
    throw;
  }
  Changed();
}

void TDesignerHost::SelectionChanged() {
  TComponent* Selected = FSurface.Selection();
  FInspector.Inspect(Selected != nullptr ? Selected : &FDocument.Form());
  if (OnChange) OnChange();
}

void TDesignerHost::Select(const std::string& Name) {
  FSurface.SelectByName(Name);
}

TComponent& TDesignerHost::Add(const std::string& ClassName, TPoint At) {
  const TClassInfo* Class = FPalette.FindClass(ClassName);
  if (Class == nullptr)
    throw EComponentError(Format("The palette has no class %s", ClassName.c_str()));
  return FSurface.Add(*Class, At);
}

void TDesignerHost::SetProperty(const std::string& Path, const std::string& Value) {
  Change([&] { FInspector.SetValue(Path, Value); });
}

void TDesignerHost::EditProperty(const std::string& Path) {
  Change([&] { FInspector.Edit(Path); });
}

void TDesignerHost::Restore(const TUndoStack::TSnapshot& Snapshot) {
  // The selection is kept by name, since the selected component is freed with the old form; an
  // empty name restores no selection.
  const std::string Selected = FSurface.Selection() ? FSurface.Selection()->Name() : "";
  const bool Shown = FDocument.Form().Showing();
  FInspector.Inspect(nullptr);
  FSurface.Attach(nullptr);
  TDesignForm& Form = FDocument.Restore(Snapshot);
  FSurface.Attach(&Form);
  if (Shown) Form.ShowDesigned();
  if (OnFormReplaced) OnFormReplaced();
  FSurface.Select(Selected.empty() ? nullptr : Form.FindComponent(Selected));
}

void TDesignerHost::Undo() {
  if (auto Back = FUndo.Undo(FDocument.Snapshot())) Restore(*Back);
}

void TDesignerHost::Redo() {
  if (auto Forward = FUndo.Redo(FDocument.Snapshot())) Restore(*Forward);
}

void TDesignerHost::Save() {
  FDocument.Save();
  if (OnChange) OnChange();
}

bool TDesignerHost::CloseQuery() {
  if (!Modified()) return true;
  switch (Application().MessageBox("Save changes to " + FDocument.FileName() + "?", "Designer",
                                   MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    // If saving throws, the exception leaves before true is returned, so a failed save does not
    // let the designer close.
    Save();
    return true;
  case IDNO:
    return true;
  default:
    return false;
  }
}

void TDesignerHost::Key(Word Key, TShiftState Shift) {
  // Letter key codes equal the capital letters, so these tests hold with or without the Shift key.
  if (!Shift.Contains(ssCtrl)) return;
  if (Key == 'S') Save();
  if (Key == 'Z') Undo();
  if (Key == 'Y') Redo();
}

} // namespace TavrelDesigner
