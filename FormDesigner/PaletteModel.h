#pragma once
// TPaletteModel: the component palette as the designer shows it: one page per registered page
// in the order the pages were made, each with its classes in registration order, their names
// as hints and their palette bitmaps (the resource named after the class in capitals, looked
// for in the modules of the loaded packages), and the loaded packages with their descriptions.

#include "Platform/Classes/TypeInfo.h"
#include "Platform/Designer/DesignPackage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Resources/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace TavrelDesigner {

struct TPaletteItem {
  const Platform::TClassInfo* Class = nullptr;
  std::string Hint;                          // the class name
  std::shared_ptr<Platform::TBitmap> Bitmap; // nullptr when no module has one
};

struct TPalettePage {
  std::string Name;
  std::vector<TPaletteItem> Items;
};

class TPaletteModel {
public:
  // Reads the registry's pages now; the packages' modules are where the bitmaps come from.
  explicit TPaletteModel(std::vector<Platform::TDesignPackage> Packages);

  const std::vector<TPalettePage>& Pages() const { return FPages; }
  const std::vector<Platform::TDesignPackage>& Packages() const { return FPackages; }
  // The class of that name on any page (case ignored), or nullptr.
  const Platform::TClassInfo* FindClass(const std::string& ClassName) const;

private:
  std::vector<Platform::TDesignPackage> FPackages;
  std::vector<TPalettePage> FPages;
};

// The palette as text, one line per page: "Tavrel: TLayer TImageLayer TButtonLayer".
std::vector<std::string> PaletteLines(const TPaletteModel& Palette);

} // namespace TavrelDesigner
