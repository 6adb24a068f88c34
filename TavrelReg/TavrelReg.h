#pragma once
// Unit TavrelReg: the design-time support of the layer controls (the channel editor window, the
// channel property editor and the registration with the designer).

#include "TavrelReg/ChannelEdit.h"
#include "TavrelReg/ChannelProperty.h"
#include "TavrelReg/Module.h"
#include "TavrelReg/Register.h"
