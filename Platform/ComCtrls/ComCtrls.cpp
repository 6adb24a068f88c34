/*
 * Passes the class information of the toolbar, its buttons and the image list to the registry.
 */
#include "Platform/ComCtrls/ComCtrls.h"

#include "Platform/Classes/ClassRegistry.h"

namespace Platform {

void RegisterComControls() {
  RegisterClasses({&TToolBar::StaticClassInfo(), &TToolButton::StaticClassInfo(),
                   &TImageList::StaticClassInfo()});
}

} // namespace Platform
