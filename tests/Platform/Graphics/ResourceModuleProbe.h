#pragma once
// A library that carries a resource module of its own, beside the test program's.

#include "Platform/Resources/Resources.h"

Platform::HINSTANCE ProbeModuleInstance();
