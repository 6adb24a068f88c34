#pragma once
// The dialogs a real window shows for the dialog components: small modal forms of the plain
// controls. The file dialog lists the folder's sub-folders and the files that match the chosen
// filter, with a path field, a name field, a filter button that steps through the filter's
// entries and a preview of the selected picture; the colour dialog is a grid of the basic
// colours with a field for any colour as #RRGGBB.

#include "Platform/ComCtrls/ToolBar.h"
#include "Platform/Controls/Form.h"
#include "Platform/StdCtrls/StdCtrls.h"
#include "Platform/Windows/Backend.h"

#include <string>
#include <vector>

namespace Platform {

// Runs the dialog form of the request's kind modally; false when cancelled.
bool RunDialogForm(TDialogRequest& Request);

// One entry of a filter: "Bitmaps (*.bmp)" and its masks {"*.bmp"}.
struct TFilterEntry {
  std::string Name;
  std::vector<std::string> Masks;
};
// The entries of "Name|*.a;*.b|Name|*.c"; an empty filter gives one entry matching everything.
std::vector<TFilterEntry> ParseFilter(const std::string& Filter);
// Whether a file name matches one of the masks ("*.ext", "*.*", "*" or an exact name; case is
// ignored).
bool MatchesMasks(const std::string& FileName, const std::vector<std::string>& Masks);

class TFileDialogForm : public TForm {
public:
  explicit TFileDialogForm(TDialogRequest& Request);

  // Lists Directory; a folder that cannot be read leaves the list as it was and says so.
  void SetDirectory(const std::string& Directory);
  const std::string& Directory() const { return FDirectory; }
  TListBox* Files() const { return FFiles; }
  TEdit* NameEdit() const { return FName; }
  TEdit* PathEdit() const { return FPath; }
  TButton* FilterButton() const { return FFilterButton; }
  int FilterIndex() const { return FFilterIndex; }
  // Takes the name field (a folder is entered, a file is checked against the options); true
  // when the dialog is done, with the request's FileName set and ModalResult mrOk.
  bool Accept();

private:
  void Refill();
  void EntryChosen(bool Open);
  void StepFilter();
  void ShowPreview(const std::string& Path);

  TDialogRequest& FRequest;
  std::vector<TFilterEntry> FFilter;
  int FFilterIndex = 0;
  std::string FDirectory;
  std::vector<std::string> FFolders; // the listed entries that are folders, by their list text
  TEdit* FPath;
  TListBox* FFiles;
  TEdit* FName;
  TButton* FFilterButton;
  TImage* FPreview;
};

// A grid of colour cells; a click selects one.
class TColorGrid : public TCustomControl {
public:
  explicit TColorGrid(TComponent* AOwner);

  static constexpr int Columns = 8;
  static constexpr Integer CellSize = 20;
  // The basic colours, row by row.
  static const std::vector<TColor>& BasicColors();

  // The cell under a client point, -1 for none.
  int CellAt(const TPoint& Pos) const;
  int SelectedIndex() const { return FSelected; }
  void SetSelectedIndex(int Value);

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  int FSelected = -1;
};

class TColorDialogForm : public TForm {
public:
  explicit TColorDialogForm(TDialogRequest& Request);

  TColor Selected() const { return FSelected; }
  void Select(TColor Color);
  TColorGrid* Grid() const { return FGrid; }
  TEdit* HexEdit() const { return FHex; }
  // Takes the #RRGGBB field (which follows the grid); true when it holds a colour, with the
  // request's Color set and ModalResult mrOk.
  bool Accept();

private:
  TDialogRequest& FRequest;
  TColor FSelected;
  TColorGrid* FGrid;
  TPanel* FSample;
  TEdit* FHex;
};

// "#RRGGBB" of a colour, and the colour of such a text (false when it is not one).
std::string ColorToHex(TColor Color);
bool HexToColor(const std::string& Text, TColor& Color);

} // namespace Platform
