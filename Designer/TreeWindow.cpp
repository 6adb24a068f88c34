/*
 * Shows a form's components as an indented list and reports a click on a row through a callback.
 * Refresh takes a snapshot of the tree, and Paint and MouseDown both map a row to its index times
 * RowHeight, so they must change together. The nodes point at live components, so the list needs a
 * Refresh before it is painted or clicked after one is deleted. The selection is not kept here but
 * asked for at every paint.
 */
#include "Designer/TreeWindow.h"

namespace TavrelDesigner {

using namespace Platform;

TTreeList::TTreeList(TComponent* AOwner, TSelected Selected, TChoose Choose)
    : TCustomControl(AOwner), FSelected(std::move(Selected)), FChoose(std::move(Choose)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csOpaque});
  SetColor(clWindow);
}

void TTreeList::Refresh(TForm* Form) {
  FNodes = Form != nullptr ? ComponentTree(*Form) : std::vector<TTreeNode>{};
  Invalidate();
}

void TTreeList::Paint() {
  TCanvas& C = *Canvas();
  C.Font()->Assign(Font());
  C.Brush()->SetColor(clWindow);
  C.FillRect(ClientRect());
  for (std::size_t I = 0; I < FNodes.size(); ++I) {
    const TTreeNode& N = FNodes[I];
    const Integer Top = static_cast<Integer>(I) * RowHeight;
    const std::string Text = TreeNodeText(*N.Component);
    const Integer X = 4 + N.Depth * Indent;
    const bool Chosen = FSelected && FSelected(N.Component);
    if (Chosen) {
      C.Brush()->SetColor(clHighlight);
      C.FillRect({X - 2, Top, X + C.TextWidth(Text) + 2, Top + RowHeight});
    }
    // The clear brush lets the text leave the highlight behind it intact; the solid style is put
    // back for the next row's fill.
    C.Brush()->SetStyle(bsClear);
    C.Font()->SetColor(Chosen ? clHighlightText : clWindowText);
    C.TextOut(X, Top + (RowHeight - C.TextHeight("Ag")) / 2, Text);
    C.Brush()->SetStyle(bsSolid);
  }
}

void TTreeList::MouseDown(TMouseButton Button, TShiftState Shift, Integer, Integer Y) {
  // The keys then work on the selection from here (arrows, Escape, Delete).
  if (HandleAllocated()) SetFocus();
  const Integer Row = Y / RowHeight;
  // Y is tested by itself because the division rounds toward zero: Y = -1 would otherwise count as
  // row 0.
  if (Button != mbLeft || Y < 0 || Row >= static_cast<Integer>(FNodes.size()) || !FChoose) return;
  FChoose(FNodes[static_cast<std::size_t>(Row)].Component,
          Shift.Contains(ssShift) || Shift.Contains(ssCtrl));
}

TTreeWindow::TTreeWindow(TTreeList::TSelected Selected, TTreeList::TChoose Choose)
    : TForm(nullptr), FList(new TTreeList(this, std::move(Selected), std::move(Choose))) {
  SetCaption("Object Tree");
  SetBorderStyle(bsSizeToolWin);
  SetClientWidth(280);
  SetClientHeight(150);
  FList->SetParent(this);
  FList->SetAlign(alClient);
}

} // namespace TavrelDesigner
