#include "Platform/Dialogs/DialogForms.h"

#include "Platform/Controls/Application.h"
#include "Platform/Dialogs/Dialogs.h"
#include "Platform/Gdi/Gdi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace Platform {

namespace {

template <typename T> T* Place(TWinControl* Parent, TRect R) {
  auto* C = new T(Parent);
  C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  C->SetParent(Parent);
  return C;
}

TButton* PlaceButton(TForm* Form, TRect R, const std::string& Caption, TModalResult Result) {
  auto* B = Place<TButton>(Form, R);
  B->SetCaption(Caption);
  B->SetModalResult(Result);
  return B;
}

void FormLook(TForm* Form, const std::string& Title, Integer Width, Integer Height) {
  Form->SetBorderStyle(bsDialog);
  Form->SetCaption(Title);
  Form->SetClientWidth(Width);
  Form->SetClientHeight(Height);
  Form->SetPosition(poScreenCenter);
}

std::string Lower(std::string S) {
  for (char& C : S)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

constexpr UINT MB_ICONWARNINGOK = MB_OK | MB_ICONWARNING;

} // namespace

std::vector<TFilterEntry> ParseFilter(const std::string& Filter) {
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  while (Start <= Filter.size() && !Filter.empty()) {
    const std::size_t Bar = Filter.find('|', Start);
    Parts.push_back(
        Filter.substr(Start, Bar == std::string::npos ? std::string::npos : Bar - Start));
    if (Bar == std::string::npos) break;
    Start = Bar + 1;
  }
  std::vector<TFilterEntry> Entries;
  for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
    TFilterEntry E{Parts[I], {}};
    std::size_t From = 0;
    const std::string& Masks = Parts[I + 1];
    for (;;) {
      const std::size_t Semi = Masks.find(';', From);
      std::string Mask =
          Masks.substr(From, Semi == std::string::npos ? std::string::npos : Semi - From);
      if (!Mask.empty()) E.Masks.push_back(Mask);
      if (Semi == std::string::npos) break;
      From = Semi + 1;
    }
    Entries.push_back(std::move(E));
  }
  if (Entries.empty()) Entries.push_back({"All files (*.*)", {"*.*"}});
  return Entries;
}

bool MatchesMasks(const std::string& FileName, const std::vector<std::string>& Masks) {
  const std::string Name = Lower(FileName);
  for (const std::string& Raw : Masks) {
    const std::string Mask = Lower(Raw);
    if (Mask == "*" || Mask == "*.*") return true;
    if (Mask.size() > 1 && Mask[0] == '*') {
      const std::string Tail = Mask.substr(1);
      if (Name.size() >= Tail.size() &&
          Name.compare(Name.size() - Tail.size(), Tail.size(), Tail) == 0)
        return true;
    } else if (Name == Mask) {
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The file dialog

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
  FFilterButton->SetCaption(FFilter[0].Name);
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
    Key = 0;
  };

  const fs::path Proposed(Request.FileName);
  std::error_code Error;
  std::string Start = Request.InitialDir;
  if (Start.empty() && Proposed.has_parent_path()) Start = Proposed.parent_path().string();
  if (Start.empty()) Start = fs::current_path(Error).string();
  FName->SetText(Proposed.filename().string());
  SetDirectory(Start);
}

void TFileDialogForm::SetDirectory(const std::string& Directory) {
  std::error_code Error;
  const fs::path Path = fs::weakly_canonical(fs::absolute(Directory, Error), Error);
  std::vector<std::string> Folders, Files;
  fs::directory_iterator It(Path, fs::directory_options::skip_permission_denied, Error);
  if (Error) {
    Application().MessageBox("Cannot open the folder " + Directory + ".", Caption(),
                             MB_ICONWARNINGOK);
    FPath->SetText(FDirectory);
    return;
  }
  for (; It != fs::directory_iterator(); It.increment(Error)) {
    if (Error) break;
    const std::string Name = It->path().filename().string();
    if (Name.empty() || Name[0] == '.') continue;
    std::error_code E;
    if (It->is_directory(E))
      Folders.push_back(Name);
    else if (MatchesMasks(Name, FFilter[FFilterIndex].Masks))
      Files.push_back(Name);
  }
  std::sort(Folders.begin(), Folders.end());
  std::sort(Files.begin(), Files.end());
  FDirectory = Path.string();
  FPath->SetText(FDirectory);
  FFolders.clear();
  std::vector<std::string> Items;
  if (Path.has_parent_path() && Path.parent_path() != Path) {
    Items.push_back("[..]");
    FFolders.push_back("[..]");
  }
  for (const std::string& F : Folders) {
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
    if (!Open) return;
    const std::string Name = Item.substr(1, Item.size() - 2);
    SetDirectory((fs::path(FDirectory) / Name).lexically_normal().string());
    return;
  }
  FName->SetText(Item);
  ShowPreview((fs::path(FDirectory) / Item).string());
  if (Open) Accept();
}

void TFileDialogForm::ShowPreview(const std::string& Path) {
  try {
    FPreview->Picture()->LoadFromFile(Path);
  } catch (const Exception&) {
    FPreview->Picture()->Assign(nullptr);
  }
}

bool TFileDialogForm::Accept() {
  const std::string Typed = FName->Text();
  if (Typed.empty()) return false;
  fs::path Chosen = fs::path(Typed).is_absolute() ? fs::path(Typed) : fs::path(FDirectory) / Typed;
  std::error_code Error;
  if (fs::is_directory(Chosen, Error)) {
    FName->SetText("");
    SetDirectory(Chosen.string());
    return false;
  }
  const std::string Name = WithDefaultExt(Chosen.lexically_normal().string(), FRequest.DefaultExt);
  const TOpenOptions Options = TOpenOptions::FromBits(FRequest.Options);
  const bool Exists = fs::exists(Name, Error);
  if (!Exists && (Options.Contains(ofFileMustExist) ||
                  (Options.Contains(ofPathMustExist) &&
                   !fs::is_directory(fs::path(Name).parent_path(), Error)))) {
    Application().MessageBox(Name + "\rFile not found.\rCheck the file name and try again.",
                             Caption(), MB_ICONWARNINGOK);
    return false;
  }
  if (Exists && FRequest.Kind == TDialogRequest::dkSaveFile &&
      Options.Contains(ofOverwritePrompt) &&
      Application().MessageBox(Name + " already exists.\rDo you want to replace it?", Caption(),
                               MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  FRequest.FileName = Name;
  SetModalResult(mrOk);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The colour dialog

std::string ColorToHex(TColor Color) {
  const TColor C = ColorToRGB(Color);
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02X%02X%02X", GetRValue(C), GetGValue(C), GetBValue(C));
  return Text;
}

bool HexToColor(const std::string& Text, TColor& Color) {
  std::string Digits = Text;
  if (!Digits.empty() && Digits[0] == '#') Digits.erase(0, 1);
  if (Digits.size() != 6 || !std::all_of(Digits.begin(), Digits.end(), [](char C) {
        return std::isxdigit(static_cast<unsigned char>(C)) != 0;
      }))
    return false;
  const unsigned long V = std::stoul(Digits, nullptr, 16);
  Color = RGB(static_cast<Byte>(V >> 16), static_cast<Byte>(V >> 8), static_cast<Byte>(V));
  return true;
}

const std::vector<TColor>& TColorGrid::BasicColors() {
  static const std::vector<TColor> Colors = [] {
    const unsigned long Table[] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF};
    std::vector<TColor> V;
    for (unsigned long RGBHex : Table)
      V.push_back(RGB(static_cast<Byte>(RGBHex >> 16), static_cast<Byte>(RGBHex >> 8),
                      static_cast<Byte>(RGBHex)));
    return V;
  }();
  return Colors;
}

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
  const Integer Rows = static_cast<Integer>(BasicColors().size()) / Columns;
  SetBounds(0, 0, Columns * CellSize, Rows * CellSize);
}

int TColorGrid::CellAt(const TPoint& Pos) const {
  if (Pos.X < 0 || Pos.Y < 0) return -1;
  const int Index = Pos.Y / CellSize * Columns + Pos.X / CellSize;
  return Pos.X < Columns * CellSize && Index < static_cast<int>(BasicColors().size()) ? Index : -1;
}

void TColorGrid::SetSelectedIndex(int Value) {
  if (Value < -1 || Value >= static_cast<int>(BasicColors().size())) Value = -1;
  if (FSelected == Value) return;
  FSelected = Value;
  Invalidate();
  if (OnChange) OnChange(this);
}

void TColorGrid::Paint() {
  TCanvas* C = Canvas();
  FillSolid(C, ClientRect(), clBtnFace);
  const auto& Colors = BasicColors();
  for (int I = 0; I < static_cast<int>(Colors.size()); ++I) {
    TRect Cell = Bounds(I % Columns * CellSize, I / Columns * CellSize, CellSize, CellSize);
    if (I == FSelected)
      Frame3D(C, Cell, clWindowText, clWindowText, 1);
    else
      InflateRect(Cell, -1, -1);
    DrawFrameEdge(C, Cell, feSunkenSoft);
    InflateRect(Cell, -1, -1);
    FillSolid(C, Cell, Colors[static_cast<std::size_t>(I)]);
  }
}

void TColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (int Cell = CellAt({X, Y}); Cell >= 0) SetSelectedIndex(Cell);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

TColorDialogForm::TColorDialogForm(TDialogRequest& Request)
    : TForm(nullptr), FRequest(Request), FSelected(ColorToRGB(Request.Color)) {
  FormLook(this, !Request.Title.empty() ? Request.Title : "Color", 176, 232);
  FGrid = Place<TColorGrid>(this, {8, 8, 168, 128});
  FSample = Place<TPanel>(this, {8, 136, 80, 160});
  FSample->SetBevelOuter(bvLowered);
  FHex = Place<TEdit>(this, {88, 138, 168, 159});
  auto* Ok = PlaceButton(this, {8, 196, 84, 221}, "OK", mrNone);
  Ok->SetDefault(true);
  auto* Cancel = PlaceButton(this, {92, 196, 168, 221}, "Cancel", mrCancel);
  Cancel->SetCancel(true);
  Ok->OnClick = [this](TObject*) { Accept(); };
  FGrid->OnChange = [this](TObject*) {
    if (FGrid->SelectedIndex() >= 0)
      Select(TColorGrid::BasicColors()[static_cast<std::size_t>(FGrid->SelectedIndex())]);
  };
  FHex->OnChange = [this](TObject*) {
    TColor C;
    if (HexToColor(FHex->Text(), C)) {
      FSelected = C;
      FSample->SetColor(C);
    }
  };
  Select(FSelected);
}

void TColorDialogForm::Select(TColor Color) {
  FSelected = ColorToRGB(Color);
  const auto& Colors = TColorGrid::BasicColors();
  const auto It = std::find(Colors.begin(), Colors.end(), FSelected);
  FGrid->SetSelectedIndex(It == Colors.end() ? -1 : static_cast<int>(It - Colors.begin()));
  FSample->SetColor(FSelected);
  if (const std::string Hex = ColorToHex(FSelected); FHex->Text() != Hex) FHex->SetText(Hex);
}

bool TColorDialogForm::Accept() {
  TColor C;
  if (!HexToColor(FHex->Text(), C)) {
    Application().MessageBox("Type a colour as #RRGGBB.", Caption(), MB_ICONWARNINGOK);
    return false;
  }
  FRequest.Color = C;
  SetModalResult(mrOk);
  return true;
}

bool RunDialogForm(TDialogRequest& Request) {
  if (Request.Kind == TDialogRequest::dkColor) {
    TColorDialogForm Form(Request);
    return Form.ShowModal() == mrOk;
  }
  TFileDialogForm Form(Request);
  return Form.ShowModal() == mrOk;
}

} // namespace Platform
