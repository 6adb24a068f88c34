/*
 * Checks what loading the package sets up and what unloading takes back: the unit order, the
 * palette page, the bitmap resources and the channel editor. Tests on the fixture run with the
 * package already loaded by its TPackageScope member. The unloading test opens its own scopes
 * instead, because a scope held by the fixture would keep the package loaded to the end.
 */
#include "PackageFixture.h"
#include "Platform/Designer/DesignRegistry.h"

using namespace PackageFixture;

namespace {

using PackageModuleTest = PackageTest;

TEST_F(PackageModuleTest, UnitsInOrderAndInitializedOnce) {
  EXPECT_EQ(Tavrel4::PackageUnits(), (std::vector<std::string>{"Channels", "Tavrel", "TavrelReg"}));
  EXPECT_EQ(Tavrel::UnitInitCount(), 1);
}

TEST_F(PackageModuleTest, PalettePageHoldsTheThreeControlsInOrder) {
  const std::vector<const TClassInfo*> Expected{&Tavrel::TLayer::StaticClassInfo(),
                                                &Tavrel::TImageLayer::StaticClassInfo(),
                                                &Tavrel::TButtonLayer::StaticClassInfo()};
  EXPECT_EQ(PaletteClasses("Tavrel"), Expected);
}

TEST_F(PackageModuleTest, PaletteBitmapsAre24By24With4BitsPerPixel) {
  for (const char* Name : {"TLAYER", "TIMAGELAYER", "TBUTTONLAYER"}) {
    SCOPED_TRACE(Name);
    const TResourceEntry* E = FindResource(Tavrel4::PackageInstance(), Name, RT_BITMAP);
    ASSERT_NE(E, nullptr);
    // A bitmap resource starts with the 40-byte header and has no file header before it. Then come
    // 16 palette entries of 4 bytes and 24 rows of 12 bytes (24 pixels at 4 bits), 392 bytes in
    // all.
    ASSERT_GE(E->Size, 40u + 16u * 4u + 24u * 12u);
    auto Read32 = [E](std::size_t At) {
      return static_cast<std::int32_t>(E->Data[At] | E->Data[At + 1] << 8 | E->Data[At + 2] << 16 |
                                       E->Data[At + 3] << 24);
    };
    EXPECT_EQ(Read32(0), 40);
    EXPECT_EQ(Read32(4), 24);
    EXPECT_EQ(Read32(8), 24);
    EXPECT_EQ(E->Data[14], 4);
    // The standard palette: entry 7 silver, entry 8 grey.
    EXPECT_EQ(Read32(40 + 7 * 4), 0xC0C0C0);
    EXPECT_EQ(Read32(40 + 8 * 4), 0x808080);
  }
}

TEST(PackageLoadTest, UnloadingRemovesTheRegistrationsAndFinalizesTheUnits) {
  THeadlessBackend Backend(GoodScreen());
  {
    Tavrel4::TPackageScope Outer;
    {
      // Scopes nest: the end of the inner one leaves the three classes in place, and the end of
      // the outer one unloads.
      Tavrel4::TPackageScope Inner;
      EXPECT_EQ(PaletteClasses("Tavrel").size(), 3u);
    }
    EXPECT_EQ(PaletteClasses("Tavrel").size(), 3u);
    EXPECT_NE(TavrelReg::HInstance(), nullptr);
  }
  EXPECT_TRUE(PaletteClasses("Tavrel").empty());
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_EQ(TavrelReg::HInstance(), nullptr);
  EXPECT_EQ(Tavrel::UnitInitCount(), 0);
  // A layer can still be made after unloading, but its Mask no longer gets the channel editor.
  Tavrel::TLayer Layer(nullptr);
  EXPECT_EQ(dynamic_cast<TavrelReg::TChannelProperty*>(GetPropertyEditor(Layer, "Mask").get()),
            nullptr);
}

} // namespace
