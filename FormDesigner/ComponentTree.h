#pragma once
// The component tree above the inspector: the form, then every component of it by parent. A
// control comes under the control it lies on, in its parent's stacking order (bottom first, as
// the form file lists them); components that are no controls come under the form after its
// controls. Only the form's own components are listed, never the designer's grab handles.

#include "Platform/Controls/Form.h"

#include <string>
#include <vector>

namespace TavrelDesigner {

struct TTreeNode {
  Platform::TComponent* Component = nullptr;
  int Depth = 0; // 0 for the form
};

std::vector<TTreeNode> ComponentTree(Platform::TForm& Form);

// "Name: TClass", as the tree shows a node.
std::string TreeNodeText(const Platform::TComponent& Component);

} // namespace TavrelDesigner
