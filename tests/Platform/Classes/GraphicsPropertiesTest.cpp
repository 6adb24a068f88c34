// Fonts and pictures as nested properties of a component: the font's published properties as
// the platform's forms store them, and a picture's "Data" from a real form file.
#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/Component.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Graphics/Canvas/Font.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "StreamHelpers.h"
#include "Support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Platform;
using namespace TestClasses;

namespace {

// The smallest component that has a font and a picture to stream. Both are plain members, and the
// class info hands out their addresses, so reading a form changes them in place.
class TPictureHolder : public TComponent {
public:
  explicit TPictureHolder(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info(
        "TPictureHolder", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
          TClassBuilder<TPictureHolder>(I)
              .Object("Font", [](TPictureHolder& H) { return &H.Font; })
              .Object("Picture", [](TPictureHolder& H) { return &H.Picture; })
              .Creatable();
        });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  TFont Font;
  TPicture Picture;
};

class GraphicsProperties : public testing::Test {
protected:
  void SetUp() override {
    // Runs before each test, so the same class is registered more than once in a run.
    RegisterClass(TPictureHolder::StaticClassInfo());
    H.SetName("H");
  }
  TPictureHolder H{nullptr};
};

TEST_F(GraphicsProperties, FontIsStoredAsTheIdeStoresIt) {
  // Charset and colour are written by name. Pitch is left out while it has its default, so the
  // values set below also test a property that is missing from this text.
  EXPECT_EQ(ToText(&H), "object H: TPictureHolder\r\n"
                        "  Font.Charset = DEFAULT_CHARSET\r\n"
                        "  Font.Color = clWindowText\r\n"
                        "  Font.Height = -11\r\n"
                        "  Font.Name = 'MS Sans Serif'\r\n"
                        "  Font.Style = []\r\n"
                        "end\r\n");
  H.Font.SetStyle({fsBold, fsUnderline});
  H.Font.SetCharset(204);
  H.Font.SetPitch(fpFixed);
  TPictureHolder Back(nullptr);
  ReadText(ToText(&H), &Back);
  EXPECT_EQ(Back.Font.Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(Back.Font.Charset(), 204);
  EXPECT_EQ(Back.Font.Pitch(), fpFixed);
  EXPECT_NE(ToText(&H).find("Font.Charset = RUSSIAN_CHARSET"), std::string::npos);
  // Against an equal ancestor nothing of the font is stored.
  EXPECT_EQ(ToText(&Back, &H), "inherited H: TPictureHolder\r\nend\r\n");
}

TEST_F(GraphicsProperties, PictureDataFromARealFormRoundTrips) {
  const auto File = std::filesystem::path(TestSupport::SharedDir()) /
                    "corpus/forms/inno-setup/binary-2018/CompStartup.dfm";
  if (!std::filesystem::exists(File)) GTEST_SKIP() << "no form corpus at " << File;
  std::ifstream In(File, std::ios::binary);
  const std::vector<Byte> Data{std::istreambuf_iterator<char>(In), {}};
  // Find the first Picture.Data in the tree.
  std::vector<Byte> Stored;
  // A std::function because the lambda has to call itself. Properties are looked at before
  // children, and the empty check keeps the first match from being overwritten.
  std::function<void(const TFormObject&)> Walk = [&](const TFormObject& O) {
    for (const auto& P : O.Properties)
      if (P.Name == "Picture.Data" && Stored.empty()) Stored = P.Value.Bytes;
    for (const auto& C : O.Children)
      Walk(C);
  };
  Walk(ReadFormFile(Data));
  ASSERT_FALSE(Stored.empty());

  std::string Hex;
  // Each byte becomes two digits, the high half first: 0x4D gives 4D.
  for (Byte B : Stored)
    Hex += "0123456789ABCDEF"[B >> 4], Hex += "0123456789ABCDEF"[B & 15];
  ReadText("object H: TPictureHolder\n  Picture.Data = {" + Hex + "}\nend\n", &H);
  ASSERT_NE(H.Picture.Graphic(), nullptr);
  EXPECT_EQ(H.Picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(H.Picture.Width(), 16);
  TMemoryStream Binary;
  WriteComponent(Binary, &H);
  // The tree reader shows the stored bytes themselves, so the check covers what was written and
  // not just how the picture looks.
  const TFormObject Written = ReadFormTree(Binary.Memory(), Binary.Bytes().size());
  const auto Picture =
      std::find_if(Written.Properties.begin(), Written.Properties.end(),
                   [](const TFormProperty& P) { return P.Name == "Picture.Data"; });
  // Must stop the test here, because the next line reads through the iterator.
  ASSERT_NE(Picture, Written.Properties.end());
  EXPECT_EQ(Picture->Value.Bytes, Stored);

  // An empty picture stores nothing; against an equal ancestor neither.
  TPictureHolder Empty(nullptr);
  EXPECT_EQ(ToText(&Empty).find("Picture.Data"), std::string::npos);
  TPictureHolder Same(nullptr);
  Same.Picture.Assign(&H.Picture);
  EXPECT_EQ(ToText(&Same, &H).find("Picture.Data"), std::string::npos);
  // An empty picture does differ from an ancestor that has one, so it has to be stored; if it were
  // left out, the ancestor's picture would reappear on loading.
  EXPECT_NE(ToText(&Empty, &H).find("Picture.Data"), std::string::npos);
}

} // namespace
