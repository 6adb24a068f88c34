/*
 * Checks the design-time editor that the package registers for channel properties: the text it
 * shows, its attributes, and the modal form that Edit opens. Edit does not return while the form
 * is up, so the tests set Application().OnIdle beforehand and let that handler find the form
 * through the screen, act on it and close it. EditorOf looks the editor up in the registry and
 * keeps it in the fixture, whose base class loads the package and supplies the headless screen.
 */
#include "PackageFixture.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Designer/DesignRegistry.h"

using namespace PackageFixture;
using Channels::cmAlphaChannel;
using Channels::cmColorChannel;
using TavrelReg::TChannelEdit;
using TavrelReg::TChannelProperty;

namespace {

// A component of a class outside the layer controls that publishes a channel, and may hold none.
class TStencilHolder : public TComponent {
public:
  explicit TStencilHolder(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info(
        "TStencilHolder", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
          // The getter hands out a bare pointer while the holder keeps ownership. After
          // Stencil.reset() it returns null, which is how a property with no channel is made.
          TClassBuilder<TStencilHolder>(I).Object(
              "Stencil", [](TStencilHolder& H) { return H.Stencil.get(); });
        });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  std::unique_ptr<TChannel> Stencil = std::make_unique<TChannel>(cmAlphaChannel);
};

class ChannelPropertyTest : public PackageTest {
protected:
  // The registered editor of the property, which must be the channel editor.
  TChannelProperty& EditorOf(TPersistent& Component, const std::string& Property) {
    // The fixture owns the editor, so the returned reference holds until the next EditorOf call
    // replaces it.
    Editor = GetPropertyEditor(Component, Property);
    // A missing editor and one of another class both end as null here, and either raises below.
    auto* Typed = dynamic_cast<TChannelProperty*>(Editor.get());
    if (Typed == nullptr) throw std::runtime_error(Property + " has no channel editor");
    return *Typed;
  }
  // The modal editor form while it is shown, found through the screen.
  static TChannelEdit* ShownEditor() {
    for (int I = 0; I < Screen().FormCount(); ++I)
      if (auto* F = dynamic_cast<TChannelEdit*>(Screen().Forms(I)); F && F->Visible()) return F;
    return nullptr;
  }

  std::unique_ptr<TPropertyEditor> Editor;
};

TEST_F(ChannelPropertyTest, ValueTextFollowsTheGlyphThroughAnImport) {
  Tavrel::TButtonLayer Layer(nullptr);
  TChannelProperty& Glyph = EditorOf(Layer, "Glyph");
  EXPECT_EQ(Glyph.GetValue(), "(None)");

  // The answer is queued before Edit, because the click on SBOpen asks for it while Edit is still
  // running.
  Accept(ChannelFile("glyph.bmp", cmColorChannel, 32, 20, 5));
  Application().OnIdle = [](TObject*, bool&) {
    TChannelEdit* F = ShownEditor();
    F->SBOpen->Click();
    F->Close();
  };
  Glyph.Edit();
  Application().OnIdle = nullptr;
  EXPECT_EQ(Glyph.GetValue(), "(32 x 20)");
  EXPECT_EQ(Layer.Glyph()->Size(), (TPoint{32, 20}));
}

TEST_F(ChannelPropertyTest, AttributesAddTheDialogAndDropTheSubProperties) {
  Tavrel::TLayer Layer(nullptr);
  TChannelProperty& Mask = EditorOf(Layer, "Mask");
  // A generic editor on the same property gives the baseline, so the test pins down the difference
  // and not the whole set.
  TPropertyAttributes Base = TClassProperty(Layer, Mask.GetPropInfo()).GetAttributes();
  EXPECT_EQ(Mask.GetAttributes(), Base.Include(paDialog).Exclude(paSubProperties));
  EXPECT_TRUE(Mask.GetAttributes().Contains(paDialog));
  EXPECT_FALSE(Mask.GetAttributes().Contains(paSubProperties));
  EXPECT_TRUE(Mask.GetAttributes().Contains(paReadOnly));
}

TEST_F(ChannelPropertyTest, AnotherComponentClassGetsTheSameEditor) {
  TStencilHolder Holder(nullptr);
  Holder.Stencil = FilledChannel(cmAlphaChannel, 3, 4, 1);
  EXPECT_EQ(EditorOf(Holder, "Stencil").GetValue(), "(3 x 4)");
}

// Guards against the registry choosing the editor by the value's class, which gave a property
// holding no channel the generic editor ("" with sub-properties).
TEST_F(ChannelPropertyTest, NoChannelReadsAsEmptyParenthesesAndEditsNothing) {
  TStencilHolder Holder(nullptr);
  Holder.Stencil.reset();
  TChannelProperty& Editor = EditorOf(Holder, "Stencil");
  EXPECT_EQ(Editor.GetValue(), "()");
  EXPECT_TRUE(Editor.GetAttributes().Contains(paDialog));
  const int Forms = Screen().FormCount();
  bool Shown = false;
  // A modal form would idle and set Shown. That and the unchanged form count show that Edit opened
  // nothing.
  Application().OnIdle = [&](TObject*, bool&) { Shown = true; };
  Editor.Edit();
  Application().OnIdle = nullptr;
  EXPECT_FALSE(Shown);
  EXPECT_EQ(Screen().FormCount(), Forms);
}

TEST_F(ChannelPropertyTest, EditFreesTheFormOnEveryWayOut) {
  auto Mask = FilledChannel(cmAlphaChannel, 6, 6, 100);
  Tavrel::TLayer Layer(nullptr);
  Layer.SetMask(Mask.get());
  TChannelProperty& Editor = EditorOf(Layer, "Mask");
  const int Forms = Screen().FormCount();

  struct TWayOut {
    const char* Name;
    std::function<void(TChannelEdit&)> Act;
    bool Raises;
  };
  // One layer and one editor serve the three rows in turn, so the mask cleared in the second row
  // is still cleared in the third.
  const TWayOut WaysOut[] = {
      {"closed", [](TChannelEdit& F) { F.Close(); }, false},
      {"cleared then closed",
       [](TChannelEdit& F) {
         F.SBClear->Click();
         F.SetModalResult(mrOk);
       },
       false},
      {"an error while shown", [](TChannelEdit&) { throw EInvalidOperation("broken"); }, true},
  };
  for (const TWayOut& Way : WaysOut) {
    SCOPED_TRACE(Way.Name);
    bool Seen = false;
    Application().OnIdle = [&](TObject*, bool&) {
      TChannelEdit* F = ShownEditor();
      ASSERT_NE(F, nullptr);
      // Set before Act, because the last row throws out of the handler.
      Seen = true;
      Way.Act(*F);
    };
    if (Way.Raises)
      EXPECT_THROW(Editor.Edit(), EInvalidOperation);
    else
      Editor.Edit();
    Application().OnIdle = nullptr;
    EXPECT_TRUE(Seen);
    EXPECT_EQ(Screen().FormCount(), Forms);
  }
  // The clear went to the component's own mask and stays.
  EXPECT_FALSE(Layer.Mask()->Active());
  // "(None)" stands for an inactive channel, in contrast to the "()" of a property with no channel
  // at all.
  EXPECT_EQ(Editor.GetValue(), "(None)");
}

} // namespace
