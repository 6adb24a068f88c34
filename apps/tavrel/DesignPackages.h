#pragma once
// The design-time packages the program's designer loads: the layer controls' package.

#include "Platform/Designer/DesignPackage.h"

#include <vector>

namespace TavrelCli {

std::vector<Platform::TDesignPackage> DesignPackages();

} // namespace TavrelCli
