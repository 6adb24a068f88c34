#pragma once
// TPopupMenu: the menu a control names in its PopupMenu property. Only what form files need is
// here: the component itself, so that references to it load and are stored by name.

#include "Platform/Classes/Component.h"

namespace Platform {

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

} // namespace Platform
