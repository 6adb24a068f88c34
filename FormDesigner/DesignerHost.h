#pragma once
// TDesignerHost: the form designer. It loads the packages the program hands it as a designer
// loads a package (their units start and their Register runs) beside the designer's own standard
// page, opens a
// form file for design, and ties together the design surface, the palette, the object
// inspector, undo and redo, saving and the question on closing. It makes no windows of its
// own: the designer's windows and the command line drive it alike.

#include "FormDesigner/DesignSurface.h"
#include "FormDesigner/FormDocument.h"
#include "FormDesigner/LoadedPackages.h"
#include "FormDesigner/PaletteModel.h"
#include "FormDesigner/PropertyListModel.h"
#include "FormDesigner/StandardPage.h"
#include "FormDesigner/UndoStack.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace TavrelDesigner {

class TDesignerHost {
public:
  // Loads Packages and opens FileName (a new form when there is no such file); errors of reading
  // it are raised. FileBytes, when given, is its content read already (see TFormDocument).
  TDesignerHost(const std::string& FileName, std::vector<Platform::TDesignPackage> Packages,
                std::optional<std::vector<Platform::Byte>> FileBytes = std::nullopt);
  ~TDesignerHost();
  TDesignerHost(const TDesignerHost&) = delete;
  TDesignerHost& operator=(const TDesignerHost&) = delete;

  TFormDocument& Document() { return FDocument; }
  const TFormDocument& Document() const { return FDocument; }
  TDesignForm& Form() { return FDocument.Form(); }
  TDesignSurface& Surface() { return FSurface; }
  TPropertyListModel& Inspector() { return FInspector; }
  const TPaletteModel& Palette() const { return FPalette; }

  // Selects the component of that name (the form's name selects the form).
  void Select(const std::string& Name);
  // Selects the components of these names together (EComponentError for a name the form lacks).
  void SelectMany(const std::vector<std::string>& Names);
  // The names of the selected components, first chosen first (empty for the form).
  std::vector<std::string> SelectedNames() const;
  // Adds a component of the palette's class of that name at a client point of the form, as
  // choosing it on the palette and clicking there does.
  Platform::TComponent& Add(const std::string& ClassName, Platform::TPoint At);
  // The selected component's property through the inspector, as its editor takes the text.
  void SetProperty(const std::string& Path, const std::string& Value);
  // The ellipsis button of the selected component's property.
  void EditProperty(const std::string& Path);
  // The selected component's property shown with a value that is still being typed: the form
  // follows it at once, and it becomes one step to undo, from the value before the typing, when
  // the next change, selection, undo or redo comes (setting the typed value with SetProperty
  // is that change).
  void PreviewProperty(const std::string& Path, const std::string& Value);
  // The selected component's event handled by the form's method of that name (empty: none), as
  // the inspector's events page takes it.
  void SetEvent(const std::string& Event, const std::string& Handler);
  // Runs a change made by other means than the inspector and the surface (a file loaded into a
  // property by a command-line step) as one step to undo.
  void ChangeBy(const std::function<void()>& Action);

  bool CanUndo() const { return FUndo.CanUndo(); }
  bool CanRedo() const { return FUndo.CanRedo(); }
  void Undo();
  void Redo();

  // The selection as the text form of its components, on the system clipboard; Cut then
  // deletes it. Nothing happens while the form itself is selected.
  void Copy();
  void Cut();
  // The clipboard's components onto the selected control that takes children (else beside the
  // selected control, or on the form; components that are no controls go on the form), renamed
  // where their names are taken, and selected. EParserError when the clipboard holds none.
  void Paste();
  // A copy of the selection beside it, one grid step right and down, selected.
  void Duplicate();
  // Deletes the selection (nothing for the form).
  void Delete();
  // The keys of the designer's commands: Ctrl+S, Ctrl+Z, Ctrl+Y (Ctrl+Shift+Z), Ctrl+C, Ctrl+X,
  // Ctrl+V, Ctrl+D and Delete; where the keys are about the selection itself (OnSelection: the
  // designed form and the component tree) also Escape (selects the parent) and the arrows
  // (move by a pixel, by the grid with Ctrl, resize with Shift), which elsewhere move through
  // the window's own rows. False for any other key.
  bool KeyCommand(Platform::Word Key, Platform::TShiftState Shift, bool OnSelection = false);

  // Another form in the designer's place: the file of that name (a new form when there is no
  // such file), or a new form named after the first FormN.dfm free beside the current file.
  // Both ask first, as closing does, when there are unsaved changes; false when the person
  // chose to stay. Undo starts afresh.
  bool Open(const std::string& FileName);
  bool New();
  void SaveAs(const std::string& FileName);

  bool Modified() const { return FDocument.Modified(); }
  // The file's name ("form.dfm"), with a star after it while the form has unsaved changes.
  std::string Title() const;
  void Save();
  // Whether the designer may close: with unsaved changes it asks whether to save them (Yes
  // saves, No drops them, Cancel keeps the designer open).
  bool CloseQuery();

  // After every change, undo or selection: for the windows to show it.
  std::function<void()> OnChange;
  // The form was replaced by undo or redo (it is shown again if the old one was).
  std::function<void()> OnFormReplaced;
  // The right button was released over the designed form, at that screen point.
  std::function<void(Platform::TPoint ScreenPoint)> OnContextMenu;
  // The designed form's window was closed: whoever runs the designer decides (CloseQuery).
  std::function<void(bool& CanClose)> OnCloseRequested;

private:
  void Changing();
  void Changed();
  // A value previewed since the last step becomes a step of its own.
  void FoldPreview();
  // A move or resize of the form's window frame: reports that follow each other within
  // FrameRunGap milliseconds, with nothing else changed between, are one step to undo, as the
  // drag of the frame they come from.
  void FrameChanging();
  void FrameChanged();
  void SelectionChanged();
  void Key(Platform::Word Key, Platform::TShiftState Shift);
  void Restore(const TUndoStack::TSnapshot& Snapshot);
  void SelectNames(const std::vector<std::string>& Names);
  // The form with Records added under the record Parent, as a whole new form: selected.
  void InsertRecords(const std::string& Parent, std::vector<Platform::TFormObject> Records);
  bool Nudge(Platform::Word Key, Platform::TShiftState Shift);
  // Runs a change that may fail; only a change that did something can be undone.
  template <class F> void Change(F&& Action);

  TStandardRegistrations FStandard;
  TLoadedPackages FPackages;
  TFormDocument FDocument;
  TUndoStack FUndo;
  std::optional<TUndoStack::TSnapshot> FBefore;
  std::optional<TUndoStack::TSnapshot> FPreviewBefore; // the form before a value being typed
  static constexpr Platform::DWORD FrameRunGap = 1000;
  std::optional<Platform::DWORD> FFrameStepAt; // when the last step, a frame's, was made
  bool FInFrameRun = false;
  TPropertyListModel FInspector;
  TPaletteModel FPalette;
  TDesignSurface FSurface;
};

} // namespace TavrelDesigner
