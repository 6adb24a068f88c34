#pragma once
// TDropDownList: the list a drop-down button opens. It is a window of its own without a frame,
// so no window it belongs to clips it: it opens under the screen rectangle it drops from (above
// it where the screen ends below), at least as wide as that rectangle and as wide as its widest
// item, and stays on the screen. While open it holds the mouse and the keyboard: the mouse over
// an item and Up, Down, Home and End move the highlight; a click on an item or Enter chooses
// the highlighted item and closes the list; Escape, a click anywhere else, or the keyboard going
// to another window just close it, and the keyboard goes back where it was.

#include "Platform/StdCtrls/ListBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class TForm;

class TDropDownList {
public:
  TDropDownList();
  ~TDropDownList();
  TDropDownList(const TDropDownList&) = delete;
  TDropDownList& operator=(const TDropDownList&) = delete;

  // Opens the list of Items under Anchor (screen coordinates) with Selected highlighted (-1:
  // none), showing at most Rows items at once.
  void DropDown(const TRect& Anchor, std::vector<std::string> Items, int Selected, int Rows = 8);
  void CloseUp();
  bool DroppedDown() const { return FWindow != nullptr; }
  // The list's window while it is open (nullptr otherwise), and its list.
  TForm* Window() const { return FWindow.get(); }
  TListBox* List() const { return FList; }

  // How the items are drawn, taken by the next DropDown; OnDrawItem gets the list as Sender.
  TListBoxStyle Style = lbStandard;
  TDrawItemEvent OnDrawItem;
  // Extra room each row's item needs beside its text (a swatch before it, say).
  Integer ItemIndent = 0;
  // The index of the item chosen, once the list has closed.
  std::function<void(int Index)> OnChoose;

private:
  friend class TDropDownBox;
  void Choose(int Index);

  std::unique_ptr<TForm> FWindow;
  TListBox* FList = nullptr;
  HWND FFocusBefore = nullptr;
};

} // namespace Platform
