#pragma once
// The codesnip forms of the shared corpus (two chains of dialogs, each inheriting from the one
// before) with the units that name each form's parent class, as a project's folder holds them:
// a form designed there opens onto its ancestors.

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

struct TCodesnipUnit {
  const char* Form; // the form file's and the unit's name
  const char* Class;
  const char* Parent;
};

// Each form's class and its parent's, as the codesnip sources declare them.
inline constexpr TCodesnipUnit CodesnipUnits[] = {
    {"FmBase", "TBaseForm", "TForm"},
    {"FmHelpAware", "THelpAwareForm", "TBaseForm"},
    {"FmGenericDlg", "TGenericDlg", "THelpAwareForm"},
    {"FmGenericModalDlg", "TGenericModalDlg", "TGenericDlg"},
    {"FmGenericOKDlg", "TGenericOKDlg", "TGenericModalDlg"},
    {"FmCategoryEditDlg", "TCategoryEditDlg", "TGenericOKDlg"},
    {"FmGenericViewDlg", "TGenericViewDlg", "TGenericModalDlg"},
    {"FmBugReportBaseDlg", "TBugReportBaseDlg", "TGenericViewDlg"},
    {"FmUserBugReportDlg", "TUserBugReportDlg", "TBugReportBaseDlg"},
};

// A unit declaring Class with Parent, as NAME.pas in Folder.
inline void WriteUnit(const std::filesystem::path& Folder, const std::string& Name,
                      const std::string& Class, const std::string& Parent) {
  std::ofstream(Folder / (Name + ".pas"), std::ios::binary)
      << "unit " << Name << ";\n\ninterface\n\ntype\n  " << Class << " = class(" << Parent
      << ")\n  end;\n\nimplementation\n\nend.\n";
}

// Copies every codesnip form into Folder and writes the units of the chains beside them.
inline void PlaceCodesnipForms(const std::filesystem::path& Codesnip,
                               const std::filesystem::path& Folder) {
  for (const std::filesystem::directory_entry& Entry :
       std::filesystem::directory_iterator(Codesnip))
    if (Entry.path().extension() == ".dfm")
      std::filesystem::copy_file(Entry.path(), Folder / Entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  for (const TCodesnipUnit& U : CodesnipUnits)
    WriteUnit(Folder, U.Form, U.Class, U.Parent);
}

} // namespace TestSupport
