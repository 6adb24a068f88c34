#include "ControlFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"

namespace ControlTests {

TEST_F(ControlFixture, AFormFileLoadsIntoAForm) {
  RegisterStandardControls();
  // The root's values go into the form handed to the reader, so the class name TSomeEditor need
  // not be that of the form.
  const std::string Text =
      "object Editor: TSomeEditor\n"
      "  Left = 224\n  Top = 138\n  Width = 245\n  Height = 292\n"
      "  BorderStyle = bsSizeToolWin\n  Caption = 'Channel Editor'\n"
      "  Color = clBtnFace\n  Cursor = crHandPoint\n  Position = poScreenCenter\n"
      "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n"
      "  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object Tick: TTimer\n    Enabled = False\n    Interval = 50\n  end\n"
      "end\n";
  TMemoryStream Stream;
  Stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  Stream.SetPosition(0);
  TForm Loaded(nullptr);
  ReadComponentFile(Stream, &Loaded);
  EXPECT_EQ(Loaded.Name(), "Editor");
  EXPECT_EQ(Loaded.BorderStyle(), bsSizeToolWin);
  // Width and Height are the outer size, and BorderStyle comes after them in the text. The client
  // size must therefore follow the final style: 245 - 8 and 292 - 27.
  EXPECT_EQ(Loaded.ClientWidth(), 237);
  EXPECT_EQ(Loaded.ClientHeight(), 265);
  EXPECT_EQ(Loaded.Caption(), "Channel Editor");
  EXPECT_EQ(Loaded.Cursor(), crHandPoint);
  EXPECT_EQ(Loaded.Position(), poScreenCenter);
  EXPECT_FALSE(Loaded.HandleAllocated()); // loading makes no window
  auto* Tick = dynamic_cast<TTimer*>(Loaded.FindComponent("Tick"));
  ASSERT_NE(Tick, nullptr);
  EXPECT_FALSE(Tick->Enabled());
  EXPECT_EQ(Tick->Interval(), 50u);
}

// A control holds device coordinates only: values beyond are refused by the reader, naming the
// value and the range; values at the limits are taken, and their bounds do not overflow.
TEST_F(ControlFixture, FormValuesBeyondWhatAControlHoldsAreRefused) {
  RegisterStandardControls();
  // Returns the loaded form. If a value is refused, EReadError passes through to the caller and
  // the unique_ptr frees the half-read form.
  auto Load = [](const std::string& Values) {
    const std::string Text = "object F: TForm\n" + Values + "end\n";
    TMemoryStream Stream;
    Stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
    Stream.SetPosition(0);
    auto Form = std::make_unique<TForm>(nullptr);
    ReadComponentFile(Stream, Form.get());
    return Form;
  };
  // Beside the 32-bit extremes stand the nearest values outside the range: 134217728 is one above
  // the top and -134217729 one below the bottom.
  const std::pair<const char*, const char*> Refused[] = {
      {"  ClientWidth = 2147483647\n", "ClientWidth: 2147483647"},
      {"  ClientHeight = 134217728\n", "ClientHeight: 134217728"},
      {"  Left = -2147483648\n", "Left: -2147483648"},
      {"  Top = 2147483647\n", "Top: 2147483647"},
      {"  Width = -134217729\n", "Width: -134217729"},
      {"  Height = 2147483647\n", "Height: 2147483647"},
  };
  for (const auto& [Values, Named] : Refused) {
    SCOPED_TRACE(Values);
    try {
      Load(Values);
      // Reached when Load returns normally. The failure is recorded without throwing, so the loop
      // goes on to the next value.
      ADD_FAILURE() << "loaded";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), std::string("Error reading F.") + Named +
                                 " is not a value from -134217728 to 134217727");
    }
  }
  const auto Edge = Load("  Left = 134217727\n  Top = -134217728\n  Width = 134217727\n");
  // Right is Left plus Width, 268435454 here, which still fits a 32-bit integer.
  EXPECT_EQ(Edge->BoundsRect().Right, 2 * 134217727);
  EXPECT_EQ(Edge->BoundsRect().Left, 134217727);
}

// A form writes its controls first, then the components it owns that have no parent; both come
// back when the form is read again.
TEST_F(ControlFixture, AFormWritesItsNonVisualComponentsAfterItsControls) {
  RegisterStandardControls();
  TForm Form(nullptr);
  Form.SetName("Form1");
  // Tick is made before Inner, so the order checked below cannot come from the order of creation.
  auto* Tick = new TTimer(&Form);
  Tick->SetName("Tick");
  Tick->SetInterval(75);
  auto* Child = new TForm(&Form); // a windowed control of the form, written as its child
  Child->SetName("Inner");
  Child->SetParent(&Form);
  TMemoryStream Binary;
  WriteComponent(Binary, &Form);
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  const std::string Written(reinterpret_cast<const char*>(Text.Memory()),
                            static_cast<std::size_t>(Text.Size()));
  const auto InnerAt = Written.find("object Inner: TForm");
  const auto TickAt = Written.find("object Tick: TTimer");
  ASSERT_NE(InnerAt, std::string::npos) << Written;
  ASSERT_NE(TickAt, std::string::npos) << Written;
  EXPECT_LT(InnerAt, TickAt);

  // The conversion to text has read the stream to its end, so it is set back a second time.
  Binary.SetPosition(0);
  TForm Loaded(nullptr);
  ReadComponent(Binary, &Loaded);
  auto* Back = dynamic_cast<TTimer*>(Loaded.FindComponent("Tick"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->Interval(), 75u);
}

TEST_F(ControlFixture, TheDefaultsOfTheFormsPropertiesAreThePlatforms) {
  const TClassInfo& Info = TForm::StaticClassInfo();
  struct {
    const char* Name;
    std::optional<Int64> Default;
  } Cases[] = {{"BorderStyle", bsSizeable}, {"Color", clBtnFace},
               {"Position", poDesigned},    {"Visible", 0},
               {"Cursor", crDefault},       {"ParentFont", 0}};
  for (const auto& C : Cases) {
    const TPropInfo* P = Info.FindProperty(C.Name);
    ASSERT_NE(P, nullptr) << C.Name;
    EXPECT_EQ(P->Default, C.Default) << C.Name;
  }
  TForm F(nullptr);
  // The declared default and the constructor's value have to agree, because a property missing
  // from a stream keeps what the constructor gave it.
  EXPECT_EQ(F.Color(), clBtnFace);
  EXPECT_FALSE(F.Visible());
}

namespace {

std::string AsText(TComponent* Component, TComponent* Ancestor = nullptr) {
  TMemoryStream Binary;
  WriteDescendent(Binary, Component, Ancestor);
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  return std::string(reinterpret_cast<const char*>(Text.Memory()),
                     static_cast<std::size_t>(Text.Size()));
}

void ReadInto(const std::string& Text, TComponent* Into) {
  TMemoryStream Stream;
  Stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  Stream.SetPosition(0);
  ReadComponentFile(Stream, Into);
}

} // namespace

// The explicit bounds a file gives are kept and written again where it had them, after every
// published property and before the form's PixelsPerInch and TextHeight, which close every form
// record; moved by hand, a control takes them along on the sides that moved only; an aligned
// one keeps them; against an ancestor they are stored where they differ from its.
TEST_F(ControlFixture, ExplicitBoundsAreKeptAndFollowAControlPlacedByHand) {
  RegisterStandardControls();
  const std::string File = "object F: TForm\n  Left = 10\n  Top = 20\n  Caption = 'F'\n"
                           "  ClientHeight = 100\n  ClientWidth = 200\n  OnShow = nil\n"
                           "  ExplicitWidth = 474\n  ExplicitHeight = 374\n"
                           "  PixelsPerInch = 96\n  TextHeight = 13\nend\n";
  TForm Form(nullptr);
  ReadInto(File, &Form);
  const std::string Written = AsText(&Form);
  const std::string Tail = "  ExplicitWidth = 474\r\n  ExplicitHeight = 374\r\n"
                           "  PixelsPerInch = 96\r\n  TextHeight = 13\r\nend\r\n";
  ASSERT_GE(Written.size(), Tail.size());
  EXPECT_EQ(Written.substr(Written.size() - Tail.size()), Tail) << Written;
  EXPECT_EQ(Written.find("ExplicitLeft"), std::string::npos) << Written;

  // The form as read is smaller than its explicit bounds (its client size decides).
  const struct {
    const char* Name;
    TAlign Align;
    int DX, DY, DWidth, DHeight; // by hand
    const char* Stored;
  } Cases[] = {
      {"moved", alNone, 20, 20, 0, 0, "474 374"},
      {"made wider", alNone, 0, 0, 26, 0, "W 374"},
      {"made taller while aligned", alLeft, 0, 0, 0, 26, "474 374"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm F(nullptr);
    ReadInto(File, &F);
    ASSERT_NE(F.Width(), 474);
    F.SetAlign(C.Align);
    F.SetBounds(F.Left() + C.DX, F.Top() + C.DY, F.Width() + C.DWidth, F.Height() + C.DHeight);
    F.SetAlign(alNone);
    std::string Stored = C.Stored;
    if (Stored[0] == 'W') Stored.replace(0, 1, std::to_string(F.Width()));
    const std::string Text = AsText(&F);
    const auto Value = [&](const std::string& Name) {
      const auto At = Text.find("  " + Name + " = ");
      return At == std::string::npos
                 ? std::string("-")
                 : Text.substr(At + Name.size() + 5, Text.find('\r', At) - At - Name.size() - 5);
    };
    EXPECT_EQ(Value("ExplicitWidth") + " " + Value("ExplicitHeight"), Stored) << Text;
  }

  TForm Descendant(nullptr);
  ReadInto(File, &Descendant);
  Descendant.SetWidth(500);
  const std::string Inherited = AsText(&Descendant, &Form);
  EXPECT_NE(Inherited.find("  ExplicitWidth = 500"), std::string::npos) << Inherited;
  EXPECT_EQ(Inherited.find("ExplicitHeight"), std::string::npos) << Inherited;
  EXPECT_NE(Inherited.find("  PixelsPerInch = 96"), std::string::npos) << Inherited;
}

} // namespace ControlTests
