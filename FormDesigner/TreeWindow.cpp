/*
 * Shows a form's components as an indented, scrolling list and reports clicks on its rows. Refresh
 * rebuilds the nodes, and painting and clicks work from that stored list, while FSelected is asked
 * afresh for the selection, so the list keeps none of its own. The nodes point at the components,
 * so Refresh must follow the removal of one before the list is next painted or clicked. Scrolling
 * is left to FScroll, whose answers go to Scrolled to repaint on a change.
 */
#include "FormDesigner/TreeWindow.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

TTreeList::TTreeList(TComponent* AOwner, TSelected Selected, TChoose Choose)
    : TCustomControl(AOwner), FSelected(std::move(Selected)), FChoose(std::move(Choose)) {
  // Capturing the mouse keeps a thumb drag going when the pointer leaves the list. Opaque holds
  // because Paint fills the whole client area.
  SetControlStyle({csCaptureMouse, csClickEvents, csOpaque});
  SetColor(clWindow);
}

void TTreeList::Refresh(TForm* Form) {
  FNodes = Form != nullptr ? ComponentTree(*Form) : std::vector<TTreeNode>{};
  const auto First = std::find_if(FNodes.begin(), FNodes.end(), [this](const TTreeNode& N) {
    return FSelected && FSelected(N.Component);
  });
  // With no row selected the list may still have become shorter, so the first row is brought back
  // into range.
  if (First != FNodes.end())
    FScroll.Reveal(static_cast<int>(First - FNodes.begin()), Extent());
  else
    FScroll.Clamp(Extent());
  // Names and highlights may differ even where the first row stayed, so this does not depend on
  // the scroller's answer.
  Invalidate();
}

TRowScroll::TExtent TTreeList::Extent() const {
  return {static_cast<int>(FNodes.size()), RowHeight, ClientWidth(), ClientHeight()};
}

void TTreeList::Scrolled(bool Changed) {
  if (Changed) Invalidate();
}

void TTreeList::Paint() {
  TCanvas& C = *Canvas();
  C.Font()->Assign(Font());
  C.Brush()->SetColor(clWindow);
  C.FillRect(ClientRect());
  const TRowScroll::TExtent E = Extent();
  for (std::size_t I = static_cast<std::size_t>(FScroll.Top()); I < FNodes.size(); ++I) {
    const TTreeNode& N = FNodes[I];
    const Integer Top = static_cast<Integer>(I - FScroll.Top()) * RowHeight;
    // Tests the row's top, so a row cut off at the bottom is painted though Visible() leaves it
    // out: 100 pixels show part of a seventh row.
    if (Top >= E.Height) break;
    const std::string Text = TreeNodeText(*N.Component);
    const Integer X = 4 + N.Depth * Indent;
    const bool Chosen = FSelected && FSelected(N.Component);
    if (Chosen) {
      C.Brush()->SetColor(clHighlight);
      C.FillRect({X - 2, Top, X + C.TextWidth(Text) + 2, Top + RowHeight});
    }
    // The text gets no background of its own, so the highlight shows behind it.
    C.Brush()->SetStyle(bsClear);
    C.Font()->SetColor(Chosen ? clHighlightText : clWindowText);
    C.TextOut(X, Top + (RowHeight - C.TextHeight("Ag")) / 2, Text);
    C.Brush()->SetStyle(bsSolid);
  }
  // Painted last, to cover names that reach under the bar.
  FScroll.PaintBar(C, E);
}

void TTreeList::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The keys then work on the selection from here (arrows, Escape, Delete).
  if (HandleAllocated()) SetFocus();
  if (Button == mbLeft && FScroll.OnBar(X, Extent())) return Scrolled(FScroll.Press(Y, Extent()));
  // With row 5 shown first, a click at Y 40 is on row 5 + 40 / 16 = 7.
  const Integer Row = FScroll.Top() + Y / RowHeight;
  // Y is tested itself because division rounds toward zero: -5 would pass for the first row shown.
  if (Button != mbLeft || Y < 0 || Row >= static_cast<Integer>(FNodes.size()) || !FChoose) return;
  FChoose(FNodes[static_cast<std::size_t>(Row)].Component,
          Shift.Contains(ssShift) || Shift.Contains(ssCtrl));
}

void TTreeList::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // Drag does nothing unless the thumb is held, so plain moves may pass through it.
  Scrolled(FScroll.Drag(Y, Extent()));
}

void TTreeList::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FScroll.Release();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TTreeList::KeyDown(Word& Key, TShiftState Shift) {
  const Word Pressed = Key;
  Scrolled(FScroll.Key(Key, Extent()));
  // The scroller sets a key it takes to 0, so an unchanged key is one left for the base class.
  if (Key == Pressed) TCustomControl::KeyDown(Key, Shift);
}

void TTreeList::WndProc(TMessage& Message) {
  if (Message.Msg != WM_MOUSEWHEEL) return TCustomControl::WndProc(Message);
  Scrolled(FScroll.Wheel(HiSmall(static_cast<LPARAM>(Message.WParam)), Extent()));
  Message.Result = 1;
}

void TTreeList::WMSize(TWMSize& Message) {
  TCustomControl::WMSize(Message);
  // A higher window fits more rows, so the first row may have to move up to keep the page full.
  Scrolled(FScroll.Clamp(Extent()));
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
