/*
 * Checks that the standard controls can be read from form text and written back. Load puts text
 * into a stream and reads it into an existing component; Save writes a component in binary form
 * and converts that to text. The tests compare loaded properties, repeat a full round trip and
 * check that default values are left out. StreamingFixture registers the control classes before
 * each test.
 */
#include "ControlsFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

// Label1 names Button1 as its FocusControl before Button1 appears, so loading must also resolve a
// reference to a later object. Most properties differ from their defaults, so that a value that
// was not read shows up.
const char* const FormText = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Plain'
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 185
    Height = 41
    Alignment = taLeftJustify
    BevelInner = bvLowered
    BevelOuter = bvLowered
    BevelWidth = 2
    BorderWidth = 1
    BorderStyle = bsSingle
    Caption = 'Panel caption'
    FullRepaint = False
    ParentBackground = False
    TabOrder = 0
    object Label1: TLabel
      Left = 4
      Top = 4
      Width = 120
      Height = 30
      AutoSize = False
      Caption = '&Name:'
      Layout = tlCenter
      WordWrap = True
      Transparent = True
      FocusControl = Button1
    end
    object Button1: TButton
      Left = 100
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
  end
  object Image1: TImage
    Left = 8
    Top = 60
    Width = 64
    Height = 64
    Center = True
    Proportional = True
    Stretch = True
  end
end
)";

TComponent* Load(const std::string& Text, TComponent* Into) {
  TMemoryStream In;
  In.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  // Writing leaves the position at the end, so the stream must be rewound before it is read.
  In.SetPosition(0);
  return ReadComponentFile(In, Into);
}

std::string Save(TComponent* Root) {
  TMemoryStream Binary, Text;
  // The component is written in binary form first, and the text is derived from that, so both
  // steps are tested together.
  WriteComponent(Binary, Root);
  Binary.SetPosition(0);
  ObjectBinaryToText(Binary, Text);
  return std::string(Text.Bytes().begin(), Text.Bytes().end());
}

class StreamingFixture : public ControlsFixture {
protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    // The reader finds classes such as TPanel by the names in the text, so they must be registered
    // before Load runs.
    RegisterStdControls();
  }
};

TEST_F(StreamingFixture, PlainControlsLoadFromAFormFile) {
  Load(FormText, Form.get());
  auto* Panel = dynamic_cast<TPanel*>(Form->FindComponent("Panel1"));
  auto* Label = dynamic_cast<TLabel*>(Form->FindComponent("Label1"));
  auto* Button = dynamic_cast<TButton*>(Form->FindComponent("Button1"));
  auto* Image = dynamic_cast<TImage*>(Form->FindComponent("Image1"));
  // ASSERT ends the test here, because the checks below use these pointers.
  ASSERT_TRUE(Panel && Label && Button && Image);
  EXPECT_EQ(Panel->Alignment(), taLeftJustify);
  EXPECT_EQ(Panel->BevelInner(), bvLowered);
  EXPECT_EQ(Panel->BevelWidth(), 2);
  EXPECT_EQ(Panel->BorderStyle(), bsSingle);
  EXPECT_EQ(Panel->Caption(), "Panel caption");
  EXPECT_EQ(Label->Parent(), Panel);
  EXPECT_EQ(Label->Layout(), tlCenter);
  EXPECT_TRUE(Label->WordWrap());
  EXPECT_TRUE(Label->Transparent());
  // The name in the text has become a pointer to the loaded button.
  EXPECT_EQ(Label->FocusControl(), Button);
  EXPECT_EQ(Label->Width(), 120) << "AutoSize False keeps the stored size";
  EXPECT_TRUE(Button->Default());
  EXPECT_EQ(Button->ModalResult(), mrOk);
  EXPECT_TRUE(Image->Stretch() && Image->Center() && Image->Proportional());
}

TEST_F(StreamingFixture, WrittenFormsReadBackAndSkipDefaults) {
  Load(FormText, Form.get());
  const std::string Written = Save(Form.get());
  EXPECT_NE(Written.find("BevelInner = bvLowered"), std::string::npos);
  // The sample's only Transparent value is True, so a False in the output would be a default
  // written needlessly.
  EXPECT_EQ(Written.find("Transparent = False"), std::string::npos);
  EXPECT_EQ(Written.find("Color = clBtnFace"), std::string::npos) << "a panel's default colour";

  TForm Copy(nullptr);
  Load(Written, &Copy);
  // Saving the copy must give the same text, so whatever the first save wrote was read back
  // without loss.
  EXPECT_EQ(Save(&Copy), Written);
}

TEST_F(StreamingFixture, DefaultControlsStoreOnlyTheirBounds) {
  auto* Panel = Add<TPanel>(Form.get(), {0, 0, 185, 41});
  Panel->SetName("Panel1");
  const std::string All = Save(Form.get());
  // The search starts at the panel, because the form's own properties come earlier and could
  // contain the same names.
  const std::string Written = All.substr(All.find("object Panel1"));
  for (const char* Prop : {"BevelOuter", "BevelInner", "BevelWidth", "Alignment", "BorderStyle",
                           "ParentColor", "FullRepaint"})
    EXPECT_EQ(Written.find(Prop), std::string::npos) << Prop;
}

} // namespace
} // namespace StdCtrlsTests
