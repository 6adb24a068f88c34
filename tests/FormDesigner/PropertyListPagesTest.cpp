// The inspector's events page (each event with its handler's name, edited as a name) and the
// font's size in points beside its height.
#include "DesignerFixture.h"
#include "Platform/StdCtrls/Button.h"

using namespace DesignerFixture;

namespace {

const char* const Panel = R"(object Panel: TPanelForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 320
  ClientHeight = 240
  OnClick = PanelClick
  object Go: TButton
    Left = 20
    Top = 20
    Width = 75
    Height = 25
    Caption = 'Go'
    OnClick = GoClick
  end
end
)";

class InspectorPagesTest : public DesignerTest {
protected:
  InspectorPagesTest() { Open("panel.dfm", Text(Panel)); }

  std::string Saved() {
    const std::vector<Byte> Bytes = Host->Document().FileBytes();
    return {Bytes.begin(), Bytes.end()};
  }
  std::string Value(const std::string& Path) { return Host->Inspector().Row(Path).Value(); }
};

TEST_F(InspectorPagesTest, TheEventsPageListsEachEventWithItsHandler) {
  Host->Select("Go");
  Host->Inspector().SetPage(TPropertyListPage::Events);
  std::vector<std::string> Names;
  for (const TPropertyListRow& R : Host->Inspector().Rows())
    Names.push_back(R.Name());
  ASSERT_FALSE(Names.empty());
  for (const TPropertyListRow& R : Host->Inspector().Rows())
    EXPECT_EQ(R.Name().rfind("On", 0), 0u) << R.Name() << " is no event";
  EXPECT_EQ(Value("OnClick"), "GoClick");
  // The form's own events, and back to the properties.
  Host->Select("Panel");
  EXPECT_EQ(Value("OnClick"), "PanelClick");
  Host->Inspector().SetPage(TPropertyListPage::Properties);
  EXPECT_EQ(Value("Caption"), "Panel"); // a form without a caption shows its name
  EXPECT_THROW(Host->Inspector().Row("OnClick"), EPropertyError);
}

TEST_F(InspectorPagesTest, AHandlerIsEditedAsANameAndSavedAsTheFormsMethod) {
  Host->Select("Go");
  Host->Inspector().SetPage(TPropertyListPage::Events);
  const struct {
    const char* Typed;
    const char* Shown; // nullptr: refused
  } Cases[] = {{"GoPressed", "GoPressed"},
               {"PanelClick", "PanelClick"},
               {"2Go", nullptr},
               {"Go Pressed", nullptr},
               {"", ""}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    const std::string Before = Value("OnClick");
    if (C.Shown == nullptr) {
      EXPECT_THROW(Host->SetProperty("OnClick", C.Typed), EPropertyError);
      EXPECT_EQ(Value("OnClick"), Before);
      continue;
    }
    Host->SetProperty("OnClick", C.Typed);
    EXPECT_EQ(Value("OnClick"), C.Shown);
    const std::string File = Saved();
    const auto Go = File.find("object Go");
    if (*C.Shown == 0)
      EXPECT_EQ(File.find("OnClick", Go), std::string::npos) << File;
    else
      EXPECT_NE(File.find(std::string("OnClick = ") + C.Shown, Go), std::string::npos) << File;
  }
  // Undone, the first handler is back, through a form read again from its stream.
  while (Host->CanUndo())
    Host->Undo();
  Host->Select("Go");
  EXPECT_EQ(Value("OnClick"), "GoClick");
  EXPECT_FALSE(Host->Modified());
}

TEST_F(InspectorPagesTest, TheFontsSizeInPointsSetsItsHeightWhichIsWhatIsSaved) {
  Host->Select("Go");
  EXPECT_EQ(Value("Font.Size"), "8"); // the default height -11 at 96 pixels per inch
  Host->SetProperty("Font.Size", "12");
  EXPECT_EQ(Value("Font.Height"), "-16");
  EXPECT_NE(Saved().find("Font.Height = -16"), std::string::npos) << Saved();
  EXPECT_EQ(Saved().find("Size"), std::string::npos) << Saved();
}

} // namespace
