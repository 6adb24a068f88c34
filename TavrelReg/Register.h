#pragma once
// What the designer calls when it loads the package: the layer controls on the palette page
// "Tavrel", and TChannelProperty for every published TChannel property of any component.

namespace TavrelReg {

inline constexpr const char* PalettePage = "Tavrel";

void Register();

} // namespace TavrelReg
