/*
 * Builds the file dialog's controls in code and drives them from their events. SetDirectory is the
 * one place that fills the list; typing a path, entering a folder and stepping the filter all end
 * there. FDirectory holds the last folder listed successfully, and names from the list or the name
 * field are resolved against it. Accept checks the result and writes it into the caller's request,
 * which is held by reference and must outlive the form.
 */
#include "Platform/Dialogs/FileDialogForm.h"

#include "Platform/Controls/Application.h"
#include "Platform/Dialogs/DialogLayout.h"
#include "Platform/Dialogs/Dialogs.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace Platform {

using namespace DialogLayout;

TFileDialogForm::TFileDialogForm(TDialogRequest& Request)
    : TForm(nullptr), FRequest(Request), FFilter(ParseFilter(Request.Filter)) {
  const bool Saving = Request.Kind == TDialogRequest::dkSaveFile;
  FormLook(this, !Request.Title.empty() ? Request.Title : Saving ? "Save As" : "Open", 460, 300);
  auto* LookIn = Place<TLabel>(this, {8, 12, 60, 28});
  LookIn->SetCaption("Look in:");
  FPath = Place<TEdit>(this, {64, 8, 452, 29});
  FFiles = Place<TListBox>(this, {8, 36, 300, 220});
  FPreview = Place<TImage>(this, {308, 36, 452, 220});
  FPreview->SetCenter(true);
  FPreview->SetProportional(true);
  auto* NameLabel = Place<TLabel>(this, {8, 232, 70, 248});
  NameLabel->SetCaption("File name:");
  FName = Place<TEdit>(this, {76, 228, 300, 249});
  FFilterButton = Place<TButton>(this, {76, 258, 300, 283});
  // Entry 0 exists even for an empty filter, because ParseFilter then supplies a default entry.
  // The caption matches the initial FFilterIndex of 0.
  FFilterButton->SetCaption(FFilter[0].Name);
  // mrNone keeps a click from closing the form by itself; Accept sets mrOk once the name has
  // passed its checks. Cancel needs no checks and carries its result directly.
  auto* Ok = PlaceButton(this, {372, 228, 452, 253}, Saving ? "Save" : "Open", mrNone);
  Ok->SetDefault(true);
  auto* Cancel = PlaceButton(this, {372, 258, 452, 283}, "Cancel", mrCancel);
  Cancel->SetCancel(true);

  Ok->OnClick = [this](TObject*) { Accept(); };
  FFilterButton->OnClick = [this](TObject*) { StepFilter(); };
  FFiles->OnClick = [this](TObject*) { EntryChosen(false); };
  FFiles->OnDblClick = [this](TObject*) { EntryChosen(true); };
  // Enter in the path field opens the folder typed; elsewhere it answers the default button.
  FPath->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key != VK_RETURN) return;
    SetDirectory(FPath->Text());
    // Marks the key as handled, so the same Enter does not go on to press the default button.
    Key = 0;
  };

  // The starting folder is InitialDir, else the folder of the proposed name, else the current
  // directory. With no InitialDir, "/art/cat.png" opens "/art" and puts "cat.png" in the name
  // field.
  const fs::path Proposed(Request.FileName);
  std::error_code Error;
  std::string Start = Request.InitialDir;
  if (Start.empty() && Proposed.has_parent_path()) Start = Proposed.parent_path().string();
  if (Start.empty()) Start = fs::current_path(Error).string();
  FName->SetText(Proposed.filename().string());
  // Must come last, as it uses the path field, the list and the filter set up above.
  SetDirectory(Start);
}

void TFileDialogForm::SetDirectory(const std::string& Directory) {
  std::error_code Error;
  // weakly_canonical accepts a path that does not exist, so a missing folder is detected by
  // opening the iterator below.
  const fs::path Path = fs::weakly_canonical(fs::absolute(Directory, Error), Error);
  std::vector<std::string> Folders, Files;
  fs::directory_iterator It(Path, fs::directory_options::skip_permission_denied, Error);
  if (Error) {
    Application().MessageBox("Cannot open the folder " + Directory + ".", Caption(),
                             MB_ICONWARNINGOK);
    // Puts back the folder still listed, in place of the text that failed.
    FPath->SetText(FDirectory);
    return;
  }
  for (; It != fs::directory_iterator(); It.increment(Error)) {
    // A failure part-way ends the listing but keeps the entries read so far.
    if (Error) break;
    const std::string Name = It->path().filename().string();
    if (Name.empty() || Name[0] == '.') continue;
    std::error_code E;
    // is_directory returns false on an error, so an entry whose type cannot be read is treated as
    // a file and must match the masks.
    if (It->is_directory(E))
      Folders.push_back(Name);
    else if (MatchesMasks(Name, FFilter[FFilterIndex].Masks))
      Files.push_back(Name);
  }
  // Plain byte order: "Zoo" sorts before "apple".
  std::sort(Folders.begin(), Folders.end());
  std::sort(Files.begin(), Files.end());
  // The form's state changes only from here on, after the folder has been read.
  FDirectory = Path.string();
  FPath->SetText(FDirectory);
  FFolders.clear();
  std::vector<std::string> Items;
  // A root path is its own parent, so it gets no "[..]" entry.
  if (Path.has_parent_path() && Path.parent_path() != Path) {
    Items.push_back("[..]");
    FFolders.push_back("[..]");
  }
  for (const std::string& F : Folders) {
    // The brackets mark a folder in the list. EntryChosen looks up this exact text in FFolders and
    // strips the brackets again.
    Items.push_back("[" + F + "]");
    FFolders.push_back(Items.back());
  }
  Items.insert(Items.end(), Files.begin(), Files.end());
  FFiles->SetItems(std::move(Items));
}

void TFileDialogForm::Refill() {
  SetDirectory(FDirectory);
}

void TFileDialogForm::StepFilter() {
  // Wraps around: with three entries the index goes 0, 1, 2, 0. It must change before Refill,
  // which lists by the current entry's masks.
  FFilterIndex = (FFilterIndex + 1) % static_cast<int>(FFilter.size());
  FFilterButton->SetCaption(FFilter[FFilterIndex].Name);
  Refill();
}

void TFileDialogForm::EntryChosen(bool Open) {
  const int Index = FFiles->ItemIndex();
  if (Index < 0) return;
  const std::string Item = FFiles->Items()[static_cast<std::size_t>(Index)];
  const bool IsFolder = std::find(FFolders.begin(), FFolders.end(), Item) != FFolders.end();
  if (IsFolder) {
    // A single click only selects a folder; a double click enters it.
    if (!Open) return;
    // "[src]" has 5 characters, so the 3 from position 1 give "src"; "[..]" gives "..", which the
    // next line folds into the parent folder.
    const std::string Name = Item.substr(1, Item.size() - 2);
    SetDirectory((fs::path(FDirectory) / Name).lexically_normal().string());
    return;
  }
  // Accept reads the name field, so it has to be filled before the call below.
  FName->SetText(Item);
  ShowPreview((fs::path(FDirectory) / Item).string());
  if (Open) Accept();
}

void TFileDialogForm::ShowPreview(const std::string& Path) {
  try {
    FPreview->Picture()->LoadFromFile(Path);
  } catch (const Exception&) {
    // A file that does not load as a picture empties the preview, so the previous picture does not
    // stay beside the new name.
    FPreview->Picture()->Assign(nullptr);
  }
}

bool TFileDialogForm::Accept() {
  const std::string Typed = FName->Text();
  if (Typed.empty()) return false;
  fs::path Chosen = fs::path(Typed).is_absolute() ? fs::path(Typed) : fs::path(FDirectory) / Typed;
  std::error_code Error;
  // Tested before the default extension is added, so typing the folder name "art" enters it and
  // does not become "art.png". The name field is cleared so the next Accept does not try the
  // folder again.
  if (fs::is_directory(Chosen, Error)) {
    FName->SetText("");
    SetDirectory(Chosen.string());
    return false;
  }
  const std::string Name = WithDefaultExt(Chosen.lexically_normal().string(), FRequest.DefaultExt);
  const TOpenOptions Options = TOpenOptions::FromBits(FRequest.Options);
  // Existence is tested on the completed name: "cat" with DefaultExt "png" looks for "cat.png".
  const bool Exists = fs::exists(Name, Error);
  // ofFileMustExist refuses any missing file, while ofPathMustExist alone accepts a new name as
  // long as its folder exists.
  if (!Exists && (Options.Contains(ofFileMustExist) ||
                  (Options.Contains(ofPathMustExist) &&
                   !fs::is_directory(fs::path(Name).parent_path(), Error)))) {
    Application().MessageBox(Name + "\rFile not found.\rCheck the file name and try again.",
                             Caption(), MB_ICONWARNINGOK);
    return false;
  }
  // The question comes last in the condition, so it is asked only when a save would replace an
  // existing file. Any answer but Yes keeps the dialog open.
  if (Exists && FRequest.Kind == TDialogRequest::dkSaveFile &&
      Options.Contains(ofOverwritePrompt) &&
      Application().MessageBox(Name + " already exists.\rDo you want to replace it?", Caption(),
                               MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  FRequest.FileName = Name;
  SetModalResult(mrOk);
  return true;
}

} // namespace Platform
