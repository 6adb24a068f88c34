#pragma once
// TPropertyListWindow: the object inspector's window over an inspector model. Under the selected
// component's name and class, one row per property: its name (indented under the object or set
// it belongs to, with + or - where it opens), its value as the editor shows it. Clicking a value
// edits it in place (Enter sets it, Escape gives up); while a caption is typed the control shows
// each keystroke. A value with a list has a drop-down button, which opens the list in a window
// of its own, and a double click steps to the next value; a False or True value (a set's
// element, say) has a check box that a click turns; a value with a dialog has an ellipsis
// button that opens it; + and - open and close an object's properties and a set's elements.

#include "FormDesigner/PaletteWindow.h"
#include "FormDesigner/PropertyListModel.h"
#include "FormDesigner/RowScroll.h"
#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"
#include "Platform/StdCtrls/DropDownList.h"
#include "Platform/StdCtrls/Edit.h"
#include "Platform/StdCtrls/Label.h"

#include <functional>
#include <optional>
#include <string>

namespace TavrelDesigner {

// What the inspector asks the designer to do, so that every change goes through undo.
struct TPropertyListActions {
  std::function<void(const std::string& Path, const std::string& Value)> SetValue;
  std::function<void(const std::string& Path)> Edit;
  std::function<void(const std::string& Path)> Toggle;
  // A caption's text as it is being typed, shown on the form before it is set.
  std::function<void(const std::string& Path, const std::string& Value)> Preview;
};

class TPropertyListGrid : public Platform::TCustomControl {
public:
  static constexpr Platform::Integer RowHeight = 16;
  static constexpr Platform::Integer NameWidth = 110;
  static constexpr Platform::Integer ButtonWidth = 16;
  static constexpr Platform::Integer CheckBoxSide = 11;

  TPropertyListGrid(Platform::TComponent* AOwner, TPropertyListModel& Model,
                    TPropertyListActions Actions);

  // The model's rows changed: show them, keeping the selected row where it still exists.
  void Refresh();
  int SelectedRow() const { return FSelected; }
  // The first row shown; the rows scroll by the wheel, the scroll bar at the right (shown
  // while the rows do not fit), Page Up and Page Down.
  int TopRow() const { return FScroll.Top(); }
  void ScrollTo(int Row);
  // Where the rows end at the right: before the scroll bar while it shows.
  Platform::Integer RowsRight() const;
  // The list of the selected value while it is open.
  Platform::TDropDownList& DropDown() { return FDropDown; }
  // Where a row's check box lies (client coordinates) if the row has one.
  Platform::TRect CheckBoxRect(int Index) const;

protected:
  void Paint() override;
  void MouseDown(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
                 Platform::Integer Y) override;
  void DblClick() override;
  void MouseMove(Platform::TShiftState Shift, Platform::Integer X, Platform::Integer Y) override;
  void MouseUp(Platform::TMouseButton Button, Platform::TShiftState Shift, Platform::Integer X,
               Platform::Integer Y) override;
  void KeyDown(Platform::Word& Key, Platform::TShiftState Shift) override;
  void WndProc(Platform::TMessage& Message) override;

private:
  const TPropertyListRow* Row(int Index) const;
  int RowCount() const { return static_cast<int>(FModel.Rows().size()); }
  TRowScroll::TExtent Extent() const;
  int VisibleRows() const { return Extent().Visible(); }
  // The first row shown changed: the rows and the editor follow.
  void Scrolled(bool Changed);
  Platform::TRect ValueRect(int Index) const;
  void PaintRow(Platform::TCanvas& Canvas, int Index);
  void SelectRow(int Index);
  void ShowEditor();
  void ShowList();
  void Commit(const std::string& Value);
  // Typed text follows on the form for a caption; Escape puts the value back.
  void EditorChanged();
  void CancelTyping();

  TPropertyListModel& FModel;
  TPropertyListActions FActions;
  Platform::TEdit* FEditor;
  Platform::TDropDownList FDropDown;
  // The value the editor was shown with, and whether the form shows typed text instead.
  std::string FShownValue;
  bool FPreviewing = false;
  int FSelected = -1;
  TRowScroll FScroll;
  std::string FSelectedPath;
  // Where and when the grid was last clicked, to know the editor's click that follows as the
  // second of a double click.
  Platform::TPoint FLastClick;
  Platform::DWORD FLastClickTime = 0;
};

class TPropertyListWindow : public Platform::TForm {
public:
  TPropertyListWindow(TPropertyListModel& Model, TPropertyListActions Actions);

  void Refresh();
  TPropertyListGrid& Grid() const { return *FGrid; }
  // The page shown, as its tab above the rows chooses it.
  void ShowPage(TPropertyListPage Page);
  Platform::TControl& PageTab(TPropertyListPage Page) const;

protected:
  void AlignControls(Platform::TControl* Control, Platform::TRect& Rect) override;

private:
  TPropertyListModel& FModel;
  Platform::TLabel* FTitle;
  TPaletteButton* FPropertiesTab;
  TPaletteButton* FEventsTab;
  TPropertyListGrid* FGrid;
};

} // namespace TavrelDesigner
