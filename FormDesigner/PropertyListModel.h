#pragma once
// TPropertyListModel: what the object inspector shows for one component: its published
// properties in their published order (events are not properties here), each through the
// property editor the registry gives it, and under an expanded row whose editor offers
// sub-properties the rows of those, indented: an object's own properties (Font), a set's
// elements (Font.Style). Rows are addressed by their dotted path ("Font.Height",
// "Font.Style.fsBold").

#include "Platform/Designer/PropertyEditor.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TavrelDesigner {

struct TPropertyListRow {
  std::string Path; // "Font.Height"
  int Depth = 0;    // 0 for the component's own properties
  std::unique_ptr<Platform::TPropertyEditor> Editor;
  bool Expandable = false;
  bool Expanded = false;

  std::string Name() const { return Editor->GetName(); }
  std::string Value() const { return Editor->GetValue(); }
};

// The inspector's two pages: the published properties, and the events with their handlers.
enum class TPropertyListPage { Properties, Events };

class TPropertyListModel {
public:
  // Shows Component's properties (nothing for nullptr); expanded paths stay expanded.
  void Inspect(Platform::TPersistent* Component);
  Platform::TPersistent* Component() const { return FComponent; }
  const std::vector<TPropertyListRow>& Rows() const { return FRows; }

  // The page the rows are of; the events page lists each event of a component of a designed
  // form with its handler's name (edited as a name).
  TPropertyListPage Page() const { return FPage; }
  void SetPage(TPropertyListPage Page);

  // Opens or closes the sub-properties under an expandable row.
  void Toggle(const std::string& Path);
  // The row of a path, expanding the objects on the way; EPropertyError naming the path when
  // the component has no such property.
  const TPropertyListRow& Row(const std::string& Path);

  // Through the row's editor; the rows are read again afterwards, since a value may change
  // which objects there are.
  void SetValue(const std::string& Path, const std::string& Value);
  void Edit(const std::string& Path);

private:
  void Rebuild();
  void AddRows(std::vector<std::unique_ptr<Platform::TPropertyEditor>> Editors,
               const std::string& Prefix, int Depth);

  // Paths compare as property names do, without regard to case.
  struct TPathLess {
    bool operator()(const std::string& A, const std::string& B) const;
  };

  void AddEventRows();

  Platform::TPersistent* FComponent = nullptr;
  TPropertyListPage FPage = TPropertyListPage::Properties;
  std::set<std::string, TPathLess> FExpanded;
  std::vector<TPropertyListRow> FRows;
};

// Every property of Component as the inspector shows it with every object expanded, one line
// each: "Name.Prop = Value", nested objects' properties as "Name.Font.Height = -11".
std::vector<std::string> InspectorLines(Platform::TComponent& Component);

} // namespace TavrelDesigner
