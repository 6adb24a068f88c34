/*
 * Hands the class information of the form, timer and popup menu to the class registry in one call.
 */
#include "Platform/Controls/Registration.h"

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Controls/Form.h"
#include "Platform/Controls/PopupMenu.h"
#include "Platform/Controls/Timer.h"

namespace Platform {

void RegisterStandardControls() {
  RegisterClasses(
      {&TForm::StaticClassInfo(), &TTimer::StaticClassInfo(), &TPopupMenu::StaticClassInfo()});
}

} // namespace Platform
