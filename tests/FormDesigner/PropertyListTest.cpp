// The object inspector over the registered property editors: rows in published order with
// nested objects opening under them, values set as the inspector takes them, and the channel
// property's ellipsis opening the channel editor on the designed layer's own mask.
#include "Channels/Channel.h"
#include "DesignerFixture.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Tavrel.h"
#include "TavrelReg/ChannelEdit.h"

#include <cstring>

using namespace DesignerFixture;

namespace {

// The yellow layer on a navy form gives the mask test two contrasting colours, so a part of the
// layer that is masked away shows in the pixels.
const char* const Stage = R"(object Stage: TStageForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 200
  ClientHeight = 160
  Color = clNavy
  object Shape: TLayer
    Left = 20
    Top = 20
    Width = 120
    Height = 120
    Color = clYellow
    ParentColor = False
  end
end
)";

// Every test starts with Shape selected, so a bare path such as "Width" means the layer's property
// until a test selects or adds something else.
class InspectorTest : public DesignerTest {
protected:
  InspectorTest() {
    Open("stage.dfm", Text(Stage));
    Host->Select("Shape");
  }
  TPropertyListModel& Inspector() { return Host->Inspector(); }
  // Looks the layer up by name on each call instead of keeping a pointer, so a test gets the
  // component the form holds at that moment. The component must still be called Shape.
  Tavrel::TLayer& Shape() {
    return dynamic_cast<Tavrel::TLayer&>(*Host->Form().FindComponent("Shape"));
  }
  // Paints before taking the snapshot, so the picture holds the changes made just before the call.
  // The caller owns the copy, which later paints leave alone.
  std::unique_ptr<TDibSection> Picture() {
    PaintWindowTree(Host->Form().Handle());
    return Backend.Snapshot(Host->Form().Handle());
  }
};

TEST_F(InspectorTest, RowsFollowThePublishedOrderAndObjectsOpenBeneathThem) {
  const auto& Rows = Inspector().Rows();
  ASSERT_FALSE(Rows.empty());
  EXPECT_EQ(Rows.front().Path, "Name");
  // Asks the inspector for its rows on every call, because Toggle changes the list between calls.
  // A result of -1 means the path is not listed.
  auto IndexOf = [&](const std::string& Path) {
    for (std::size_t I = 0; I < Inspector().Rows().size(); ++I)
      if (Inspector().Rows()[I].Path == Path) return static_cast<int>(I);
    return -1;
  };
  EXPECT_LT(IndexOf("Left"), IndexOf("Mask"));
  EXPECT_EQ(IndexOf("Font.Height"), -1);
  EXPECT_EQ(IndexOf("OnMouseEnter"), -1) << "events are not listed with the properties";
  Inspector().Toggle("Font");
  // Taken after Font is opened, so both indexes compared below come from the same state of the
  // list.
  const int Font = IndexOf("Font");
  ASSERT_GE(IndexOf("Font.Height"), 0);
  EXPECT_GT(IndexOf("Font.Height"), Font);
  EXPECT_EQ(Inspector().Rows()[static_cast<std::size_t>(IndexOf("Font.Height"))].Depth, 1);
  Inspector().Toggle("Font");
  EXPECT_EQ(IndexOf("Font.Height"), -1);
}

TEST_F(InspectorTest, EachKindOfValueIsSetAsTheInspectorShowsIt) {
  // Shown is the inspector's own spelling of the value, which may differ from what was typed.
  // Colours are numbers with red in the lowest byte: 255 is $0000FF and reads back as clRed, while
  // $00FF00 has only green set and reads back as clLime.
  const struct {
    const char* Path;
    const char* Given;
    const char* Shown;
  } Cases[] = {
      {"Color", "clRed", "clRed"},
      {"Color", "$00FF00", "clLime"},
      {"Color", "255", "clRed"},
      {"MaskAlign", "aTile", "aTile"},
      {"Visible", "false", "False"},
      {"Caption", "Hello there", "Hello there"},
      {"Width", "64", "64"},
      {"Font.Height", "-13", "-13"},
      {"Font.Style", "[fsBold,fsItalic]", "[fsBold,fsItalic]"},
      {"Font.Style", "[]", "[]"},
      {"Cursor", "crHandPoint", "crHandPoint"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + " = " + C.Given);
    Host->SetProperty(C.Path, C.Given);
    // Row finds Font.Height by its path although this test never toggles Font open.
    EXPECT_EQ(Inspector().Row(C.Path).Value(), C.Shown);
  }
  // Asks the layer itself, so an inspector that only remembered the typed text would fail here.
  EXPECT_EQ(Shape().Width(), 64);
  EXPECT_EQ(Shape().Font()->Height(), -13);
}

TEST_F(InspectorTest, TextsThatAreNoValueAreRefused) {
  // Each text fails for its own reason: 99999999999 does not fit in 32 bits, fsBold lacks the
  // brackets of a set, and (None) is what an empty mask's row displays, not a value it takes.
  const struct {
    const char* Path;
    const char* Given;
  } Cases[] = {{"Color", "clPuce"},      {"MaskAlign", "aSideways"}, {"Visible", "maybe"},
               {"Width", "12px"},        {"Width", "99999999999"},   {"Font.Style", "[fsHuge]"},
               {"Font.Style", "fsBold"}, {"Mask", "(None)"},         {"Font", "(TFont)"},
               {"PopupMenu", "Nobody"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + " = " + C.Given);
    EXPECT_THROW(Host->SetProperty(C.Path, C.Given), EPropertyError);
  }
  // One check after all ten refusals: a refused value must leave the form unmarked, or closing it
  // would ask about a change nobody made.
  EXPECT_FALSE(Host->Modified());
}

TEST_F(InspectorTest, ValueListsOfferTheKindsValues) {
  // The whole list is compared here, order included. For colours one known name is enough, and a
  // plain number such as Width offers no list.
  EXPECT_EQ(Inspector().Row("Visible").Editor->GetValues(),
            (std::vector<std::string>{"False", "True"}));
  const auto Colors = Inspector().Row("Color").Editor->GetValues();
  EXPECT_NE(std::find(Colors.begin(), Colors.end(), "clBtnFace"), Colors.end());
  EXPECT_TRUE(Inspector().Row("MaskAlign").Editor->GetAttributes().Contains(paValueList));
  EXPECT_FALSE(Inspector().Row("Width").Editor->GetAttributes().Contains(paValueList));
}

// The channel editor the ellipsis opens, answered as a developer would: import, then close.
void ImportThroughTheEditor() {
  // Must be installed before EditProperty, since the handler has to act while that call still has
  // the editor open. The file dialog's answer must be queued by then too, because the click on
  // SBOpen uses it.
  Application().OnIdle = [](TObject*, bool&) {
    for (int I = 0; I < Screen().FormCount(); ++I) {
      auto* Editor = dynamic_cast<TavrelReg::TChannelEdit*>(Screen().Forms(I));
      // Idle can come while the editor is not showing, and other forms are on the screen as well;
      // both are passed over, so only an open editor is clicked and closed.
      if (Editor == nullptr || !Editor->Visible()) continue;
      Editor->SBOpen->Click();
      Editor->Close();
    }
  };
}

TEST_F(InspectorTest, AnImportThroughTheEllipsisRepaintsTheLayerAsTheMaskSetterDoes) {
  const std::string MaskFile = Examples + "masks/soft-disc.bmp";
  Channels::TChannel Mask(Channels::cmAlphaChannel);
  Mask.LoadFromFile(MaskFile);

  // What the layer looks like with the mask set directly.
  Shape().SetMask(&Mask);
  const std::unique_ptr<TDibSection> Expected = Picture();
  // Takes the mask off again, so that the import below starts from a layer without one and has to
  // bring the mask itself.
  Shape().SetMask(nullptr);
  const std::unique_ptr<TDibSection> Unmasked = Picture();
  // If the mask made no visible difference, the comparison at the end would pass even without an
  // import.
  ASSERT_NE(std::memcmp(Expected->Bits(), Unmasked->Bits(), Expected->DataSize()), 0);

  EXPECT_EQ(Inspector().Row("Mask").Value(), "(None)");
  EXPECT_TRUE(Inspector().Row("Mask").Editor->GetAttributes().Contains(paDialog));
  Backend.QueueDialogAnswer({true, MaskFile, clBlack});
  ImportThroughTheEditor();
  Host->EditProperty("Mask");
  // The application object outlives this test, so the handler is removed before another test can
  // run into it.
  Application().OnIdle = nullptr;

  EXPECT_EQ(Inspector().Row("Mask").Value(),
            "(" + std::to_string(Mask.Width()) + " x " + std::to_string(Mask.Height()) + ")");
  const std::unique_ptr<TDibSection> Shown = Picture();
  // Checked first because memcmp reads Expected's byte count from both pictures.
  ASSERT_EQ(Shown->DataSize(), Expected->DataSize());
  EXPECT_EQ(std::memcmp(Shown->Bits(), Expected->Bits(), Expected->DataSize()), 0);
  // The import is a change of the form like any other: it asks to be saved, and undoes.
  EXPECT_TRUE(Host->Modified());
  Host->Undo();
  EXPECT_EQ(Inspector().Row("Mask").Value(), "(None)");
}

TEST_F(InspectorTest, CancellingTheEditorChangesNothing) {
  // The file dialog is answered with a refusal, after which the handler still closes the editor.
  // Opening and closing it must not leave an undo step behind.
  Backend.QueueDialogAnswer({false, "", clBlack});
  ImportThroughTheEditor();
  Host->EditProperty("Mask");
  Application().OnIdle = nullptr;
  EXPECT_EQ(Inspector().Row("Mask").Value(), "(None)");
  EXPECT_FALSE(Host->CanUndo());
}

TEST_F(InspectorTest, ClosingWithUnsavedChangesAsks) {
  EXPECT_TRUE(Host->CloseQuery()) << "nothing changed: no question";
  EXPECT_TRUE(Backend.MessageBoxes().empty());
  Host->SetProperty("Caption", "changed");
  // The order matters: Cancel and No both leave the form modified, so the next round still has
  // something to ask about. Yes saves and clears that state, so it comes last.
  const struct {
    int Answer;
    bool Closes;
    bool Saved;
  } Cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Answer);
    Backend.QueueMessageBoxAnswer(C.Answer);
    EXPECT_EQ(Host->CloseQuery(), C.Closes);
    EXPECT_EQ(Host->Modified(), !C.Saved);
  }
  EXPECT_NE(Backend.MessageBoxes().front().Text.find("stage.dfm"), std::string::npos);
}

TEST_F(InspectorTest, AComponentCannotLoseItsName) {
  // The new layer gets the name Layer1 and becomes the selection that SetProperty works on.
  Host->Add("TLayer", {8, 8});
  // A name of blanks counts as empty.
  for (const char* Empty : {"", "  "}) {
    SCOPED_TRACE(std::string("'") + Empty + "'");
    EXPECT_THROW(Host->SetProperty("Name", Empty), EPropertyError);
    EXPECT_NE(Host->Form().FindComponent("Layer1"), nullptr);
  }
  Host->Select(Host->Form().Name());
  EXPECT_THROW(Host->SetProperty("Name", ""), EPropertyError) << "nor the form";
  EXPECT_FALSE(Host->Form().Name().empty());
}

} // namespace
