#pragma once
// TTreeWindow: the component tree above the inspector, one row per component of the designed
// form by parent (the form first), the selected ones highlighted. A click selects the row's
// component (the form too), Shift- or Ctrl-click adds it to the selection or takes it away.
// The rows scroll (wheel, scroll bar, Page Up, Page Down, Home, End), and a new selection or a
// change of the form scrolls as little as shows the first selected row.

#include "FormDesigner/ComponentTree.h"
#include "FormDesigner/RowScroll.h"
#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"

#include <functional>

namespace TavrelDesigner {

class TTreeList : public Platform::TCustomControl {
public:
  static constexpr Platform::Integer RowHeight = 16;
  static constexpr Platform::Integer Indent = 12;

  using TSelected = std::function<bool(const Platform::TComponent*)>;
  using TChoose = std::function<void(Platform::TComponent*, bool Extend)>;

  TTreeList(Platform::TComponent* AOwner, TSelected Selected, TChoose Choose);

  // Lists the form's components again (nullptr: none).
  void Refresh(Platform::TForm* Form);
  const std::vector<TTreeNode>& Nodes() const { return FNodes; }
  // The first row shown.
  int TopRow() const { return FScroll.Top(); }

protected:
  void Paint() override;
  void MouseDown(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
                 Platform::Integer Y) override;
  void MouseMove(Platform::TShiftState Shift, Platform::Integer X, Platform::Integer Y) override;
  void MouseUp(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
               Platform::Integer Y) override;
  void KeyDown(Platform::Word& Key, Platform::TShiftState Shift) override;
  void WndProc(Platform::TMessage& Message) override;
  void WMSize(Platform::TWMSize& Message) override;

private:
  TRowScroll::TExtent Extent() const;
  void Scrolled(bool Changed);

  TSelected FSelected;
  TChoose FChoose;
  std::vector<TTreeNode> FNodes;
  TRowScroll FScroll;
};

class TTreeWindow : public Platform::TForm {
public:
  TTreeWindow(TTreeList::TSelected Selected, TTreeList::TChoose Choose);

  TTreeList& List() const { return *FList; }

private:
  TTreeList* FList;
};

} // namespace TavrelDesigner
