/*
 * Ties the start-up of two units and their designer registration to one load count, and hands the
 * designer LoadPackage and UnloadPackage as the functions that drive it.
 */
#include "Tavrel4/Package.h"

#include "Platform/Designer/DesignRegistry.h"
#include "Tavrel/Tavrel.h"
#include "TavrelReg/TavrelReg.h"
#include "tavrel4_resources.h"

namespace Tavrel4 {

namespace {

int LoadCount = 0;

} // namespace

const std::vector<std::string>& PackageUnits() {
  static const std::vector<std::string> Units{"Channels", "Tavrel", "TavrelReg"};
  return Units;
}

Platform::HINSTANCE PackageInstance() {
  return &tavrel4_Resources;
}

// Unit Channels has no start-up work.
void LoadPackage() {
  if (LoadCount++ > 0) return;
  Tavrel::InitializeUnit();
  TavrelReg::InitializeUnit(PackageInstance());
  // Lives until the function returns, so Register runs while this object exists.
  Platform::TRegisteringPackage Registering(PackageName);
  TavrelReg::Register();
}

Platform::TDesignPackage DesignPackage() {
  return {PackageName, PackageDescription, PackageInstance(), LoadPackage, UnloadPackage};
}

void UnloadPackage() {
  if (LoadCount == 0 || --LoadCount > 0) return;
  // The package leaves the designer first, while the units behind it are still initialized.
  Platform::UnregisterPackage(PackageName);
  TavrelReg::FinalizeUnit();
  Tavrel::FinalizeUnit();
}

} // namespace Tavrel4
