/*
 * Turns a component's published properties or events into the flat list of rows the inspector
 * shows. Changes to the component, page, expansion or a value end in Rebuild, which discards the
 * rows and makes them anew from property editors. References and pointers to rows therefore last
 * only until the next such call. Expansion survives because it is kept apart from the rows, as a
 * set of paths.
 */
#include "FormDesigner/PropertyListModel.h"

#include "FormDesigner/EventProperty.h"
#include "Platform/Classes/Component.h"
#include "Platform/Designer/DesignRegistry.h"

#include <strings.h>

namespace TavrelDesigner {

using namespace Platform;

namespace {

// The lines of the editors' properties, and those of every object among them (a set's elements
// are no properties of their own).
void AddLines(const std::vector<std::unique_ptr<TPropertyEditor>>& Editors,
              const std::string& Prefix, std::vector<std::string>& Lines) {
  for (const auto& Editor : Editors) {
    const std::string Path = Prefix + Editor->GetName();
    Lines.push_back(Path + " = " + Editor->GetValue());
    // Only objects are followed: a set also offers sub-properties, but its value is already
    // complete on its own line.
    if (Editor->GetPropInfo().Kind == tkClass && Editor->GetAttributes().Contains(paSubProperties))
      AddLines(Editor->GetProperties(), Path + ".", Lines);
  }
}

} // namespace

bool TPropertyListModel::TPathLess::operator()(const std::string& A, const std::string& B) const {
  // Makes "font" and "Font" the same entry in the set of expanded paths.
  return strcasecmp(A.c_str(), B.c_str()) < 0;
}

void TPropertyListModel::Inspect(TPersistent* Component) {
  FComponent = Component;
  Rebuild();
}

void TPropertyListModel::SetPage(TPropertyListPage Page) {
  FPage = Page;
  Rebuild();
}

void TPropertyListModel::Rebuild() {
  FRows.clear();
  if (FComponent == nullptr || FComponent->ClassInfo() == nullptr) return;
  if (FPage == TPropertyListPage::Events)
    AddEventRows();
  else
    AddRows(GetPropertyEditors(*FComponent), "", 0);
}

void TPropertyListModel::AddEventRows() {
  auto* Component = dynamic_cast<TComponent*>(FComponent);
  // The inspected object may be the form itself; otherwise its owner must be the form. With
  // neither, the events page stays empty.
  auto* Form = dynamic_cast<TDesignForm*>(Component);
  if (Form == nullptr && Component != nullptr)
    Form = dynamic_cast<TDesignForm*>(Component->Owner());
  if (Form == nullptr) return;
  for (const TPropInfo& P : FComponent->ClassInfo()->Properties()) {
    if (P.Kind != tkMethod) continue;
    TPropertyListRow Row;
    Row.Path = P.Name;
    Row.Editor = std::make_unique<TEventProperty>(*Form, *FComponent, P);
    FRows.push_back(std::move(Row));
  }
}

void TPropertyListModel::AddRows(std::vector<std::unique_ptr<TPropertyEditor>> Editors,
                                 const std::string& Prefix, int Depth) {
  for (std::unique_ptr<TPropertyEditor>& Editor : Editors) {
    TPropertyListRow Row;
    Row.Path = Prefix + Editor->GetName();
    Row.Depth = Depth;
    std::vector<std::unique_ptr<TPropertyEditor>> Sub;
    // The sub-editors are fetched while Editor is still held here, since it is moved into the row
    // below.
    if (Editor->GetAttributes().Contains(paSubProperties)) Sub = Editor->GetProperties();
    Row.Expandable = !Sub.empty();
    Row.Expanded = Row.Expandable && FExpanded.count(Row.Path) != 0;
    Row.Editor = std::move(Editor);
    // Path and Expanded are copied out because Row is moved from before the recursion needs them.
    const std::string Path = Row.Path;
    const bool Expanded = Row.Expanded;
    FRows.push_back(std::move(Row));
    if (Expanded) AddRows(std::move(Sub), Path + ".", Depth + 1);
  }
}

void TPropertyListModel::Toggle(const std::string& Path) {
  // erase returns 0 when the path was not there, which means it was closed and is now to be
  // opened.
  if (!FExpanded.erase(Path)) FExpanded.insert(Path);
  Rebuild();
}

const TPropertyListRow& TPropertyListModel::Row(const std::string& Path) {
  // For "Font.Style.fsBold" this opens "Font", then "Font.Style", rebuilding only when a path was
  // not open yet.
  for (std::size_t Dot = Path.find('.'); Dot != std::string::npos; Dot = Path.find('.', Dot + 1))
    if (FExpanded.insert(Path.substr(0, Dot)).second) Rebuild();
  for (const TPropertyListRow& R : FRows)
    if (strcasecmp(R.Path.c_str(), Path.c_str()) == 0) return R;
  throw EPropertyError("No property " + Path + " here");
}

void TPropertyListModel::SetValue(const std::string& Path, const std::string& Value) {
  const TPropertyListRow& R = Row(Path);
  // A designed component always has a name: the form file knows it by that name.
  if (R.Depth == 0 && strcasecmp(R.Name().c_str(), "Name") == 0 &&
      Value.find_first_not_of(" \t") == std::string::npos &&
      dynamic_cast<TComponent*>(FComponent) != nullptr)
    throw EPropertyError("A component needs a name");
  // R refers into FRows, so it must not be used after Rebuild. If the editor throws, the rows stay
  // as they were.
  R.Editor->SetValue(Value);
  Rebuild();
}

void TPropertyListModel::Edit(const std::string& Path) {
  Row(Path).Editor->Edit();
  Rebuild();
}

std::vector<std::string> InspectorLines(TComponent& Component) {
  std::vector<std::string> Lines;
  if (Component.ClassInfo() != nullptr)
    AddLines(GetPropertyEditors(Component), Component.Name() + ".", Lines);
  return Lines;
}

} // namespace TavrelDesigner
