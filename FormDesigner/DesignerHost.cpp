/*
 * Joins the design surface, the inspector, the document and the undo stack into one designer. An
 * edit is enclosed by Changing, which takes a snapshot of the form, and Changed, which records
 * that snapshot if the form now differs; the surface calls the pair for its own edits, and Change
 * does so for the host's. Undo, redo, paste and duplicate load a whole new form through Restore,
 * so component pointers do not outlive them and the selection is carried over by name. Previews
 * and moves of the window frame are gathered into single undo steps.
 */
#include "FormDesigner/DesignerHost.h"

#include "FormDesigner/ComponentClipboard.h"
#include "FormDesigner/EventProperty.h"
#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Controls/Application.h"
#include "Platform/Core/Streams.h"
#include "Platform/Windows/Clipboard.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/MessageQueue.h"

#include <algorithm>
#include <filesystem>

namespace TavrelDesigner {

using namespace Platform;

TDesignerHost::TDesignerHost(const std::string& FileName, std::vector<TDesignPackage> Packages,
                             std::optional<std::vector<Byte>> FileBytes)
    : FPackages(std::move(Packages)), FDocument(FileName, std::move(FileBytes)),
      FPalette(FPackages.Packages()),
      FSurface({[this] { Changing(); }, [this] { Changed(); }, [this] { SelectionChanged(); },
                [this](Word K, TShiftState S) { Key(K, S); },
                [this] {
                  bool CanClose = true;
                  if (OnCloseRequested) OnCloseRequested(CanClose);
                },
                [this](TPoint P) {
                  if (OnContextMenu) OnContextMenu(P);
                },
                [this] { FrameChanging(); }, [this] { FrameChanged(); }}) {
  // Attach reports the selection at once, and SelectionChanged uses the inspector and the
  // document, so it waits until the members are built.
  FSurface.Attach(&FDocument.Form());
}

TDesignerHost::~TDesignerHost() {
  FInspector.Inspect(nullptr);
  FSurface.Attach(nullptr);
}

void TDesignerHost::Changing() {
  FoldPreview();
  FBefore = FDocument.Snapshot();
}

// Turns a run of previews into one undo step: previewing A, AB and ABC records only the state
// before A. A preview that ended where it began records nothing.
void TDesignerHost::FoldPreview() {
  if (FPreviewBefore && *FPreviewBefore != FDocument.Snapshot()) {
    FUndo.Changing(std::move(*FPreviewBefore));
    FFrameStepAt.reset();
  }
  FPreviewBefore.reset();
}

// Without a snapshot from Changing, or with an equal one, no step is recorded, but the handles and
// the inspector are still brought up to date.
void TDesignerHost::Changed() {
  if (FBefore && *FBefore != FDocument.Snapshot()) {
    FUndo.Changing(std::move(*FBefore));
    FFrameStepAt.reset();
  }
  FBefore.reset();
  FSurface.SelectionBoundsChanged();
  SelectionChanged();
}

// A report continues the last frame step only if no preview is pending, no other step came since
// and the gap is short enough; otherwise it starts a step of its own.
void TDesignerHost::FrameChanging() {
  FInFrameRun = !FPreviewBefore && FFrameStepAt && GetTickCount() - *FFrameStepAt <= FrameRunGap;
  // Within a run the step before the run's first report is the one to go back to.
  if (!FInFrameRun) Changing();
}

// Recorded is worked out first because Changed clears FBefore. The time is set last because
// Changed resets it, and it is renewed with each report of a run, so a long drag stays one step.
void TDesignerHost::FrameChanged() {
  const bool Recorded = FInFrameRun || (FBefore && *FBefore != FDocument.Snapshot());
  if (FInFrameRun)
    SelectionChanged();
  else
    Changed();
  if (Recorded) FFrameStepAt = GetTickCount();
  FInFrameRun = false;
}

// Action must not call surface commands that send Changing themselves: the inner pair would
// replace FBefore and then clear it, and this Changed would have nothing left to compare.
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
  FoldPreview();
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

// The event is checked before Change, so a wrong name throws without touching the form or the undo
// stack.
void TDesignerHost::SetEvent(const std::string& Event, const std::string& Handler) {
  TComponent& Target = FSurface.Selection() ? *FSurface.Selection() : Form();
  const TPropInfo* Prop = Target.ClassInfo()->FindProperty(Event);
  if (Prop == nullptr || Prop->Kind != tkMethod)
    throw EPropertyError(Target.Name() + " has no event " + Event);
  Change([&] { TEventProperty(Form(), Target, *Prop).SetValue(Handler); });
}

// Only the first preview of a run takes the snapshot; the step is recorded later, by FoldPreview.
void TDesignerHost::PreviewProperty(const std::string& Path, const std::string& Value) {
  if (!FPreviewBefore) FPreviewBefore = FDocument.Snapshot();
  FInspector.SetValue(Path, Value);
  FSurface.SelectionBoundsChanged(); // a label sizes itself to its caption
}

void TDesignerHost::ChangeBy(const std::function<void()>& Action) {
  Change(Action);
}

void TDesignerHost::EditProperty(const std::string& Path) {
  Change([&] { FInspector.Edit(Path); });
}

// Records no undo step itself; that is up to the caller. The selection is kept as names because
// the components go with the old form, and the inspector and the surface must let go of that form
// before Replace.
void TDesignerHost::Restore(const TUndoStack::TSnapshot& Snapshot) {
  FFrameStepAt.reset(); // a frame's move after this is a step of its own
  // Read first: a snapshot that does not load leaves the form as it was.
  std::unique_ptr<TDesignForm> Next = FDocument.Read(Snapshot);
  const std::vector<std::string> Selected = SelectedNames();
  const bool Shown = FDocument.Form().Showing();
  // The keyboard stays with the person working on the form.
  const bool Focused =
      FDocument.Form().HandleAllocated() && GetFocus() == FDocument.Form().Handle();
  FInspector.Inspect(nullptr);
  FSurface.Attach(nullptr);
  TDesignForm& Form = FDocument.Replace(std::move(Next));
  FSurface.Attach(&Form);
  if (Shown) Form.ShowDesigned();
  if (Focused && Form.HandleAllocated()) SetFocus(Form.Handle());
  if (OnFormReplaced) OnFormReplaced();
  SelectNames(Selected);
}

std::vector<std::string> TDesignerHost::SelectedNames() const {
  std::vector<std::string> Names;
  for (const TComponent* C : FSurface.Selected())
    Names.push_back(C->Name());
  return Names;
}

// Names the form does not have are skipped, as when an undo took away a selected component.
void TDesignerHost::SelectNames(const std::vector<std::string>& Names) {
  std::vector<TComponent*> Found;
  for (const std::string& Name : Names)
    if (TComponent* C = FDocument.Form().FindComponent(Name)) Found.push_back(C);
  FSurface.SelectMany(Found);
}

// Checks the whole list first, so an unknown name leaves the selection as it was.
void TDesignerHost::SelectMany(const std::vector<std::string>& Names) {
  for (const std::string& Name : Names)
    if (FDocument.Form().FindComponent(Name) == nullptr)
      throw EComponentError(Format("The form has no component named %s", Name.c_str()));
  SelectNames(Names);
}

void TDesignerHost::Copy() {
  if (FSurface.Selected().empty()) return;
  const std::vector<Byte> Binary = FDocument.Snapshot();
  Clipboard().SetAsText(
      ComponentsText(ReadFormTree(Binary.data(), Binary.size()), SelectedNames()));
  if (OnChange) OnChange(); // what can be pasted now shows
}

void TDesignerHost::Cut() {
  if (FSurface.Selected().empty()) return;
  Copy();
  FSurface.DeleteSelection();
}

void TDesignerHost::Delete() {
  if (!FSurface.Selected().empty()) FSurface.DeleteSelection();
}

namespace {

bool IsControlClass(const std::string& ClassName) {
  return FindClass(ClassName).InheritsFrom(TControl::StaticClassInfo());
}

bool TakesChildren(const TComponent* Component) {
  const auto* Control = dynamic_cast<const TWinControl*>(Component);
  return Control != nullptr && Control->ControlStyle().Contains(csAcceptsControls);
}

} // namespace

void TDesignerHost::Paste() {
  std::vector<TFormObject> Records = ParseComponentsText(Clipboard().AsText());
  TComponent* Target = FSurface.Selection();
  // With a label on a panel selected, the paste goes on the panel; with the form or a component
  // that is no control selected, it goes on the form.
  if (!TakesChildren(Target)) {
    const auto* Control = dynamic_cast<const TControl*>(Target);
    Target = Control != nullptr ? Control->Parent() : nullptr;
  }
  InsertRecords(Target != nullptr ? Target->Name() : Form().Name(), std::move(Records));
}

void TDesignerHost::Duplicate() {
  const auto* First = dynamic_cast<const TControl*>(FSurface.Selection());
  if (FSurface.Selected().empty()) return;
  const std::vector<Byte> Binary = FDocument.Snapshot();
  std::vector<TFormObject> Records = ParseComponentsText(
      ComponentsText(ReadFormTree(Binary.data(), Binary.size()), SelectedNames()));
  for (TFormObject& Record : Records)
    if (IsControlClass(Record.ClassName))
      OffsetRecord(Record, {TDesignSurface::GridSize, TDesignSurface::GridSize});
  // Unlike Paste, the copies go beside the first selected control, even if that control takes
  // children itself.
  const TComponent* Parent = First != nullptr ? First->Parent() : nullptr;
  InsertRecords(Parent != nullptr ? Parent->Name() : Form().Name(), std::move(Records));
}

// Works on the form's record tree, not on the live form, so an error while inserting leaves the
// form untouched. Controls go under Parent, other components under the root. The added ones are
// selected after Change, because Restore inside it brings the former selection back.
void TDesignerHost::InsertRecords(const std::string& Parent, std::vector<TFormObject> Records) {
  const std::vector<Byte> Binary = FDocument.Snapshot();
  TFormObject Tree = ReadFormTree(Binary.data(), Binary.size());
  std::vector<TPlacedRecord> Placed;
  for (TFormObject& Record : Records) {
    const bool Control = IsControlClass(Record.ClassName);
    Placed.push_back({Control ? Parent : Tree.Name, std::move(Record)});
  }
  const std::vector<std::string> Added = InsertComponents(Tree, std::move(Placed));
  TMemoryStream Out;
  WriteFormTree(Tree, Out);
  Change([&] { Restore(Out.Bytes()); });
  SelectNames(Added);
}

void TDesignerHost::Undo() {
  // Records a pending preview first, so that the undo takes back just that preview.
  FoldPreview();
  if (auto Back = FUndo.Undo(FDocument.Snapshot())) Restore(*Back);
}

void TDesignerHost::Redo() {
  FoldPreview();
  if (auto Forward = FUndo.Redo(FDocument.Snapshot())) Restore(*Forward);
}

bool TDesignerHost::Open(const std::string& FileName) {
  if (!CloseQuery()) return false;
  TFormDocument Next(FileName); // a file that does not load leaves the designer as it was
  const bool Shown = FDocument.Form().Showing();
  FInspector.Inspect(nullptr);
  FSurface.Attach(nullptr);
  FDocument = std::move(Next);
  FUndo = TUndoStack();
  // This has to come before Attach: the selection it reports runs FoldPreview, which would record
  // the old document's snapshot as a step of the new one.
  FPreviewBefore.reset();
  FFrameStepAt.reset();
  FSurface.Attach(&FDocument.Form());
  if (Shown) FDocument.Form().ShowDesigned();
  if (OnFormReplaced) OnFormReplaced();
  SelectionChanged();
  return true;
}

bool TDesignerHost::New() {
  const std::filesystem::path Folder = std::filesystem::path(FDocument.FileName()).parent_path();
  // Takes the lowest free number. The open document's name is compared too, since it may not be on
  // disk yet: with Form1.dfm saved and Form2.dfm open but unsaved, the new one is Form3.dfm.
  for (int N = 1;; ++N) {
    const std::filesystem::path Name = Folder / ("Form" + std::to_string(N) + ".dfm");
    std::error_code Ignored;
    if (!std::filesystem::exists(Name, Ignored) && Name.string() != FDocument.FileName())
      return Open(Name.string());
  }
}

void TDesignerHost::SaveAs(const std::string& FileName) {
  FDocument.SaveAs(FileName);
  if (OnChange) OnChange();
}

void TDesignerHost::Save() {
  FDocument.Save();
  if (OnChange) OnChange();
}

// True means that the document may be left. An error in Save passes on to the caller, so the
// changes are not dropped.
bool TDesignerHost::CloseQuery() {
  if (!Modified()) return true;
  switch (Application().MessageBox("Save changes to " + FDocument.FileName() + "?", "Designer",
                                   MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    Save();
    return true;
  case IDNO:
    return true;
  default:
    return false;
  }
}

std::string TDesignerHost::Title() const {
  std::string Title = std::filesystem::path(FDocument.FileName()).filename().string();
  if (Modified()) Title += '*';
  return Title;
}

void TDesignerHost::Key(Word Key, TShiftState Shift) {
  KeyCommand(Key, Shift, true);
}

bool TDesignerHost::Nudge(Word Key, TShiftState Shift) {
  const Integer Step = Shift.Contains(ssCtrl) ? TDesignSurface::GridSize : 1;
  TPoint By;
  switch (Key) {
  case VK_LEFT:
    By = {-Step, 0};
    break;
  case VK_RIGHT:
    By = {Step, 0};
    break;
  case VK_UP:
    By = {0, -Step};
    break;
  case VK_DOWN:
    By = {0, Step};
    break;
  default:
    return false;
  }
  const bool AnyControl =
      std::any_of(FSurface.Selected().begin(), FSurface.Selected().end(),
                  [](const TComponent* C) { return dynamic_cast<const TControl*>(C) != nullptr; });
  // The key still counts as used; going on would make the surface throw, as there is no control to
  // move.
  if (!AnyControl) return true;
  if (Shift.Contains(ssShift))
    FSurface.ResizeSelection(By.X, By.Y);
  else
    FSurface.MoveSelection(By.X, By.Y);
  return true;
}

bool TDesignerHost::KeyCommand(Word Key, TShiftState Shift, bool OnSelection) {
  // Ctrl with Alt is left out because AltGr arrives as that pair on many keyboards. Other Ctrl
  // keys fall through, so that Ctrl with an arrow reaches Nudge.
  if (Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    switch (Key) {
    case 'S':
      Save();
      return true;
    case 'Z':
      Shift.Contains(ssShift) ? Redo() : Undo();
      return true;
    case 'Y':
      Redo();
      return true;
    case 'C':
      Copy();
      return true;
    case 'X':
      Cut();
      return true;
    case 'V':
      Paste();
      return true;
    case 'D':
      Duplicate();
      return true;
    default:
      break;
    }
  }
  if (Key == VK_DELETE) {
    Delete();
    return true;
  }
  // Without OnSelection, Escape and the arrows are left to the caller; the commands above work
  // either way.
  if (!OnSelection) return false;
  if (Key == VK_ESCAPE) {
    FSurface.SelectParent();
    return true;
  }
  return Nudge(Key, Shift);
}

} // namespace TavrelDesigner
