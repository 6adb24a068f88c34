#pragma once
// The file dialog a real window shows: the folder's sub-folders and the files that match the
// chosen filter, with a path field, a name field, a filter button that steps through the
// filter's entries and a preview of the selected picture.

#include "Platform/Controls/Form.h"
#include "Platform/Dialogs/FileFilter.h"
#include "Platform/StdCtrls/StdCtrls.h"
#include "Platform/Windows/Backend.h"

namespace Platform {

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

} // namespace Platform
