/*
 * Connects the tool windows and the designed form to one host in both directions. What the user
 * does in a window becomes a call on the host or its surface, and the host's OnChange and
 * OnFormReplaced come back to Refresh, which reads the state anew. The windows therefore keep no
 * copy of the selection or the file name. The constructor installs the host's callbacks and the
 * destructor removes them, so the host must outlive this object. Closing a window goes through
 * CloseRequested, which puts the question to the host.
 */
#include "FormDesigner/DesignerWindows.h"

#include "FormDesigner/ToolIcons.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Windows/Clipboard.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Gap = 8;
const char* const FormFilter = "Form files (*.dfm)|*.dfm|All files (*.*)|*.*";

// Rectangles that merely touch do not overlap: with A.Right and B.Left both 100, the test B.Left <
// A.Right fails.
bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Counts only controls, since other components have no edges to align or stacking order to change.
// A button selected together with a non-visual component gives 1, which leaves the align tools
// disabled.
int SelectedControls(TDesignerHost& Host) {
  const auto& S = Host.Surface().Selected();
  return static_cast<int>(std::count_if(S.begin(), S.end(), [](const TComponent* C) {
    return dynamic_cast<const TControl*>(C) != nullptr;
  }));
}

} // namespace

TDesignerWindows::TDesignerWindows(TDesignerHost& Host)
    : FHost(Host),
      FPalette(std::make_unique<TPaletteWindow>(
          Host.Palette(), [&Host](const TClassInfo* Class) { Host.Surface().SetPlacing(Class); })),
      FTree(std::make_unique<TTreeWindow>(
          [&Host](const TComponent* C) {
            // An empty selection means that the form itself is selected, so the form's row is
            // marked in that case too.
            return Host.Surface().IsSelected(C) ||
                   (C == &Host.Form() && Host.Surface().Selected().empty());
          },
          [&Host](TComponent* C, bool Extend) {
            if (Extend)
              Host.Surface().ToggleSelected(C);
            else
              Host.Surface().Select(C);
          })),
      FInspector(std::make_unique<TPropertyListWindow>(
          Host.Inspector(),
          TPropertyListActions{[&Host](const std::string& Path, const std::string& Value) {
                                 Host.SetProperty(Path, Value);
                               },
                               [&Host](const std::string& Path) { Host.EditProperty(Path); },
                               [this](const std::string& Path) {
                                 // Opening or closing a row alters what the inspector lists, not
                                 // the form, so the window is refreshed here and not through the
                                 // host's OnChange. FInspector is read when the handler runs, by
                                 // which time it has been set.
                                 FHost.Inspector().Toggle(Path);
                                 FInspector->Refresh();
                               },
                               [&Host](const std::string& Path, const std::string& Value) {
                                 Host.PreviewProperty(Path, Value);
                               }})) {
  // The bars must be in place before the windows are positioned, because they can make the palette
  // taller and the tree's top is computed from that height. The Refresh at the end needs both bars
  // as well.
  AddCommandBars();
  FPalette->SetBounds(0, 0, FPalette->Width(), FPalette->Height());
  FTree->SetBounds(0, FPalette->Height() + Gap, FInspector->Width(), FTree->Height());
  FInspector->SetBounds(0, FTree->BoundsRect().Bottom + Gap, FInspector->Width(),
                        FInspector->Height());
  FOpenDialog.SetFilter(FormFilter);
  FOpenDialog.SetDefaultExt("dfm");
  FOpenDialog.SetTitle("Open a form");
  FSaveDialog.SetFilter(FormFilter);
  FSaveDialog.SetDefaultExt("dfm");
  FSaveDialog.SetTitle("Save the form as");
  FHost.OnChange = [this] { Refresh(); };
  FHost.OnFormReplaced = [this] { Refresh(); };
  FHost.OnContextMenu = [this](TPoint P) { ShowContextMenu(P); };
  FHost.OnCloseRequested = [this](bool& CanClose) { CloseRequested(CanClose); };
  for (TForm* Tool : {static_cast<TForm*>(FPalette.get()), static_cast<TForm*>(FTree.get()),
                      static_cast<TForm*>(FInspector.get())})
    Tool->OnCloseQuery = [this](TObject*, bool& CanClose) {
      // For a tool window the host's answer decides only whether OnClosed runs; the window's own
      // closing is refused either way.
      CloseRequested(CanClose);
      CanClose = false; // the tool windows go with the designer, not on their own
    };
  // The designer's keys work from its tool windows as from the form (the inspector's editor,
  // while typed into, keeps its keys).
  const auto Command = [this](TObject*, Word& Key, TShiftState) {
    // A key the host has handled is set to 0 so that the focused control does not act on it as
    // well.
    if (FHost.KeyCommand(Key, KeyboardShiftState())) Key = 0;
  };
  FPalette->OnKeyDown = Command;
  FInspector->OnKeyDown = Command;
  FInspector->Grid().OnKeyDown = Command;
  const auto SelectionKey = [this](TObject*, Word& Key, TShiftState) {
    if (FHost.KeyCommand(Key, KeyboardShiftState(), true)) Key = 0;
  };
  FTree->OnKeyDown = SelectionKey;
  FTree->List().OnKeyDown = SelectionKey;
  Refresh();
}

TDesignerWindows::~TDesignerWindows() {
  // The menu's commands and the host's callbacks refer to objects used by these windows, so the
  // menu is closed first and the callbacks are emptied. A callback left behind would run on a
  // destroyed object at the host's next change.
  FContextMenu.CloseUp();
  FHost.OnChange = nullptr;
  FHost.OnFormReplaced = nullptr;
  FHost.OnContextMenu = nullptr;
  FHost.OnCloseRequested = nullptr;
}

// The command bars go at the right of the palette, as a classic designer's main window has its
// tool bar beside the palette; the palette's own layout stays as it is.
void TDesignerWindows::AddCommandBars() {
  // Capturing H by reference binds the commands to the host itself, not to this local name, so
  // they stay valid after the method returns.
  TDesignerHost& H = FHost;
  // These tests are handed over as functions and not as results, because the selection changes
  // long after the bars are built.
  auto Any = [&H] { return !H.Surface().Selected().empty(); };
  auto Several = [&H] { return SelectedControls(H) > 1; };
  auto Controls = [&H] { return SelectedControls(H) > 0; };
  std::vector<TCommand> File = {
      {"New", "New form", [&H] { H.New(); }, {}, {}},
      {"Open", "Open a form", [this] { OpenFile(); }, {}, {}},
      {"Save", "Save (Ctrl+S)", [&H] { H.Save(); }, {}, {}},
      {"Save As", "Save as", [this] { SaveFileAs(); }, {}, {}},
      {},
      {"Undo", "Undo (Ctrl+Z)", [&H] { H.Undo(); }, [&H] { return H.CanUndo(); }, {}},
      {"Redo", "Redo (Ctrl+Y)", [&H] { H.Redo(); }, [&H] { return H.CanRedo(); }, {}},
      {},
      {"Cut", "Cut (Ctrl+X)", [&H] { H.Cut(); }, Any, {}},
      {"Copy", "Copy (Ctrl+C)", [&H] { H.Copy(); }, Any, {}},
      {"Paste", "Paste (Ctrl+V)", [&H] { H.Paste(); }, [] { return Clipboard().HasText(); }, {}},
      {"Delete", "Delete (Del)", [&H] { H.Delete(); }, Any, {}},
  };
  std::vector<TCommand> Tools;
  for (TAlignTool Tool : AlignTools()) {
    // Spacing evens out the gaps between controls, and two controls have just one gap, so these
    // two tools ask for at least three. The other align tools ask for two.
    const bool Spacing = Tool == TAlignTool::SpaceAcross || Tool == TAlignTool::SpaceDown;
    Tools.push_back({"", AlignToolHint(Tool), [&H, Tool] { H.Surface().AlignSelection(Tool); },
                     Spacing ? std::function<bool()>([&H] { return SelectedControls(H) > 2; })
                             : std::function<bool()>(Several),
                     AlignToolIcon(Tool)});
  }
  Tools.push_back({});
  Tools.push_back({"", "Bring to front", [&H] { H.Surface().BringSelectionToFront(); }, Controls,
                   StackingIcon(true)});
  Tools.push_back({"", "Send to back", [&H] { H.Surface().SendSelectionToBack(); }, Controls,
                   StackingIcon(false)});
  // Taken before the palette is widened, so the bars begin where its own layout ends.
  const Integer Left = FPalette->ClientWidth();
  FFileBar = new TCommandBar(FPalette.get(), std::move(File));
  FToolBar = new TCommandBar(FPalette.get(), std::move(Tools));
  // Top runs down the rows: with buttons 24 high a bar is 28 high, so the bars start at 2 and 32
  // and Top ends at 62, the least client height that holds both.
  Integer Top = 2;
  for (TCommandBar* Bar : {FFileBar, FToolBar}) {
    Bar->SetAlign(alNone);
    Bar->SetParent(FPalette.get());
    Bar->SetBounds(Left, Top, Bar->RowWidth(), Bar->ButtonHeight() + 4);
    Top += Bar->Height() + 2;
  }
  FPalette->SetClientWidth(Left + std::max(FFileBar->Width(), FToolBar->Width()) + Gap);
  FPalette->SetClientHeight(std::max(FPalette->ClientHeight(), Top));
}

// Must not change the host, since a change would call OnChange and lead back here. The tree gets
// the form's address afresh each time because undo, redo or opening a file can put another form
// object in its place.
void TDesignerWindows::Refresh() {
  FInspector->Refresh();
  FPalette->ShowPlacing(FHost.Surface().Placing());
  FPalette->SetCaption("Component Palette - " + FHost.Title());
  FTree->List().Refresh(&FHost.Form());
  FFileBar->UpdateEnabled();
  FToolBar->UpdateEnabled();
}

void TDesignerWindows::ShowContextMenu(TPoint ScreenPoint) {
  TDesignerHost& H = FHost;
  const bool Any = !H.Surface().Selected().empty();
  const bool Several = SelectedControls(H) > 1;
  std::vector<TMenuItem>& Items = FContextMenu.Items();
  // The menu is rebuilt at each opening, so its enabled states can be plain values worked out now,
  // unlike the tests of the command bars.
  Items.clear();
  auto Add = [&](const char* Caption, std::function<void()> Run, bool Enabled,
                 const char* Keys = "") {
    FContextMenu.Add(Caption, std::move(Run), Keys).Enabled = Enabled;
  };
  Add(
      "Cut", [&H] { H.Cut(); }, Any, "Ctrl+X");
  Add(
      "Copy", [&H] { H.Copy(); }, Any, "Ctrl+C");
  Add(
      "Paste", [&H] { H.Paste(); }, Clipboard().HasText(), "Ctrl+V");
  Add(
      "Duplicate", [&H] { H.Duplicate(); }, Any, "Ctrl+D");
  Add(
      "Delete", [&H] { H.Delete(); }, Any, "Del");
  FContextMenu.AddLine();
  Add(
      "Bring to front", [&H] { H.Surface().BringSelectionToFront(); }, SelectedControls(H) > 0);
  Add(
      "Send to back", [&H] { H.Surface().SendSelectionToBack(); }, SelectedControls(H) > 0);
  FContextMenu.AddLine();
  for (TAlignTool Tool :
       {TAlignTool::Lefts, TAlignTool::Tops, TAlignTool::SameWidth, TAlignTool::SameHeight})
    Add(
        AlignToolHint(Tool).c_str(), [&H, Tool] { H.Surface().AlignSelection(Tool); }, Several);
  FContextMenu.AddLine();
  Add(
      "Select parent", [&H] { H.Surface().SelectParent(); }, Any, "Esc");
  FContextMenu.Popup(ScreenPoint.X, ScreenPoint.Y);
}

void TDesignerWindows::OpenFile() {
  // Open itself asks about unsaved changes, so that question comes after a file is picked, and
  // cancelling the dialog leaves the current form alone.
  if (FOpenDialog.Execute()) FHost.Open(FOpenDialog.FileName());
}

void TDesignerWindows::SaveFileAs() {
  FSaveDialog.SetFileName(FHost.Document().FileName());
  if (FSaveDialog.Execute()) FHost.SaveAs(FSaveDialog.FileName());
}

void TDesignerWindows::CloseRequested(bool& CanClose) {
  CanClose = FHost.CloseQuery();
  // OnClosed runs while the window is still asking whether it may close, so its handler should end
  // the session and leave destroying the windows until later.
  if (CanClose && OnClosed) OnClosed();
}

void TDesignerWindows::PlaceForm() {
  TDesignForm& Form = FHost.Form();
  const TScreenDescription& Screen = ScreenDescription();
  const TRect Bounds = Form.BoundsRect();
  // The right and bottom edges may equal the screen's size. On a screen 1920 wide, a form at 1500
  // that is 500 wide ends at 2000 and is moved.
  const bool OnScreen = Bounds.Left >= 0 && Bounds.Top >= 0 && Bounds.Right <= Screen.Width &&
                        Bounds.Bottom <= Screen.Height;
  const bool UnderTools = Overlaps(Bounds, FPalette->BoundsRect()) ||
                          Overlaps(Bounds, FTree->BoundsRect()) ||
                          Overlaps(Bounds, FInspector->BoundsRect());
  if (OnScreen && !UnderTools) return;
  // Read before the move, which would itself count as a change. Only a form without changes is
  // then taken as unchanged; doing so after real edits would hide them from the question on
  // closing.
  const bool Unchanged = !FHost.Modified();
  Form.SetBounds(FInspector->BoundsRect().Right + Gap, FTree->Top(), Form.Width(), Form.Height());
  if (Unchanged) FHost.Document().TakeAsUnchanged();
}

void TDesignerWindows::Show() {
  FPalette->Show();
  FTree->Show();
  FInspector->Show();
  FHost.Form().ShowDesigned();
}

std::vector<TForm*> TDesignerWindows::Windows() const {
  // DesignerShot picks the windows by index, so this order is fixed. The form's pointer holds only
  // until the host replaces the form.
  return {FPalette.get(), FTree.get(), FInspector.get(), &FHost.Form()};
}

} // namespace TavrelDesigner
