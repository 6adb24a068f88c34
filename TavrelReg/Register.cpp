/*
 * Announces the layer controls and the channel property editor to the designer, keeping no state
 * of its own; the package's unload takes the registrations back.
 */
#include "TavrelReg/Register.h"

#include "Platform/Designer/DesignRegistry.h"
#include "Tavrel/Tavrel.h"
#include "TavrelReg/ChannelProperty.h"

namespace TavrelReg {

using namespace Platform;

void Register() {
  RegisterComponents(PalettePage,
                     {&Tavrel::TLayer::StaticClassInfo(), &Tavrel::TImageLayer::StaticClassInfo(),
                      &Tavrel::TButtonLayer::StaticClassInfo()});
  // The null component class leaves the owner open, so one registration serves all the layer
  // controls.
  RegisterPropertyEditor(TypeInfoOf<Channels::TChannel>(), nullptr, "",
                         EditorClassOf<TChannelProperty>());
}

} // namespace TavrelReg
