/*
 * Draws the inspector's rows and turns mouse and keyboard input into actions on the selected
 * property. The grid paints rows straight from the model and lays a single edit control over the
 * selected value. Typed, listed and ticked values all leave through Commit and the SetValue
 * action, while captions are also previewed as they are typed. The grid does not change the model
 * itself, so whoever carries out an action must call Refresh once the rows have been rebuilt. The
 * window around it adds the title and the two page tabs.
 */
#include "FormDesigner/PropertyListWindow.h"

#include "FormDesigner/FillBox.h"
#include "Platform/Classes/Component.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/MessageQueue.h"

#include <algorithm>
#include <strings.h>
#include <tuple>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Indent = 10;
constexpr Integer TitleHeight = 20;

void DrawText(TCanvas& Canvas, const TRect& R, Integer X, const std::string& Text, TColor Color) {
  Canvas.Font()->SetColor(Color);
  Canvas.Brush()->SetStyle(bsClear);
  // The height of a fixed sample is used instead of the text's own, so the texts of all rows sit
  // at the same height. The clear brush leaves the cell's fill visible behind the letters.
  Canvas.TextRect(R, X, R.Top + (R.Height() - Canvas.TextHeight("Ag")) / 2, Text);
  Canvas.Brush()->SetStyle(bsSolid);
}

// A small raised button at the right of a value: the ellipsis of a dialog, the drop-down
// mark of a list.
void DrawCellButton(TCanvas& Canvas, const TRect& R, const std::string& Mark) {
  FillBox(Canvas, R, clBtnFace);
  FillBox(Canvas, {R.Left, R.Top, R.Right, R.Top + 1}, clBtnHighlight);
  FillBox(Canvas, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnShadow);
  FillBox(Canvas, {R.Right - 1, R.Top, R.Right, R.Bottom}, clBtnShadow);
  const Integer W = Canvas.TextWidth(Mark);
  DrawText(Canvas, R, R.Left + (R.Width() - W) / 2, Mark, clBtnText);
}

constexpr Integer SwatchSide = 10;

// A colour as the inspector shows it beside its name: a framed square.
void DrawSwatch(TCanvas& Canvas, const TRect& Cell, TColor Color) {
  const Integer Top = Cell.Top + (Cell.Height() - SwatchSide) / 2;
  const TRect Box = Bounds(Cell.Left + 2, Top, SwatchSide, SwatchSide);
  FillBox(Canvas, Box, clBlack);
  // One pixel of black remains on every side, leaving 8 by 8 pixels of the colour.
  FillBox(Canvas, {Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1}, Color);
}

bool IsColorRow(const TPropertyListRow& Row) {
  return Row.Editor->GetPropInfo().Kind == tkColor;
}

bool HasButton(const TPropertyListRow& Row) {
  // Painting, placing the editor and testing clicks all ask this, so the button is drawn, kept
  // free and hit under the same condition.
  const TPropertyAttributes A = Row.Editor->GetAttributes();
  return A.Contains(paDialog) || A.Contains(paValueList);
}

// A text the control shows, which the form follows while it is typed.
bool IsCaptionRow(const TPropertyListRow& Row) {
  const std::string Name = Row.Name();
  // The depth test keeps a nested object's property of the same name from counting as the
  // control's own text.
  return Row.Depth == 0 && Row.Editor->GetPropInfo().Kind == tkString &&
         (strcasecmp(Name.c_str(), "Caption") == 0 || strcasecmp(Name.c_str(), "Text") == 0);
}

// A framed white box, ticked when Checked.
void DrawCheckBox(TCanvas& Canvas, const TRect& Box, bool Checked) {
  FillBox(Canvas, Box, clBtnShadow);
  FillBox(Canvas, {Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1}, clWindow);
  if (!Checked) return;
  Canvas.Pen()->SetColor(clWindowText);
  // The tick is drawn twice, one pixel apart, to make it two pixels thick.
  for (Integer Thick = 0; Thick < 2; ++Thick)
    Canvas.Polyline({{Box.Left + 2, Box.Top + 5 + Thick},
                     {Box.Left + 4, Box.Top + 7 + Thick},
                     {Box.Left + 9, Box.Top + 2 + Thick}});
}

} // namespace

TPropertyListGrid::TPropertyListGrid(TComponent* AOwner, TPropertyListModel& Model,
                                     TPropertyListActions Actions)
    : TCustomControl(AOwner), FModel(Model), FActions(std::move(Actions)),
      FEditor(new TEdit(this)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clWindow);
  // One editor serves every row; ShowEditor moves it, fills it and shows it when a row allows
  // typing.
  FEditor->SetVisible(false);
  FEditor->SetParent(this);
  FEditor->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    // Alt+Down opens the value's list, as it opens a drop-down list box's.
    const TPropertyListRow* R = Row(FSelected);
    if (Key == VK_DOWN && KeyboardShiftState().Contains(ssAlt) && R != nullptr &&
        R->Editor->GetAttributes().Contains(paValueList)) {
      // A zeroed key counts as handled, so the edit control does not act on it as well.
      Key = 0;
      return ShowList();
    }
    if (Key != VK_RETURN && Key != VK_ESCAPE) return;
    const bool Enter = Key == VK_RETURN;
    Key = 0;
    // Typing is over: the designer's keys work again from the inspector.
    if (HandleAllocated()) SetFocus();
    if (Enter)
      Commit(FEditor->Text());
    else
      CancelTyping();
  };
  FEditor->OnChange = [this](TObject*) { EditorChanged(); };
  // The second click of a double click lands on the editor that the first one showed, so the
  // window system sees two single clicks in two windows.
  FEditor->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
    // The first click was recorded by the grid and this one arrives in the editor's coordinates,
    // so the two are compared on the screen.
    const TPoint At = FEditor->ClientToScreen({X, Y});
    if (Button == mbLeft && GetMessageTime() - FLastClickTime <= GetDoubleClickTime() &&
        std::abs(At.X - FLastClick.X) <= 2 && std::abs(At.Y - FLastClick.Y) <= 2)
      DblClick();
  };
  FEditor->OnDblClick = [this](TObject*) { DblClick(); };
  // The colour list shows each colour's swatch before its name.
  FDropDown.OnDrawItem = [](TObject* Sender, int Index, TRect Rect, bool) {
    auto& List = dynamic_cast<TListBox&>(*Sender);
    const std::string& Name = List.Items()[static_cast<std::size_t>(Index)];
    TCanvas& Canvas = *List.Canvas();
    TColor Color = clNone;
    // A name that is no colour, or clNone, gets no swatch, but its text is indented all the same
    // so that the names line up.
    if (IdentToColor(Name, Color) && Color != clNone) DrawSwatch(Canvas, Rect, Color);
    Rect.Left += SwatchSide + 6;
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(Rect.Left, Rect.Top + (Rect.Height() - Canvas.TextHeight("Ag")) / 2, Name);
    Canvas.Brush()->SetStyle(bsSolid);
  };
}

const TPropertyListRow* TPropertyListGrid::Row(int Index) const {
  const auto& Rows = FModel.Rows();
  // Covers -1, the index for no selection, as well as indices past the end, so callers test for
  // nullptr instead of checking ranges.
  return Index >= 0 && Index < static_cast<int>(Rows.size())
             ? &Rows[static_cast<std::size_t>(Index)]
             : nullptr;
}

TRect TPropertyListGrid::ValueRect(int Index) const {
  // Positions count from the first visible row: with TopRow 3, row 5 starts two row heights down.
  // The cell ends one pixel early to leave room for the separator line.
  const Integer Top = (Index - TopRow()) * RowHeight;
  return {NameWidth + 1, Top, RowsRight(), Top + RowHeight - 1};
}

TRowScroll::TExtent TPropertyListGrid::Extent() const {
  // Worked out afresh on each call, so the scrolling code gets the current row count and window
  // size without being told of changes.
  return {RowCount(), RowHeight, ClientWidth(), ClientHeight()};
}

Integer TPropertyListGrid::RowsRight() const {
  return Extent().RowsRight();
}

void TPropertyListGrid::ScrollTo(int Row) {
  Scrolled(FScroll.ScrollTo(Row, Extent()));
}

void TPropertyListGrid::Scrolled(bool Changed) {
  if (!Changed) return;
  // The list was opened at the old place of its row, so it is closed, and the editor is moved to
  // where the row is now.
  FDropDown.CloseUp();
  ShowEditor();
  Invalidate();
}

void TPropertyListGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  Scrolled(FScroll.Drag(Y, Extent()));
}

void TPropertyListGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FScroll.Release();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TPropertyListGrid::KeyDown(Word& Key, TShiftState Shift) {
  // The scroller reports a key it used by changing it. Only a key left unchanged goes on to the
  // inherited handler.
  const Word Pressed = Key;
  Scrolled(FScroll.Key(Key, Extent()));
  if (Key == Pressed) TCustomControl::KeyDown(Key, Shift);
}

void TPropertyListGrid::WndProc(TMessage& Message) {
  if (Message.Msg != WM_MOUSEWHEEL) return TCustomControl::WndProc(Message);
  // The wheel message carries its signed distance in the high word of WParam.
  Scrolled(FScroll.Wheel(HiSmall(static_cast<LPARAM>(Message.WParam)), Extent()));
  Message.Result = 1;
}

void TPropertyListGrid::Refresh() {
  // Expanding or closing a row shifts the ones below it, so the selection is found again by path
  // and not by index. When the path is gone nothing is selected, but the path is kept and matches
  // again if its row comes back.
  int Found = -1;
  for (std::size_t I = 0; I < FModel.Rows().size(); ++I)
    if (FModel.Rows()[I].Path == FSelectedPath) Found = static_cast<int>(I);
  FSelected = Found;
  FPreviewing = false;
  FDropDown.CloseUp();
  // The scroll position has to be right before ShowEditor runs, as that places the editor relative
  // to TopRow.
  FScroll.Clamp(Extent()); // rows may have gone
  ShowEditor();
  Invalidate();
}

void TPropertyListGrid::Paint() {
  TCanvas& C = *Canvas();
  C.Font()->Assign(Font());
  FillBox(C, ClientRect(), clWindow);
  // One row more than fits is painted, for the part of a row at the bottom edge.
  for (int I = TopRow(); I < TopRow() + VisibleRows() + 1 && Row(I) != nullptr; ++I)
    PaintRow(C, I);
  // The divider and the scroll bar come after the rows, whose separator lines would otherwise run
  // across the divider.
  FillBox(C, {NameWidth, 0, NameWidth + 1, ClientHeight()}, clBtnShadow);
  FScroll.PaintBar(C, Extent());
}

void TPropertyListGrid::PaintRow(TCanvas& C, int Index) {
  const TPropertyListRow& R = *Row(Index);
  const Integer Top = (Index - TopRow()) * RowHeight;
  const TRect NameCell{0, Top, NameWidth, Top + RowHeight - 1};
  const bool Selected = Index == FSelected;
  if (Selected) FillBox(C, NameCell, clHighlight);
  // At depth 2 the marker stands at 2 + 20 = 22 and the name at 32. MouseDown uses the same sum to
  // find the marker.
  const Integer X = 2 + R.Depth * Indent;
  if (R.Expandable)
    DrawText(C, NameCell, X, R.Expanded ? "-" : "+", Selected ? clHighlightText : clWindowText);
  DrawText(C, NameCell, X + Indent, R.Name(), Selected ? clHighlightText : clWindowText);
  // The cell shrinks as parts are placed: the button takes its right end, a check box or swatch
  // its left, and the value's text gets what remains.
  TRect ValueCell = ValueRect(Index);
  const TPropertyAttributes A = R.Editor->GetAttributes();
  if (HasButton(R)) {
    DrawCellButton(
        C, {ValueCell.Right - ButtonWidth, ValueCell.Top, ValueCell.Right, ValueCell.Bottom},
        A.Contains(paDialog) ? "..." : "v");
    ValueCell.Right -= ButtonWidth;
  }
  if (R.Editor->IsBoolean()) {
    DrawCheckBox(C, CheckBoxRect(Index), R.Value() == "True");
    ValueCell.Left += CheckBoxSide + 4;
  }
  if (IsColorRow(R) && R.Editor->GetOrdValue() != clNone) {
    DrawSwatch(C, ValueCell, static_cast<TColor>(R.Editor->GetOrdValue()));
    ValueCell.Left += SwatchSide + 4;
  }
  DrawText(C, ValueCell, ValueCell.Left + 2, R.Value(),
           A.Contains(paReadOnly) ? clGrayText : clNavy);
  FillBox(C, {0, Top + RowHeight - 1, RowsRight(), Top + RowHeight}, clBtnFace);
}

void TPropertyListGrid::SelectRow(int Index) {
  // Index and path are set together: painting goes by the index, while actions and Refresh go by
  // the path.
  FSelected = Index;
  FSelectedPath = Row(Index) != nullptr ? Row(Index)->Path : "";
  // Must be cleared before ShowEditor, which records the value to return to only when no preview
  // is running.
  FPreviewing = false;
  FDropDown.CloseUp();
  ShowEditor();
  Invalidate();
}

// The in-place editor sits over the selected value, unless the value is read-only.
void TPropertyListGrid::ShowEditor() {
  const TPropertyListRow* R = Row(FSelected);
  // A selected row that is scrolled out of view keeps its selection but has no editor.
  const bool Shown = FSelected >= TopRow() && FSelected < TopRow() + VisibleRows();
  if (R == nullptr || !Shown || R->Editor->GetAttributes().Contains(paReadOnly)) {
    FEditor->SetVisible(false);
    return;
  }
  TRect Cell = ValueRect(FSelected);
  // The button and the check box stay uncovered, so that clicks on them reach the grid.
  if (HasButton(*R)) Cell.Right -= ButtonWidth;
  if (R->Editor->IsBoolean()) Cell.Left += CheckBoxSide + 4;
  FEditor->SetBoundsRect(Cell);
  // During a preview the value from before the typing is kept, because CancelTyping has to put it
  // back.
  if (!FPreviewing) FShownValue = R->Value();
  FEditor->SetText(R->Value());
  FEditor->SetVisible(true);
}

TRect TPropertyListGrid::CheckBoxRect(int Index) const {
  const TRect Cell = ValueRect(Index);
  const Integer Top = Cell.Top + (Cell.Height() - CheckBoxSide) / 2;
  return Bounds(Cell.Left + 2, Top, CheckBoxSide, CheckBoxSide);
}

void TPropertyListGrid::EditorChanged() {
  const TPropertyListRow* R = Row(FSelected);
  // The comparison with the row's value keeps ShowEditor's own filling of the editor from being
  // taken for typing.
  if (R == nullptr || !FActions.Preview || !IsCaptionRow(*R) || FEditor->Text() == R->Value())
    return;
  FPreviewing = true;
  FActions.Preview(R->Path, FEditor->Text());
}

void TPropertyListGrid::CancelTyping() {
  // The old value goes back the way the typed ones went out. EditorChanged sets FPreviewing only
  // when there is a Preview action, so the action is not tested again here.
  if (FPreviewing && !FSelectedPath.empty()) FActions.Preview(FSelectedPath, FShownValue);
  FPreviewing = false;
  ShowEditor();
}

void TPropertyListGrid::ShowList() {
  const TPropertyListRow* R = Row(FSelected);
  if (R == nullptr) return;
  std::vector<std::string> Values = R->Editor->GetValues();
  const auto Current = std::find(Values.begin(), Values.end(), R->Value());
  // A value that is not in the list gives -1, so nothing is preselected.
  const int Selected = Current != Values.end() ? static_cast<int>(Current - Values.begin()) : -1;
  const TRect Cell = ValueRect(FSelected);
  // The list is placed in screen coordinates, directly below the cell and as wide as it.
  const TPoint TopLeft = ClientToScreen({Cell.Left, Cell.Top});
  const TPoint BottomRight = ClientToScreen({Cell.Right, Cell.Bottom + 1});
  FDropDown.Style = IsColorRow(*R) ? lbOwnerDrawFixed : lbStandard;
  FDropDown.ItemIndent = IsColorRow(*R) ? SwatchSide + 6 : 0;
  // The handler takes its own copy of the values, as it runs later, after the originals have been
  // moved into the list below.
  FDropDown.OnChoose = [this, Values](int Index) {
    // A choice ends the editing as Enter does: the designer's keys work again.
    if (HandleAllocated()) SetFocus();
    Commit(Values[static_cast<std::size_t>(Index)]);
  };
  FDropDown.DropDown({TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y}, std::move(Values),
                     Selected);
}

void TPropertyListGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button != mbLeft) return;
  // Remembered for the editor's OnMouseDown, which may receive the second click of a pair.
  FLastClick = ClientToScreen({X, Y});
  FLastClickTime = GetMessageTime();
  // Tested before any row is worked out, since the bar lies beside the rows and a press there must
  // not select one.
  if (FScroll.OnBar(X, Extent())) return Scrolled(FScroll.Press(Y, Extent()));
  const int Index = TopRow() + Y / RowHeight;
  if (Row(Index) == nullptr) return;
  // Text typed into the row being left is set, as Enter would.
  const TPropertyListRow* Left = Row(FSelected);
  if (Index != FSelected && Left != nullptr && FEditor->Visible() &&
      (FPreviewing || FEditor->Text() != Left->Value()))
    Commit(FEditor->Text());
  // Commit may have led to the rows being rebuilt, so the row is looked up again; the index may
  // now lie past the end.
  const TPropertyListRow* R = Row(Index);
  if (R == nullptr) return;
  SelectRow(Index);
  // A check box is turned, not typed into: the keyboard stays with the designer's commands.
  // (The second press of a double click has turned it already, as a double click steps a
  // value: two clicks either way.)
  if (R->Editor->IsBoolean() && PtInRect(CheckBoxRect(Index), {X, Y})) {
    if (!Shift.Contains(ssDouble)) Commit(R->Value() == "True" ? "False" : "True");
    return;
  }
  // A click on the value starts typing, while one on the name selects the row and leaves the
  // keyboard focus where it was.
  if (X > NameWidth && FEditor->Visible() && FEditor->HandleAllocated()) FEditor->SetFocus();
  const Integer Marker = 2 + R->Depth * Indent;
  // Copied because an action may rebuild the rows, and the path inside R would go with them.
  const std::string Path = R->Path;
  // The marker's hit area is one indent wide: at depth 1 it covers X from 12 to 21.
  if (R->Expandable && X >= Marker && X < Marker + Indent) {
    if (FActions.Toggle) FActions.Toggle(Path);
  } else if (HasButton(*R) && X >= RowsRight() - ButtonWidth) {
    // An editor with both a dialog and a list opens the dialog, in keeping with the "..." painted
    // on its button.
    if (R->Editor->GetAttributes().Contains(paDialog)) {
      if (FActions.Edit) FActions.Edit(Path);
    } else {
      ShowList();
    }
  }
}

// A double click on a value with a list steps to its next value, as the inspector does.
void TPropertyListGrid::DblClick() {
  const TPropertyListRow* R = Row(FSelected);
  if (R == nullptr || !R->Editor->GetAttributes().Contains(paValueList)) return;
  const std::vector<std::string> Values = R->Editor->GetValues();
  // With no values there would be no first entry to fall back on below.
  if (Values.empty()) return;
  const auto Current = std::find(Values.begin(), Values.end(), R->Value());
  // In a list of three, index 2 leads to (2 + 1) % 3 = 0, back to the start. A value not in the
  // list also goes to the first entry.
  const std::size_t Next =
      Current == Values.end()
          ? 0
          : (static_cast<std::size_t>(Current - Values.begin()) + 1) % Values.size();
  Commit(Values[Next]);
}

void TPropertyListGrid::Commit(const std::string& Value) {
  // Nothing happens without a selected path or a receiver for the value.
  if (FSelectedPath.empty() || !FActions.SetValue) return;
  FActions.SetValue(FSelectedPath, Value);
}

TPropertyListWindow::TPropertyListWindow(TPropertyListModel& Model, TPropertyListActions Actions)
    : TForm(nullptr), FModel(Model), FTitle(new TLabel(this)),
      FPropertiesTab(new TPaletteButton(this, nullptr)),
      FEventsTab(new TPaletteButton(this, nullptr)),
      FGrid(new TPropertyListGrid(this, Model, std::move(Actions))) {
  SetCaption("Object Inspector");
  SetBorderStyle(bsSizeToolWin);
  SetColor(clBtnFace);
  SetClientWidth(280);
  SetClientHeight(520);
  FTitle->SetParent(this);
  FTitle->SetBounds(4, 3, 146, TitleHeight - 6);
  // The two pages' tabs share the title's line, so the rows start where they always did.
  Integer Left = 152;
  for (auto [Tab, Caption, Page] :
       {std::tuple{FPropertiesTab, "Properties", TPropertyListPage::Properties},
        std::tuple{FEventsTab, "Events", TPropertyListPage::Events}}) {
    Tab->SetCaption(Caption);
    Tab->SetParent(this);
    Tab->SetBounds(Left, 1, 62, TitleHeight - 3);
    // Page is captured under a new name of its own, because a structured binding could not be
    // captured directly before C++20.
    Tab->OnClick = [this, Page = Page](TObject*) { ShowPage(Page); };
    Left += 64;
  }
  FPropertiesTab->SetDown(true);
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient); // below the title line (AlignControls), growing with the window
  Refresh();
}

void TPropertyListWindow::AlignControls(TControl* Control, TRect& Rect) {
  // Takes the title line off the area shared out to aligned controls, so the grid starts 20 pixels
  // down and does not cover the title and tabs.
  Rect.Top += TitleHeight;
  TForm::AlignControls(Control, Rect);
}

void TPropertyListWindow::ShowPage(TPropertyListPage Page) {
  // The model changes page first, since the grid's Refresh reads its rows. The title stays,
  // because the component is the same.
  FModel.SetPage(Page);
  FPropertiesTab->SetDown(Page == TPropertyListPage::Properties);
  FEventsTab->SetDown(Page == TPropertyListPage::Events);
  FGrid->Refresh();
}

TControl& TPropertyListWindow::PageTab(TPropertyListPage Page) const {
  return Page == TPropertyListPage::Events ? *FEventsTab : *FPropertiesTab;
}

void TPropertyListWindow::Refresh() {
  const auto* Component = dynamic_cast<const TComponent*>(FModel.Component());
  // Reads like "Button1: TButton", and is empty when nothing is inspected or the object is no
  // component. The model must already be up to date, as it is not rebuilt here.
  FTitle->SetCaption(
      Component != nullptr ? Component->Name() + ": " + Component->ClassInfo()->Name() : "");
  FGrid->Refresh();
}

} // namespace TavrelDesigner
