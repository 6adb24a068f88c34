#pragma once
// TDesignPackage: a design-time package as a program hands it to the form designer: the name its
// registrations are tagged with, the description the designer lists, the module its palette
// bitmaps are looked for in, and how it is loaded (its units start and its Register runs) and
// unloaded again. The designer loads the packages it is given and no others.

#include "Platform/Resources/Resources.h"

#include <string>

namespace Platform {

struct TDesignPackage {
  std::string Name;
  std::string Description;
  HINSTANCE Module = nullptr;
  void (*Load)() = nullptr;
  void (*Unload)() = nullptr;
};

} // namespace Platform
