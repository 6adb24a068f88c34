/*
 * Builds on first use, and then keeps, the class information that marks TPopupMenu as creatable.
 */
#include "Platform/Controls/PopupMenu.h"

namespace Platform {

const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo Info("TPopupMenu", &TComponent::StaticClassInfo(),
                               [](TClassInfo& I) { TClassBuilder<TPopupMenu>(I).Creatable(); });
  return Info;
}

} // namespace Platform
