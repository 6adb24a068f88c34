#pragma once
// The package module Tavrel4: units Channels, Tavrel and TavrelReg, the description and the
// resources (palette bitmaps, the editor form's layout). Loading it initializes the units in
// order and registers them with the designer; unloading undoes that in reverse.

#include "Platform/Designer/DesignPackage.h"
#include "Platform/Resources/Resources.h"

#include <string>
#include <vector>

namespace Tavrel4 {

inline constexpr const char* PackageName = "Tavrel4";
inline constexpr const char* PackageDescription = "Tavrel Components";

// The units in initialization order.
const std::vector<std::string>& PackageUnits();
Platform::HINSTANCE PackageInstance();

// Loads nest: only the first load and the matching last unload do any work.
void LoadPackage();
void UnloadPackage();

// The package as a program hands it to the form designer.
Platform::TDesignPackage DesignPackage();

// Loads the package for the lifetime of the object.
class TPackageScope {
public:
  TPackageScope() { LoadPackage(); }
  ~TPackageScope() { UnloadPackage(); }
  TPackageScope(const TPackageScope&) = delete;
  TPackageScope& operator=(const TPackageScope&) = delete;
};

} // namespace Tavrel4
