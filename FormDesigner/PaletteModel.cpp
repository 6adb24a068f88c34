/*
 * Builds the palette pages once, in the constructor, from the classes registered at that moment,
 * and pairs each class with a bitmap from the packages' resources. Classes registered later do not
 * appear, so registration has to come first.
 */
#include "FormDesigner/PaletteModel.h"

#include "Platform/Designer/DesignRegistry.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace TavrelDesigner {

using namespace Platform;

namespace {

std::string UpperCase(std::string Text) {
  // Taken as unsigned char because toupper is undefined for negative values other than EOF, which
  // a plain char may hold.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
  return Text;
}

std::shared_ptr<TBitmap> PaletteBitmap(const std::vector<TDesignPackage>& Packages,
                                       const TClassInfo& Class) {
  for (const TDesignPackage& Package : Packages) {
    const TResourceEntry* Entry = FindResource(Package.Module, UpperCase(Class.Name()), RT_BITMAP);
    // The first package in the given order that has a bitmap under the class name wins; if none
    // has one, the result is null.
    if (Entry == nullptr) continue;
    TDecodedBmp Decoded = DecodePackedDib(Entry->Data, Entry->Size);
    auto Bitmap = std::make_shared<TBitmap>();
    Bitmap->SetHandle(std::move(Decoded.Image), Decoded.HasAlpha);
    return Bitmap;
  }
  return nullptr;
}

} // namespace

TPaletteModel::TPaletteModel(std::vector<TDesignPackage> Packages)
    : FPackages(std::move(Packages)) {
  for (const std::string& Page : PalettePages()) {
    TPalettePage P{Page, {}};
    for (const TClassInfo* Class : PaletteClasses(Page))
      P.Items.push_back({Class, Class->Name(), PaletteBitmap(FPackages, *Class)});
    FPages.push_back(std::move(P));
  }
}

const TClassInfo* TPaletteModel::FindClass(const std::string& ClassName) const {
  // Letter case is ignored, and the first match in page order is returned.
  for (const TPalettePage& Page : FPages)
    for (const TPaletteItem& Item : Page.Items)
      if (strcasecmp(Item.Class->Name().c_str(), ClassName.c_str()) == 0) return Item.Class;
  return nullptr;
}

std::vector<std::string> PaletteLines(const TPaletteModel& Palette) {
  std::vector<std::string> Lines;
  for (const TPalettePage& Page : Palette.Pages()) {
    // A page Standard with hints TButton and TEdit gives "Standard: TButton TEdit"; a page without
    // items gives "Standard:".
    std::string Line = Page.Name + ":";
    for (const TPaletteItem& Item : Page.Items)
      Line += " " + Item.Hint;
    Lines.push_back(Line);
  }
  return Lines;
}

} // namespace TavrelDesigner
