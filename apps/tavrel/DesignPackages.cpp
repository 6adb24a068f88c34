/*
 * Returns a list holding a single package, the one Tavrel4 supplies.
 */
#include "apps/tavrel/DesignPackages.h"

#include "Tavrel4/Package.h"

namespace TavrelCli {

std::vector<Platform::TDesignPackage> DesignPackages() {
  return {Tavrel4::DesignPackage()};
}

} // namespace TavrelCli
