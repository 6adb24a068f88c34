// The designer loads the packages the program hands it, and only those: their classes are on
// the palette while it is open, and gone once it is closed.
#include "FormDesigner/LoadedPackages.h"

#include "DesignerFixture.h"
#include "Platform/Designer/DesignRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace {

using namespace DesignerFixture;

bool HasPage(const std::string& Page) {
  const std::vector<std::string> Pages = PalettePages();
  return std::find(Pages.begin(), Pages.end(), Page) != Pages.end();
}

class LoadedPackagesTest : public DesignerTest {};

TEST_F(LoadedPackagesTest, ThePaletteHoldsTheHandedPackagesWhileTheDesignerIsOpen) {
  struct Case {
    const char* Name;
    std::vector<TDesignPackage> Handed;
    bool LayersOnPalette;
    std::string Listed; // the palette's packages, by name
  };
  const Case Cases[] = {
      {"none", {}, false, ""},
      {"the layer controls' package", Packages(), true, Tavrel4::PackageName},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    {
      TDesignerHost Designer(File("form.dfm"), C.Handed);
      EXPECT_EQ(Designer.Palette().FindClass("TLayer") != nullptr, C.LayersOnPalette);
      EXPECT_EQ(HasPage("Tavrel"), C.LayersOnPalette);
      EXPECT_NE(Designer.Palette().FindClass("TButton"), nullptr); // the designer's own page
      std::string Listed;
      for (const TDesignPackage& P : Designer.Palette().Packages())
        Listed += P.Name;
      EXPECT_EQ(Listed, C.Listed);
    }
    EXPECT_FALSE(HasPage("Tavrel"));
  }
}

// Packages that record their loads and unloads, and one that fails to load.
std::vector<std::string> Log;
void LoadFirst() {
  Log.push_back("load first");
}
void UnloadFirst() {
  Log.push_back("unload first");
}
void LoadSecond() {
  Log.push_back("load second");
}
void UnloadSecond() {
  Log.push_back("unload second");
}
void LoadBroken() {
  throw std::runtime_error("broken package");
}

TEST(LoadedPackages, LoadInTheOrderGivenAndUnloadInReverse) {
  Log.clear();
  {
    TLoadedPackages Loaded({{"First", "", nullptr, LoadFirst, UnloadFirst},
                            {"Second", "", nullptr, LoadSecond, UnloadSecond}});
    EXPECT_EQ(Log, (std::vector<std::string>{"load first", "load second"}));
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"load first", "load second", "unload second",
                                           "unload first"}));
}

TEST(LoadedPackages, APackageThatFailsToLoadUnloadsTheOnesBeforeIt) {
  Log.clear();
  EXPECT_THROW(TLoadedPackages({{"First", "", nullptr, LoadFirst, UnloadFirst},
                                {"Broken", "", nullptr, LoadBroken, UnloadSecond}}),
               std::runtime_error);
  EXPECT_EQ(Log, (std::vector<std::string>{"load first", "unload first"}));
}

} // namespace
