/*
 * Loads the demo form from its text file into a fresh form before each test, then checks it three
 * ways: the layers' stored properties, a write back to text, and a button's fade under simulated
 * mouse and clock.
 */
#include "LayerFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Support/TestPaths.h"

#include <fstream>
#include <iterator>

using namespace LayerFixture;

namespace {

std::string DemoFile() {
  return TestSupport::SourceDir() + "/examples/demo.dfm";
}

// Binary mode keeps the line ends as stored, because the round trip compares every byte.
std::string ReadText(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

} // namespace

class DemoFormTest : public LayerTest {
protected:
  DemoFormTest() {
    Form = std::make_unique<TForm>(nullptr);
    TFileStream File(DemoFile(), fmOpenRead);
    ReadComponentFile(File, Form.get());
  }
  // Null when the name is missing or belongs to another class, so callers assert before use.
  template <class T> T* Find(const char* Name) {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }
};

TEST_F(DemoFormTest, LoadsEveryLayerWithItsChannelsAndPicture) {
  auto* Backdrop = Find<TImageLayer>("Backdrop");
  ASSERT_NE(Backdrop, nullptr);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(Backdrop->Image()->Graphic()), nullptr);
  auto* Framed = Find<TLayer>("Framed");
  ASSERT_NE(Framed, nullptr);
  EXPECT_TRUE(Framed->Mask()->Active());
  EXPECT_EQ(Framed->MaskAlign(), Channels::aFrame);
  EXPECT_EQ(Framed->CaptionFX(), tfxEmboss);
  auto* Button = Find<TButtonLayer>("Button1");
  ASSERT_NE(Button, nullptr);
  EXPECT_TRUE(Button->Glyph()->Active());
  EXPECT_EQ(Button->Glyph()->Mode(), Channels::cmColorChannel);
  EXPECT_EQ(Button->GlyphInactive(), 96);
  // At rest the power follows the loaded GlyphInactive, not a new button's 64.
  EXPECT_EQ(Button->Power(), 96);
}

TEST_F(DemoFormTest, SavesBackAsItWasRead) {
  TMemoryStream Binary;
  WriteComponent(Binary, Form.get());
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  const std::string Written(reinterpret_cast<const char*>(Text.Memory()),
                            static_cast<std::size_t>(Text.Size()));
  EXPECT_EQ(Written, ReadText(DemoFile()));
}

TEST_F(DemoFormTest, ButtonsLightUnderTheMouseAndFade) {
  ShowAndPaint();
  auto* Button = Find<TButtonLayer>("Button2");
  ASSERT_NE(Button, nullptr);
  Backend.MouseMove(Button->ClientToScreen({10, 16})); // on the left bar of the pause glyph
  EXPECT_EQ(Button->Power(), 255);
  Backend.MouseMove(Form->ClientToScreen({5, 5}));
  // Leaving only starts the fade: the power holds at 255 until the first tick and needs eight to
  // rest at 96.
  Backend.AdvanceClock(8 * 50);
  EXPECT_EQ(Button->Power(), 96);
}
