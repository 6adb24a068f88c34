#pragma once
// TLoadedPackages: the packages a program hands the designer, loaded in the order given for the
// lifetime of the object and unloaded in reverse, so that a package registering on top of
// another's classes is gone before them.

#include "Platform/Designer/DesignPackage.h"

#include <vector>

namespace TavrelDesigner {

class TLoadedPackages {
public:
  explicit TLoadedPackages(std::vector<Platform::TDesignPackage> Packages);
  ~TLoadedPackages();
  TLoadedPackages(const TLoadedPackages&) = delete;
  TLoadedPackages& operator=(const TLoadedPackages&) = delete;

  const std::vector<Platform::TDesignPackage>& Packages() const { return FPackages; }

private:
  void UnloadFrom(size_t Count);

  std::vector<Platform::TDesignPackage> FPackages;
};

} // namespace TavrelDesigner
