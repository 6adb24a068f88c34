/*
 * Flattens a form into a list of nodes with depths, each parent directly before what lies on it.
 * Controls are found by walking the parents, the other components by a pass over what the form
 * owns.
 */
#include "FormDesigner/ComponentTree.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

void AddControls(const TForm& Form, const TWinControl& Parent, int Depth,
                 std::vector<TTreeNode>& Nodes) {
  for (int I = 0; I < Parent.ControlCount(); ++I) {
    TControl* C = Parent.Controls(I);
    // Skipping a control that the form does not own also skips everything lying on it.
    if (C->Owner() != &Form) continue;
    Nodes.push_back({C, Depth});
    if (const auto* Inner = dynamic_cast<const TWinControl*>(C))
      AddControls(Form, *Inner, Depth + 1, Nodes);
  }
}

} // namespace

std::vector<TTreeNode> ComponentTree(TForm& Form) {
  std::vector<TTreeNode> Nodes{{&Form, 0}};
  AddControls(Form, Form, 1, Nodes);
  // Controls are left out here because the walk above deals with them.
  for (int I = 0; I < Form.ComponentCount(); ++I)
    if (dynamic_cast<TControl*>(Form.Components(I)) == nullptr)
      Nodes.push_back({Form.Components(I), 1});
  return Nodes;
}

std::string TreeNodeText(const TComponent& Component) {
  const TClassInfo* Class = Component.ClassInfo();
  return Component.Name() + ": " + (Class != nullptr ? Class->Name() : std::string("?"));
}

} // namespace TavrelDesigner
