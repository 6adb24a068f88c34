/*
 * Checks how the designer registry picks a property editor and keeps the palette pages, and how
 * editors read values. The fixture registers under the package name "Test" while Registering is
 * alive, and its destructor removes those registrations so that they do not reach the next test.
 * Tagged editors return their number as the value, so EditorValue tells which registration won.
 * TRig and TBigRig supply the properties and the class hierarchy to match against.
 */
#include "Platform/Designer/DesignRegistry.h"

#include "Platform/Classes/Component.h"
#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class TPart : public TPersistent {};
class TSpecialPart : public TPart {};

// Two component classes, the second derived from the first, each publishing two parts.
class TRig : public TComponent {
public:
  explicit TRig(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info("TRig", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
      TClassBuilder<TRig>(I)
          .Object("Front", [](TRig& R) { return &R.Front; })
          .Object("Back", [](TRig& R) { return &R.Back; })
          .Integer("Size", &TRig::Size, &TRig::SetSize, 0);
    });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }

  TPart Front;
  TSpecialPart Back;

private:
  int FSize = 7;
};

class TBigRig : public TRig {
public:
  using TRig::TRig;
  static const TClassInfo& StaticClassInfo() {
    // No builder is given, so Front, Back and Size are found through the parent info of TRig.
    static const TClassInfo Info("TBigRig", &TRig::StaticClassInfo());
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

// Editors that say who they are through their value.
template <int Tag> class TTaggedEditor : public TClassProperty {
public:
  using TClassProperty::TClassProperty;
  std::string GetValue() const override { return std::to_string(Tag); }
};

class DesignRegistryTest : public ::testing::Test {
protected:
  // Runs while Registering still exists, since members are destroyed after the destructor body.
  ~DesignRegistryTest() override { UnregisterPackage("Test"); }

  std::string EditorValue(TRig& Rig, const std::string& Property) {
    // The property must exist: for an unknown name GetPropertyEditor returns null, which the next
    // test checks directly.
    return GetPropertyEditor(Rig, Property)->GetValue();
  }

  TRegisteringPackage Registering{"Test"};
};

TEST_F(DesignRegistryTest, DefaultsWithoutRegistrations) {
  TRig Rig(nullptr);
  EXPECT_EQ(EditorValue(Rig, "Front"), "(TPart)");
  EXPECT_EQ(EditorValue(Rig, "Size"), "7");
  EXPECT_EQ(GetPropertyEditor(Rig, "Nothing"), nullptr);
}

// The registrations add up within the test, so their order matters. Editor 2 replaces 1 as its
// equal, 3 wins for Front of a TBigRig but not of a TRig, and 4 wins for Back without touching
// Front.
TEST_F(DesignRegistryTest, TheMostSpecificMatchWinsAndTheLatestAmongEquals) {
  RegisterPropertyEditor(TypeInfoOf<TPart>(), nullptr, "", EditorClassOf<TTaggedEditor<1>>());
  TRig Rig(nullptr);
  TBigRig Big(nullptr);
  EXPECT_EQ(EditorValue(Rig, "Front"), "1");
  EXPECT_EQ(EditorValue(Rig, "Back"), "1"); // a derived type is edited as its base
  EXPECT_EQ(EditorValue(Rig, "Size"), "7"); // not an object

  RegisterPropertyEditor(TypeInfoOf<TPart>(), nullptr, "", EditorClassOf<TTaggedEditor<2>>());
  EXPECT_EQ(EditorValue(Rig, "Front"), "2");

  RegisterPropertyEditor(TypeInfoOf<TPart>(), &TBigRig::StaticClassInfo(), "",
                         EditorClassOf<TTaggedEditor<3>>());
  EXPECT_EQ(EditorValue(Rig, "Front"), "2");
  EXPECT_EQ(EditorValue(Big, "Front"), "3");

  // "back" matches the published name Back, so property names are compared without regard to case.
  RegisterPropertyEditor(TypeInfoOf<TPart>(), nullptr, "back", EditorClassOf<TTaggedEditor<4>>());
  EXPECT_EQ(EditorValue(Big, "Back"), "4");
  EXPECT_EQ(EditorValue(Big, "Front"), "3");

  RegisterPropertyEditor(TypeInfoOf<TSpecialPart>(), nullptr, "",
                         EditorClassOf<TTaggedEditor<5>>());
  EXPECT_EQ(EditorValue(Rig, "Front"), "2"); // a TPart is no TSpecialPart
}

TEST_F(DesignRegistryTest, PalettePagesKeepTheirOrderAndUnregisteringEmptiesThem) {
  RegisterComponents("One", {&TRig::StaticClassInfo()});
  RegisterComponents("Two", {&TBigRig::StaticClassInfo()});
  // Joins the page "One": page names ignore case too, the first spelling stays, and the class is
  // appended after TRig.
  RegisterComponents("one", {&TBigRig::StaticClassInfo()});
  EXPECT_EQ(PalettePages(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(PaletteClasses("One"), (std::vector<const TClassInfo*>{&TRig::StaticClassInfo(),
                                                                   &TBigRig::StaticClassInfo()}));
  // The fixture's destructor unregisters the same name again, so a repeated call has to be
  // accepted.
  UnregisterPackage("Test");
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_TRUE(PaletteClasses("One").empty());
}

// Needs no registration, as the editors are built straight on the property info. Reading the
// object as an ordinal, or the integer as an object, raises instead of returning a converted
// value.
TEST(PropertyEditorTest, OrdinalAccessOnAnObjectPropertyIsAnError) {
  TRig Rig(nullptr);
  TClassProperty Front(Rig, *Rig.ClassInfo()->FindProperty("Front"));
  EXPECT_EQ(Front.GetObjectValue(), &Rig.Front);
  EXPECT_THROW(Front.GetOrdValue(), EInvalidOperation);
  TPropertyEditor Size(Rig, *Rig.ClassInfo()->FindProperty("Size"));
  EXPECT_EQ(Size.GetOrdValue(), 7);
  EXPECT_THROW(Size.GetObjectValue(), EInvalidOperation);
}

} // namespace
