#pragma once
// TPopupMenu: the menu a control names in its PopupMenu property, and the menu a program pops
// up at a point. Form files need only the component, so that references to it load and are
// stored by name; a program adds items (TMenuItem: caption, shortcut text, enabled, OnClick)
// and calls Popup. The menu then shows as a window without a frame at that point, above every
// other window and kept on the screen, and holds the mouse until it closes: a click on an
// enabled item closes it and runs the item's OnClick, a click anywhere else or Escape just
// closes it.

#include "Platform/Classes/Component.h"
#include "Platform/Core/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class TForm;

class TMenuItem {
public:
  std::string Caption;  // "-" is a separator line
  std::string ShortCut; // shown at the right, as "Ctrl+C"
  bool Enabled = true;
  std::function<void()> OnClick;

  bool IsLine() const { return Caption == "-"; }
};

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  std::vector<TMenuItem>& Items() { return FItems; }
  TMenuItem& Add(std::string Caption, std::function<void()> OnClick, std::string ShortCut = "");
  void AddLine() { FItems.push_back({"-", "", true, nullptr}); }

  // Shows the menu with its top-left corner at the screen point (or as near as the screen
  // allows); it closes on its own.
  void Popup(Integer X, Integer Y);
  // The menu's window while it is shown (nullptr otherwise).
  TForm* Window() const { return FWindow.get(); }
  void CloseUp();

private:
  std::vector<TMenuItem> FItems;
  std::unique_ptr<TForm> FWindow;
};

} // namespace Platform
