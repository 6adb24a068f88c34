// The host's calls: a form file loads with every class known and its unanswered events listed,
// and renders headless after steps applied in order.
#include "Host/FormLoader.h"
#include "Host/HeadlessRender.h"
#include "Platform/Core/Exceptions.h"
#include "Tavrel/Layer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Platform;
using namespace TavrelHost;

std::vector<Byte> Bytes(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

bool SamePixels(const TDibSection& A, const TDibSection& B) {
  return A.Width() == B.Width() && A.Height() == B.Height() &&
         std::memcmp(A.Bits(), B.Bits(), A.DataSize()) == 0;
}

TEST(FormLoader, ReadsAnyRootAndListsTheEventsNothingAnswers) {
  const TLoadedForm Loaded = LoadFormBytes(Bytes(R"(object Form1: TSomeDesignersForm
  ClientHeight = 40
  ClientWidth = 60
  OnCreate = FormCreate
  OnClick = FormClick
  object Layer1: TLayer
    Width = 20
    Height = 10
    OnMouseEnter = LayerEnter
  end
end
)"));
  ASSERT_NE(Loaded.Form, nullptr);
  EXPECT_EQ(Loaded.Form->Name(), "Form1");
  EXPECT_NE(dynamic_cast<Tavrel::TLayer*>(Loaded.Form->FindComponent("Layer1")), nullptr);
  EXPECT_EQ(Loaded.UnboundEvents,
            (std::vector<std::string>{"FormClick", "FormCreate", "LayerEnter"}));
}

// An invalid value names itself and what the property takes, and in a text form its line.
TEST(FormLoader, InvalidValuesNameTheValueWhatIsAllowedAndTheLine) {
  const std::string Text = "object F: TForm\n"
                           "  object B1: TButtonLayer\n"
                           "    Left = 4\n"
                           "    GlyphActive = 300\n"
                           "  end\n"
                           "  object L1: TLayer\n"
                           "    CaptionFX = tfxGlow\n"
                           "  end\n"
                           "end\n";
  struct TCase {
    std::string Form;
    const char* Message;
  } Cases[] = {
      {Text, "Error reading F.B1.GlyphActive: 300 is not a value from 0 to 255 on line 4"},
      {Text.substr(0, Text.find("    GlyphActive")) + Text.substr(Text.find("  end")),
       "Error reading F.L1.CaptionFX: tfxGlow is not one of tfxNone, tfxShadow, tfxEmboss on line "
       "6"},
  };
  for (const TCase& C : Cases) {
    try {
      LoadFormBytes(Bytes(C.Form));
      ADD_FAILURE() << "loaded";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST(FormLoader, RefusesWhatIsNoFormFile) {
  EXPECT_THROW(LoadFormBytes(Bytes("not a form at all")), Exception);
  EXPECT_THROW(LoadFormFile("/nonexistent/form.dfm"), Exception);
}

TEST(HeadlessRender, AppliesStepsInOrder) {
  const std::string Demo = std::string(TAVREL_SOURCE_DIR) + "/examples/demo.dfm";
  const TPoint OnButton{184, 284}, Away{10, 10};
  const auto AtRest = RenderFormFileHeadless(Demo);
  const auto Lit = RenderFormFileHeadless(Demo, std::nullopt, {TMouseStep{OnButton}});
  const auto Faded = RenderFormFileHeadless(
      Demo, std::nullopt, {TMouseStep{OnButton}, TMouseStep{Away}, TAfterStep{400}});
  const auto Small = RenderFormFileHeadless(Demo, TPoint{120, 90});
  EXPECT_FALSE(SamePixels(*AtRest, *Lit));
  EXPECT_TRUE(SamePixels(*AtRest, *Faded)) << "eight 50 ms steps end at rest";
  EXPECT_EQ(Small->Width(), 120);
  EXPECT_EQ(Small->Height(), 90);
}

} // namespace
