// Components written and read through form streams: defaults and stored tests, every property
// kind, republished defaults, events bound by name, references, ancestors, defined properties
// and the stream entry points.
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Core/Exceptions.h"
#include "StreamHelpers.h"
#include "TestComponents.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestClasses;

namespace {

class Streaming : public testing::Test {
protected:
  // The reader turns class names in a stream into classes through the registry, so the test
  // classes must be there before a form is read. Running this before each test is fine, as
  // registering the same class again does no harm.
  void SetUp() override { RegisterTestClasses(); }

  // Form1 with Button1 (a TTestButton) and Panel1 (a TTestControl), both children of the form.
  std::unique_ptr<TTestForm> MakeForm() {
    auto Form = std::make_unique<TTestForm>(nullptr);
    Form->SetName("Form1");
    // Passing the form as owner hands it the deletion, so the raw pointers here and in the tests
    // need no cleanup. Button1 is made before Panel1, and the expected texts rely on that order.
    auto* Button = new TTestButton(Form.get());
    Button->SetName("Button1");
    Button->SetParent(Form.get());
    auto* Panel = new TTestControl(Form.get());
    Panel->SetName("Panel1");
    Panel->SetParent(Form.get());
    return Form;
  }
  // Searches the components Root owns, so a control nested in another one is found from the form
  // too. The result is null when the name is missing or belongs to something that is not a
  // TTestControl, such as a timer.
  static TTestControl* Find(TComponent* Root, const char* Name) {
    return dynamic_cast<TTestControl*>(Root->FindComponent(Name));
  }
};

TEST_F(Streaming, DefaultsAreLeftOutAndTheRestIsWrittenInTableOrder) {
  auto Form = MakeForm();
  EXPECT_EQ(ToText(Form.get()), "object Form1: TTestForm\r\n"
                                "  Left = 0\r\n" // no default: always stored
                                "  object Button1: TTestButton\r\n"
                                "    Left = 0\r\n"
                                "  end\r\n"
                                "  object Panel1: TTestControl\r\n"
                                "    Left = 0\r\n"
                                "  end\r\n"
                                "end\r\n");
}

TEST_F(Streaming, EveryPropertyKindRoundTrips) {
  auto Form = MakeForm();
  TTestControl* P = Find(Form.get(), "Panel1");
  // Too low for a 16-bit integer, whose minimum is -32768, so the value needs a wider form in the
  // stream.
  P->SetLeft(-70000);
  P->SetWidth(300);
  P->SetSmall(-5);
  // Covers the characters a quoted string cannot hold plainly. The apostrophes become #39, the
  // line break #13#10, and the UTF-8 bytes E2 80 94, which are U+2014, become #8212.
  P->SetCaption("It's 'quoted'\r\nand \xE2\x80\x94 wide");
  P->SetVisible(false);
  P->SetKind(tkTwo_);
  // Bits 1 and 3 are set, and the text names them akTop and akBottom.
  P->SetAnchors(0b1010);
  P->SetColor(clBtnFace);
  // A quarter is exact in binary, so the check after reading can use plain equality.
  P->SetRatio(0.25);
  P->Font().SetName("Arial");
  P->Font().SetHeight(-13);
  // This colour is written as a number, 0x123456 being 1193046 in decimal, while clBtnFace above
  // keeps its name.
  P->Font().SetColor(0x123456);
  // Style 0 leaves no line in the expected text, unlike the three font values set before it.
  P->Font().SetStyle(0);
  P->Blob().Bytes = {1, 2, 0, 255};
  P->SetBuddy(Find(Form.get(), "Button1"));
  // The empty second string must survive as an element of its own, written as '' in the list.
  P->Notes() = {"first", ""};
  P->SetTag(7);
  const std::string Text = ToText(Form.get());
  EXPECT_EQ(Text.substr(Text.find("  object Panel1")),
            "  object Panel1: TTestControl\r\n"
            "    Tag = 7\r\n"
            "    Left = -70000\r\n"
            "    Width = 300\r\n"
            "    Small = -5\r\n"
            "    Caption = 'It'#39's '#39'quoted'#39#13#10'and '#8212' wide'\r\n"
            "    Visible = False\r\n"
            "    Kind = teTwo\r\n"
            "    Anchors = [akTop, akBottom]\r\n"
            "    Color = clBtnFace\r\n"
            "    Ratio = 0.250000000000000000\r\n"
            "    Font.Name = 'Arial'\r\n"
            "    Font.Height = -13\r\n"
            "    Font.Color = 1193046\r\n"
            "    Blob.Data = {\r\n"
            "      010200FF}\r\n"
            "    Buddy = Button1\r\n"
            "    Notes = (\r\n"
            "      'first'\r\n"
            "      '')\r\n"
            "  end\r\n"
            "end\r\n");

  auto Back = FromText<TTestForm>(Text);
  ASSERT_TRUE(Back);
  TTestControl* Q = Find(Back.get(), "Panel1");
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->Tag(), 7);
  EXPECT_EQ(Q->Left(), -70000);
  EXPECT_EQ(Q->Width(), 300);
  EXPECT_EQ(Q->Small(), -5);
  EXPECT_EQ(Q->Caption(), P->Caption());
  EXPECT_FALSE(Q->Visible());
  EXPECT_EQ(Q->Kind(), tkTwo_);
  EXPECT_EQ(Q->Anchors(), 0b1010);
  EXPECT_EQ(Q->Color(), clBtnFace);
  EXPECT_EQ(Q->Ratio(), 0.25);
  EXPECT_EQ(Q->Font().Name(), "Arial");
  EXPECT_EQ(Q->Font().Height(), -13);
  EXPECT_EQ(Q->Font().Color(), 0x123456);
  EXPECT_EQ(Q->Blob().Bytes, P->Blob().Bytes);
  // The reference must lead to the button of the form just read, not to the one in the form that
  // was written.
  EXPECT_EQ(Q->Buddy(), Find(Back.get(), "Button1"));
  EXPECT_EQ(Q->Notes(), P->Notes());
  // Writing the loaded form again also catches a difference in properties that have no check of
  // their own above.
  EXPECT_EQ(ToText(Back.get()), Text);
}

TEST_F(Streaming, StoredTestAndRepublishedDefaultDecide) {
  auto Form = MakeForm();
  TTestControl* Button = Find(Form.get(), "Button1");
  TTestControl* Panel = Find(Form.get(), "Panel1");
  Button->SetVisible(false);
  Button->FHideVisible = true; // stored test says no
  // Both controls now hold the same value, but the button's class republishes Kind with tkOne_ as
  // default. The button therefore stores nothing and the panel stores a line.
  Button->SetKind(tkOne_);     // the button's own default
  Panel->SetKind(tkOne_);      // differs from the control's default
  const std::string Text = ToText(Form.get());
  EXPECT_EQ(Text.find("Visible"), std::string::npos) << Text;
  // Equal results from the first and the last search rule out a second occurrence, and the next
  // check places the line after the panel's name.
  EXPECT_EQ(Text.find("Kind = teOne"), Text.rfind("Kind = teOne")) << Text;
  EXPECT_GT(Text.find("Kind = teOne"), Text.find("Panel1")) << Text;

  // This differs from the button's own default, so a line appears. The searched text runs on into
  // Panel1's header, which ties the line to the end of Button1's record.
  Button->SetKind(tkNone_);
  EXPECT_NE(ToText(Form.get()).find("    Kind = teNone\r\n  end\r\n  object Panel1"),
            std::string::npos);
  // The republished property keeps the slot of the inherited one.
  const auto& Props = TTestButton::StaticClassInfo().Properties();
  const auto& Base = TTestControl::StaticClassInfo().Properties();
  ASSERT_EQ(Props.size(), Base.size());
  for (std::size_t I = 0; I < Props.size(); ++I)
    EXPECT_EQ(Props[I].Name, Base[I].Name);
  // The lower-case name still finds Kind, and the entry found carries the button's default rather
  // than the inherited one.
  EXPECT_EQ(TTestButton::StaticClassInfo().FindProperty("kind")->Default, tkOne_);
}

TEST_F(Streaming, EventsBindToTheRootsMethodsByName) {
  const std::string Text = "object Form1: TTestForm\r\n"
                           "  OnClick = FormClick\r\n"
                           "  object Button1: TTestButton\r\n"
                           "    OnClick = ButtonClick\r\n"
                           "    OnMove = PanelMove\r\n"
                           "  end\r\n"
                           "end\r\n";
  auto Form = FromText<TTestForm>(Text);
  ASSERT_TRUE(Form);
  TTestControl* Button = Find(Form.get(), "Button1");
  ASSERT_TRUE(Button->OnClick());
  // The events are called by hand, with the button as sender. Each handler adds its name and the
  // sender's to Clicks in the form, which shows that the child's events were bound to the root
  // object.
  Button->OnClick()(Button);
  Button->OnMove()(Button, 3);
  Form->OnClick()(Form.get());
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"ButtonClick:Button1", "PanelMove:Button1:3",
                                                    "FormClick:Form1"}));
  // Writing names the methods again.
  EXPECT_EQ(ToText(Form.get()).find("OnClick = ButtonClick") != std::string::npos, true);
  EXPECT_EQ(ToText(Form.get()), "object Form1: TTestForm\r\n"
                                "  Left = 0\r\n"
                                "  OnClick = FormClick\r\n"
                                "  object Button1: TTestButton\r\n"
                                "    Left = 0\r\n"
                                "    OnClick = ButtonClick\r\n"
                                "    OnMove = PanelMove\r\n"
                                "  end\r\n"
                                "end\r\n");
  // A handler that is not a published method of the root has no name to store.
  Button->SetOnClick([](TObject*) {});
  EXPECT_EQ(ToText(Form.get()).find("ButtonClick"), std::string::npos);
}

TEST_F(Streaming, MethodErrorsNameTheProperty) {
  struct TCase {
    const char* Value;
    const char* Message;
  };
  // The second method exists but takes a number after the sender, as the call with 3 in the test
  // above shows, so it cannot serve OnClick. The message must tell this apart from an unknown
  // name.
  for (const TCase& C : {TCase{"NoSuchMethod", "Error reading Form1.Button1.OnClick: Method "
                                               "'NoSuchMethod' not found"},
                         TCase{"PanelMove", "Error reading Form1.Button1.OnClick: Method "
                                            "'PanelMove' does not fit the event"}}) {
    const std::string Text = std::string("object Form1: TTestForm\n object Button1: TTestButton\n"
                                         "  OnClick = ") +
                             C.Value + "\n end\nend\n";
    try {
      FromText<TTestForm>(Text);
      // Unlike FAIL, this does not leave the test, so the other case still runs.
      ADD_FAILURE() << "no error for " << C.Value;
    } catch (const EFilerError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST_F(Streaming, ReferencesResolveForwardAndFailByName) {
  auto Form = FromText<TTestForm>("object Form1: TTestForm\n"
                                  "  Buddy = Panel1\n"
                                  "  object Button1: TTestButton\n    Buddy = Form1\n  end\n"
                                  "  object Panel1: TTestControl\n  end\n"
                                  "end\n");
  ASSERT_TRUE(Form);
  // The form's Buddy line comes before Panel1's record, so the name cannot be resolved when it is
  // read; the link has to wait until the component exists.
  EXPECT_EQ(Form->Buddy(), Find(Form.get(), "Panel1"));
  EXPECT_EQ(Find(Form.get(), "Button1")->Buddy(), Form.get());
  // Free notification clears the reference when the target goes.
  Find(Form.get(), "Button1")->FreeNotification(Find(Form.get(), "Panel1"));
  Form->FreeNotification(Find(Form.get(), "Panel1"));
  // Deleting an owned component takes it out of its owner's list, so the form does not delete it a
  // second time.
  delete Find(Form.get(), "Panel1");
  EXPECT_EQ(Form->Buddy(), nullptr);

  EXPECT_THROW(
      {
        try {
          FromText<TTestForm>("object Form1: TTestForm\n  Buddy = Nobody\nend\n");
        } catch (const EReadError& E) {
          EXPECT_EQ(E.Message(), "Error reading Form1.Buddy: Component 'Nobody' not found");
          // The inner handler checks the message and passes the exception on, because EXPECT_THROW
          // needs to see it leave the block.
          throw;
        }
      },
      EReadError);
}

// An inherited form: the ancestor's stream is read first, the descendant's on top of it, and
// writing against the ancestor stores only the differences.
TEST_F(Streaming, AncestorsStoreOnlyDifferences) {
  auto Ancestor = MakeForm();
  TTestControl* AncestorButton = Find(Ancestor.get(), "Button1");
  AncestorButton->SetCaption("OK");
  // Binding through the class's method table gives a handler the writer can name, which a plain
  // lambda would not. The any_cast throws if the table holds another event type for ButtonClick.
  AncestorButton->SetOnClick(std::any_cast<TClickEvent>(
      TTestForm::StaticClassInfo().FindMethod("ButtonClick")->Bind(Ancestor.get())));
  AncestorButton->Blob().Bytes = {9, 9};
  auto* Timer = new TTestTimer(Ancestor.get());
  Timer->SetName("Timer1");
  Timer->SetInterval(50);
  // Taken after the last change to the ancestor, so the copy read from it starts out equal in
  // every stored value.
  TMemoryStream AncestorStream;
  WriteComponent(AncestorStream, Ancestor.get());

  // The descendant starts as a copy of the ancestor.
  auto Form = std::make_unique<TTestForm>(nullptr);
  // Writing left the position at the end, so each read of this stream starts with a rewind.
  AncestorStream.SetPosition(0);
  ReadComponent(AncestorStream, Form.get());
  // Button1's handler is bound to a different form object in each of the two, yet no OnClick line
  // appears: events count as equal when they name the same method.
  EXPECT_EQ(ToText(Form.get(), Ancestor.get()), "inherited Form1: TTestForm\r\nend\r\n");

  TTestControl* Button = Find(Form.get(), "Button1");
  Button->SetCaption("Go");
  Button->Font().SetHeight(-20);
  // A cleared event has to be stored as nil. If the line were left out, loading on top of the
  // ancestor would keep ButtonClick.
  Button->SetOnClick(nullptr);
  auto* Extra = new TTestControl(Form.get());
  Extra->SetName("Extra");
  Extra->SetParent(Form.get());
  // The position is stored as [0] in Extra's header, since a new child would otherwise give no
  // hint that it belongs before Button1 and Panel1.
  Form->SetChildOrder(Extra, 0); // before the inherited children
  // Panel1's blob is empty in the ancestor, so this one is stored. Button1's blob and the whole of
  // Timer1 are unchanged and do not appear in the text.
  Find(Form.get(), "Panel1")->Blob().Bytes = {1};
  const std::string Text = ToText(Form.get(), Ancestor.get());
  EXPECT_EQ(Text, "inherited Form1: TTestForm\r\n"
                  "  object Extra: TTestControl [0]\r\n"
                  "    Left = 0\r\n"
                  "  end\r\n"
                  "  inherited Button1: TTestButton\r\n"
                  "    Caption = 'Go'\r\n"
                  "    Font.Height = -20\r\n"
                  "    OnClick = nil\r\n"
                  "  end\r\n"
                  "  inherited Panel1: TTestControl\r\n"
                  "    Blob.Data = {\r\n"
                  "      01}\r\n"
                  "  end\r\n"
                  "end\r\n");

  // Loading the chain reproduces the descendant.
  auto Loaded = std::make_unique<TTestForm>(nullptr);
  AncestorStream.SetPosition(0);
  ReadComponent(AncestorStream, Loaded.get());
  // The order matters: the inherited records update components that the ancestor's stream has just
  // made.
  ReadText(Text, Loaded.get());
  // Without an ancestor argument both forms are written in full, so this compares their whole
  // stored state and not the differences.
  EXPECT_EQ(ToText(Loaded.get()), ToText(Form.get()));
  EXPECT_EQ(Loaded->Children().front()->Name(), "Extra");
  // These bytes are absent from the descendant's text and can have come from the ancestor's stream
  // alone.
  EXPECT_EQ(Find(Loaded.get(), "Button1")->Blob().Bytes, (std::vector<Byte>{9, 9}));
  EXPECT_FALSE(Find(Loaded.get(), "Button1")->OnClick());
}

TEST_F(Streaming, InheritedRecordWithoutAncestorComponentFails) {
  try {
    // FromText fills a new form that has no components, so there is no Ghost for the inherited
    // record to update.
    FromText<TTestForm>("object Form1: TTestForm\n  inherited Ghost: TTestButton\n  end\nend\n");
    ADD_FAILURE();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Error reading Form1.Ghost: Ancestor for 'Ghost' not found");
  }
}

// Told that the ancestor is not at hand, the reader makes an inherited record's component from
// its class, holding what the record stores; a component the root has is updated as always.
TEST_F(Streaming, WithoutItsAncestorAnInheritedRecordMakesItsComponentWhenAsked) {
  const std::string Text = "inherited Form1: TTestForm\n"
                           "  inherited Button1: TTestButton\n    Caption = 'Go'\n  end\nend\n";
  for (const bool RootHasIt : {false, true}) {
    SCOPED_TRACE(RootHasIt ? "the root has it" : "the root lacks it");
    auto Form = std::make_unique<TTestForm>(nullptr);
    if (RootHasIt) {
      auto* Button = new TTestButton(Form.get());
      Button->SetName("Button1");
      // A value the record does not mention. It shows later whether the existing button was
      // updated, leaving 5, or a new one was made, with 0. No parent is set either, so the reader
      // has to supply it.
      Button->SetLeft(5);
    }
    TMemoryStream In, Binary;
    ToStream(Text, In);
    ObjectTextToBinary(In, Binary);
    Binary.SetPosition(0);
    TReader Reader(Binary);
    // Has to be set before reading starts; without it the record for a missing Button1 ends in the
    // error the previous test expects.
    Reader.CreateMissingInherited = true;
    Reader.ReadRootComponent(Form.get());
    // One component in both passes means the button already there was reused and not doubled.
    ASSERT_EQ(Form->ComponentCount(), 1);
    auto* Button = dynamic_cast<TTestButton*>(Form->FindComponent("Button1"));
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->Caption(), "Go");
    EXPECT_EQ(Button->Left(), RootHasIt ? 5 : 0);
    EXPECT_EQ(Button->Parent(), Form.get());
  }
}

// A form's own class derives from its ancestor's: its root is compared with the ancestor's
// root all the same, and only what differs is stored.
TEST_F(Streaming, ARootOfAClassDerivedFromItsAncestorsStoresOnlyWhatDiffers) {
  // Static because the local class below returns its address, and a local class may not use
  // automatic variables of the function around it.
  static const TClassInfo Derived("TDerivedForm", &TTestForm::StaticClassInfo());
  struct TDerivedForm : TTestForm {
    using TTestForm::TTestForm;
    const TClassInfo* ClassInfo() const override { return &Derived; }
  };
  auto Ancestor = MakeForm();
  Ancestor->SetLeft(3);
  Ancestor->SetCaption("A");
  TDerivedForm Form(nullptr);
  Form.SetName("Form1");
  Form.SetLeft(3);
  Form.SetCaption("A");
  // Name, Left and Caption match the ancestor's, so Width is the one property left to store. The
  // ancestor's Button1 and Panel1 are missing from this form, and that leaves no trace in the
  // text.
  Form.SetWidth(10);
  EXPECT_EQ(ToText(&Form, Ancestor.get()), "inherited Form1: TDerivedForm\r\n"
                                           "  Width = 10\r\n"
                                           "end\r\n");
}

// What a designer keeps of a file: a property equal to the ancestor's is written where
// KeepStored asks for it (a nested one by its dotted name, a defined one by its name), and a new
// component the ancestor's order gives no position takes the one KeptChildPos gives.
TEST_F(Streaming, KeptPropertiesAndPositionsAreWrittenAgainstTheAncestor) {
  auto Ancestor = MakeForm();
  Find(Ancestor.get(), "Button1")->SetCaption("OK");
  Find(Ancestor.get(), "Button1")->Blob().Bytes = {7};
  TMemoryStream AncestorStream;
  WriteComponent(AncestorStream, Ancestor.get());
  auto Form = std::make_unique<TTestForm>(nullptr);
  AncestorStream.SetPosition(0);
  ReadComponent(AncestorStream, Form.get());
  auto* Extra = new TTestControl(Form.get());
  Extra->SetName("Extra");
  Extra->SetParent(Form.get());

  TMemoryStream Binary;
  TWriter Writer(Binary);
  // Asked by component and property name. Button1's caption, font height and blob all equal the
  // ancestor's, so their lines appear just because this returns true; Panel1 gets no such answer
  // and has no record at all.
  Writer.KeepStored = [](const TComponent& C, const std::string& Name) {
    return C.Name() == "Button1" &&
           (Name == "Caption" || Name == "Font.Height" || Name == "Blob.Data");
  };
  // Extra was added after Button1 and Panel1, so its real index is 2. The [1] in the text can come
  // only from this callback.
  Writer.KeptChildPos = [](const TComponent& C) { return C.Name() == "Extra" ? 1 : -1; };
  Writer.WriteDescendent(Form.get(), Ancestor.get());
  // Read from the form because the test never sets a height; the expected text follows whatever
  // the font starts with.
  const int FontHeight = Find(Form.get(), "Button1")->Font().Height();
  EXPECT_EQ(BinaryToText(Binary), "inherited Form1: TTestForm\r\n"
                                  "  inherited Button1: TTestButton\r\n"
                                  "    Caption = 'OK'\r\n"
                                  "    Font.Height = " +
                                      std::to_string(FontHeight) +
                                      "\r\n"
                                      "    Blob.Data = {\r\n"
                                      "      07}\r\n"
                                      "  end\r\n"
                                      "  object Extra: TTestControl [1]\r\n"
                                      "    Left = 0\r\n"
                                      "  end\r\n"
                                      "end\r\n");
}

TEST_F(Streaming, LoadedRunsOnceForEveryComponentAfterReading) {
  auto Form = FromText<TTestForm>("object Form1: TTestForm\n object B: TTestButton\n"
                                  "  object C: TTestControl\n  end\n end\nend\n");
  ASSERT_TRUE(Form);
  // The cast gives the list one element type, as the form's own pointer type differs from what
  // FindComponent returns.
  for (TComponent* C :
       {static_cast<TComponent*>(Form.get()), Form->FindComponent("B"), Form->FindComponent("C")}) {
    EXPECT_EQ(dynamic_cast<TTestControl*>(C)->LoadedCalls, 1) << C->Name();
    // The mask joins both flags, so the result is 0 only when neither is left set.
    EXPECT_EQ(C->ComponentState() & (csLoading | csReading), 0) << C->Name();
  }
  // Nesting in the text decides the parent, while the root owns every component it reads, so C
  // sits in B but belongs to the form.
  EXPECT_EQ(Find(Form.get(), "C")->Parent(), Find(Form.get(), "B"));
  EXPECT_EQ(Form->FindComponent("C")->Owner(), Form.get());
}

TEST_F(Streaming, NonVisualComponentsAreChildrenOfTheRoot) {
  auto Form = MakeForm();
  (new TTestTimer(Form.get()))->SetName("Timer1");
  // The timer was given an owner but no parent, so the writer can reach it only through the form's
  // list of components.
  auto Back = FromText<TTestForm>(ToText(Form.get()));
  ASSERT_TRUE(Back);
  EXPECT_NE(dynamic_cast<TTestTimer*>(Back->FindComponent("Timer1")), nullptr);
}

TEST_F(Streaming, ResourceEntryPointsAndLoadingByContent) {
  auto Form = MakeForm();
  Find(Form.get(), "Panel1")->SetCaption("res");
  TMemoryStream Res;
  WriteComponentRes(Res, "TTestForm", Form.get());
  const std::vector<Byte>& Bytes = Res.Bytes();
  // The header is 19 bytes long: 15 that hold the class name in capitals and fixed values, then
  // four for the size.
  const std::string Header(Bytes.begin(), Bytes.begin() + 19);
  // The explicit length of 15 is needed because the literal contains zero bytes, which would
  // otherwise end the string early. The size bytes are copied from the stream itself here and get
  // their check on the next statement.
  EXPECT_EQ(Header, std::string("\xFF\x0A\x00TTESTFORM\x00\x30\x10", 15) +
                        std::string(reinterpret_cast<const char*>(&Bytes[15]), 4));
  // The low two bytes of the size, lowest first, must equal what follows the header.
  EXPECT_EQ(Bytes[15] | (Bytes[16] << 8), static_cast<int>(Bytes.size()) - 19);
  EXPECT_EQ(std::string(Bytes.begin() + 19, Bytes.begin() + 23), "TPF0");
  Res.SetPosition(0);
  const std::unique_ptr<TComponent> FromRes = ReadComponentRes(Res);
  // Reading must stop exactly at the end of the resource, with no byte left over.
  EXPECT_EQ(Res.Position(), Res.Size());
  EXPECT_EQ(ToText(FromRes.get()), ToText(Form.get()));

  for (const TFormFileKind Kind :
       {TFormFileKind::Text, TFormFileKind::Binary, TFormFileKind::Resource}) {
    TMemoryStream Bare;
    WriteComponent(Bare, Form.get());
    const std::vector<Byte> File = BinaryToFormFile(Bare.Bytes(), Kind);
    TMemoryStream In;
    In.WriteBuffer(File.data(), static_cast<Integer>(File.size()));
    In.SetPosition(0);
    // The reader is not told which of the three kinds it gets and has to recognise it from the
    // content.
    const std::unique_ptr<TComponent> C = ReadComponentFile(In);
    EXPECT_EQ(ToText(C.get()), ToText(Form.get()));
  }
}

TEST_F(Streaming, DefinedBinaryReaderSeesOnlyItsBytes) {
  // A reader that stops early must not throw the rest of the stream off.
  auto Form = FromText<TTestForm>("object Form1: TTestForm\n Blob.Data = {0102030405}\n"
                                  " Caption = 'after'\nend\n");
  ASSERT_TRUE(Form);
  EXPECT_EQ(Form->Blob().Bytes, (std::vector<Byte>{1, 2, 3, 4, 5}));
  // The caption comes after the blob in the text, so it reads correctly only if the reader went on
  // from the true end of the blob.
  EXPECT_EQ(Form->Caption(), "after");
}

TEST(ClassRegistry, FindsRegisteredClassesOnly) {
  // This test does not use the fixture, so it registers the classes itself.
  RegisterTestClasses();
  EXPECT_EQ(GetClass("ttestbutton"), &TTestButton::StaticClassInfo());
  // For an unknown name GetClass returns null and FindClass throws.
  EXPECT_EQ(GetClass("TNotThere"), nullptr);
  EXPECT_THROW(FindClass("TNotThere"), EClassNotFound);
  RegisterClass(TTestButton::StaticClassInfo()); // again: harmless
  static const TClassInfo Impostor("TTestButton", &TComponent::StaticClassInfo());
  // The same name with a different class record is refused, whereas the same record registered
  // twice was accepted above.
  EXPECT_THROW(RegisterClass(Impostor), EFilerError);
  UnRegisterClass(TTestTimer::StaticClassInfo());
  EXPECT_EQ(GetClass("TTestTimer"), nullptr);
  // The registry is shared by the tests of one process, so the class removed above is put back.
  RegisterTestClasses();
  EXPECT_TRUE(TTestButton::StaticClassInfo().InheritsFrom(TComponent::StaticClassInfo()));
}

} // namespace
