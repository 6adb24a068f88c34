#pragma once
// The module that holds unit TavrelReg: the package module, which hands over its instance when
// it initializes the unit. Until then (and after finalization) there is none, and the unit's
// resources cannot be found.

#include "Platform/Resources/Resources.h"

namespace TavrelReg {

void InitializeUnit(Platform::HINSTANCE Module);
void FinalizeUnit();
Platform::HINSTANCE HInstance();

} // namespace TavrelReg
