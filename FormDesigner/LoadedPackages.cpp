#include "FormDesigner/LoadedPackages.h"

namespace TavrelDesigner {

using namespace Platform;

TLoadedPackages::TLoadedPackages(std::vector<TDesignPackage> Packages)
    : FPackages(std::move(Packages)) {
  size_t Loaded = 0;
  try {
    for (; Loaded < FPackages.size(); ++Loaded)
      if (FPackages[Loaded].Load != nullptr) FPackages[Loaded].Load();
  } catch (...) {
    UnloadFrom(Loaded); // a package that failed to load leaves the others as they were
    throw;
  }
}

TLoadedPackages::~TLoadedPackages() {
  UnloadFrom(FPackages.size());
}

void TLoadedPackages::UnloadFrom(size_t Count) {
  while (Count > 0) {
    const TDesignPackage& Package = FPackages[--Count];
    if (Package.Unload != nullptr) Package.Unload();
  }
}

} // namespace TavrelDesigner
