// Every enumeration, subrange and set property of the layer classes through the inspector's
// editors, as the package registers them: each value the list offers is taken and shows again
// as itself, stored at its own ordinal; a value outside a subrange is refused.
#include "DesignerFixture.h"
#include "Platform/Designer/DesignRegistry.h"

using namespace DesignerFixture;

namespace {

class LayerProperties : public DesignerTest {
protected:
  LayerProperties() { OpenExisting(File("layers.dfm")); }
};

TEST_F(LayerProperties, EveryOfferedValueIsStoredAtItsOrdinalAndShownAgain) {
  int Checked = 0;
  for (const char* Class : {"TLayer", "TImageLayer", "TButtonLayer"}) {
    TComponent& Layer = Host->Add(Class, {8, 8});
    for (const TPropInfo& P : Layer.ClassInfo()->Properties()) {
      if (P.Kind != tkEnumeration && P.Kind != tkSet) continue;
      auto Editor = GetPropertyEditor(Layer, P.Name);
      if (Editor == nullptr || Editor->GetAttributes().Contains(paReadOnly)) continue;
      const std::vector<std::string> Values = Editor->GetValues();
      for (std::size_t I = 0; I < Values.size(); ++I) {
        SCOPED_TRACE(std::string(Class) + "." + P.Name + " = " + Values[I]);
        const std::string Text = P.Kind == tkSet ? "[" + Values[I] + "]" : Values[I];
        ASSERT_NO_THROW(Editor->SetValue(Text));
        EXPECT_EQ(Editor->GetValue(), Text);
        const Int64 Expected =
            P.Kind == tkSet ? Int64{1} << I : P.Enum->First + static_cast<Int64>(I);
        EXPECT_EQ(P.GetOrd(Layer), Expected);
        ++Checked;
      }
    }
  }
  EXPECT_GT(Checked, 20) << "the layer classes publish enumerations";
}

TEST_F(LayerProperties, SubrangesTakeTheirEndsAndRefuseWhatLiesPast) {
  int Checked = 0;
  for (const char* Class : {"TLayer", "TImageLayer", "TButtonLayer"}) {
    TComponent& Layer = Host->Add(Class, {8, 8});
    for (const TPropInfo& P : Layer.ClassInfo()->Properties()) {
      // The layers' own subranges (a control's size has rules of its own).
      const bool Subrange = P.Kind == tkInteger && P.MinValue > INT32_MIN &&
                            P.MaxValue < INT32_MAX && P.FromIdent == nullptr &&
                            TControl::StaticClassInfo().FindProperty(P.Name) == nullptr;
      if (!Subrange) continue;
      auto Editor = GetPropertyEditor(Layer, P.Name);
      if (Editor == nullptr || Editor->GetAttributes().Contains(paReadOnly)) continue;
      SCOPED_TRACE(std::string(Class) + "." + P.Name);
      for (const Int64 End : {P.MinValue, P.MaxValue}) {
        ASSERT_NO_THROW(Editor->SetValue(std::to_string(End)));
        EXPECT_EQ(Editor->GetValue(), std::to_string(End));
      }
      EXPECT_THROW(Editor->SetValue(std::to_string(P.MaxValue + 1)), EPropertyError);
      EXPECT_THROW(Editor->SetValue(std::to_string(P.MinValue - 1)), EPropertyError);
      ++Checked;
    }
  }
  EXPECT_GT(Checked, 0) << "the layer classes publish subranges";
}

} // namespace
