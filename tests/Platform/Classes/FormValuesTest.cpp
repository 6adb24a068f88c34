// Every value type of the binary form through the text form and back, with the bytes each one
// is stored as; the text writer's habits; damaged and hostile streams.
#include "Platform/Classes/FormResource.h"
#include "Platform/Core/Exceptions.h"
#include "StreamHelpers.h"
#include "TestComponents.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestClasses;

namespace {

std::string Bytes(std::initializer_list<int> B) {
  std::string S;
  for (int V : B)
    S += static_cast<char>(V);
  return S;
}

// The binary stream of a one-property form "object A: T\n  P = <value>\nend".
std::string StreamFor(const std::string& Value) {
  // After the signature come the class, the component name and the property name, each with a
  // length byte in front, so the value starts at offset 10. The two zeros end the property list
  // and the child list.
  return "TPF0" + Bytes({1}) + "T" + Bytes({1}) + "A" + Bytes({1}) + "P" + Value + Bytes({0, 0});
}

// The writer ends lines with CRLF and indents a property by two spaces, so multi-line values
// passed in must carry their own deeper indentation.
std::string TextFor(const std::string& Value) {
  return "object A: T\r\n  P = " + Value + "\r\nend\r\n";
}

std::string TextToBinary(const std::string& Text) {
  TMemoryStream In, Out;
  In.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  In.SetPosition(0);
  ObjectTextToBinary(In, Out);
  return std::string(Out.Bytes().begin(), Out.Bytes().end());
}

std::string BinaryToTextOf(const std::string& Binary) {
  TMemoryStream In;
  In.WriteBuffer(Binary.data(), static_cast<Integer>(Binary.size()));
  return BinaryToText(In);
}

struct TValueCase {
  const char* Name;
  std::string Text;   // as the writer writes it
  std::string Stored; // tag and payload
};

class FormValues : public testing::TestWithParam<TValueCase> {};

// Each direction starts from the expected value and not from the other's result, so two errors
// that cancel out cannot pass.
TEST_P(FormValues, TextAndBinaryConvertExactly) {
  const std::string Binary = StreamFor(GetParam().Stored);
  EXPECT_EQ(TextToBinary(TextFor(GetParam().Text)), Binary);
  EXPECT_EQ(BinaryToTextOf(Binary), TextFor(GetParam().Text));
}

// One character more than the writer puts on a line, so the text splits into 64 and 1.
const std::string Long65(65, 'x');

// Integers are stored in the smallest type that holds them, low byte first: 330 is 0x014A and
// becomes 4A 01, while -70000 is below -32768 and needs vaInt32. Currency is an integer scaled by
// 10000, so 1.2345 becomes 12345, or 0x3039. A vaString has a one-byte length, so 256 characters
// need vaLString with a four-byte one. Sets end with an empty name, lists and collections with a
// zero byte; a collection item may have an integer index before its vaList.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FormValues,
    testing::Values(
        TValueCase{"Int8", "-128", Bytes({vaInt8, 0x80})},
        TValueCase{"Int16", "330", Bytes({vaInt16, 0x4A, 0x01})},
        TValueCase{"Int32", "-70000", Bytes({vaInt32, 0x90, 0xEE, 0xFE, 0xFF})},
        TValueCase{"Int64", "4294967296", Bytes({vaInt64, 0, 0, 0, 0, 1, 0, 0, 0})},
        TValueCase{"Extended", "1.500000000000000000",
                   Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        TValueCase{"ExtendedNegativeSmall", "-0.001000000000000000",
                   StreamFor("").empty() ? "" : [] {
                     // 0.001 has no exact binary form, so the expected bytes are computed instead
                     // of written out.
                     const TExtendedBytes E = LongDoubleToExtended(-0.001L);
                     return Bytes({vaExtended}) + std::string(E.begin(), E.end());
                   }()},
        TValueCase{"Single", "0.250000000000000000s", Bytes({vaSingle, 0, 0, 0x80, 0x3E})},
        TValueCase{"Currency", "1.234500000000000000c",
                   Bytes({vaCurrency, 0x39, 0x30, 0, 0, 0, 0, 0, 0})},
        TValueCase{"Date", "2.000000000000000000d",
                   Bytes({vaDate, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        TValueCase{"String", "'Sign Tools'", Bytes({vaString, 10}) + "Sign Tools"},
        TValueCase{"EmptyString", "''", Bytes({vaString, 0})},
        TValueCase{"Escapes", "'a'#39'b'#13#10'c'", Bytes({vaString, 6}) + "a'b\r\nc"},
        TValueCase{"HighByte", "'caf'#233", Bytes({vaString, 4}) + "caf\xE9"},
        // DEL is a control character: written as a number, never raw inside the quotes.
        TValueCase{"Delete", "'a'#127'b'", Bytes({vaString, 3}) + "a\x7F" "b"},
        TValueCase{"LString", "\r\n    '" + std::string(64, 'y') + "' +\r\n    '" +
                                  std::string(192, 'y') .substr(0, 64) + "' +\r\n    '" +
                                  std::string(64, 'y') + "' +\r\n    '" + std::string(64, 'y') +
                                  "'",
                   Bytes({vaLString, 0, 1, 0, 0}) + std::string(256, 'y')},
        TValueCase{"SplitAt64", "\r\n    '" + Long65.substr(0, 64) + "' +\r\n    'x'",
                   Bytes({vaString, 65}) + Long65},
        TValueCase{"WString", "'Visual Studio'#8482",
                   Bytes({vaWString, 14, 0, 0, 0}) + [] {
                     std::string S;
                     // Each character takes two bytes, low byte first. The braces matter: they
                     // make a string of the two characters C and 0, where parentheses would mean C
                     // copies of a zero character.
                     for (char C : std::string("Visual Studio")) S += std::string{C, 0};
                     // Character 8482 is 0x2122, stored as 22 21. The length of 14 in front counts
                     // characters, the 13 of "Visual Studio" plus this one, and not the 28 bytes.
                     return S + Bytes({0x22, 0x21});
                   }()},
        TValueCase{"Ident", "clWindowText", Bytes({vaIdent, 12}) + "clWindowText"},
        TValueCase{"DottedIdent", "Module1.Table1", Bytes({vaIdent, 14}) + "Module1.Table1"},
        TValueCase{"False", "False", Bytes({vaFalse})},
        TValueCase{"True", "True", Bytes({vaTrue})},
        TValueCase{"Nil", "nil", Bytes({vaNil})},
        TValueCase{"Binary", "{\r\n    000102FF}", Bytes({vaBinary, 4, 0, 0, 0, 0, 1, 2, 0xFF})},
        TValueCase{"EmptyBinary", "{}", Bytes({vaBinary, 0, 0, 0, 0})},
        TValueCase{"Binary33", "{\r\n    " + std::string(64, '0') + "\r\n    00}",
                   Bytes({vaBinary, 33, 0, 0, 0}) + std::string(33, '\0')},
        TValueCase{"Set", "[akTop, akRight]", Bytes({vaSet, 5}) + "akTop" + Bytes({7}) + "akRight" + Bytes({0})},
        TValueCase{"EmptySet", "[]", Bytes({vaSet, 0})},
        TValueCase{"List", "(\r\n    393\r\n    'a')",
                   Bytes({vaList, vaInt16, 0x89, 0x01, vaString, 1}) + "a" + Bytes({0})},
        TValueCase{"EmptyList", "()", Bytes({vaList, 0})},
        TValueCase{"NestedList", "(\r\n    (\r\n      1))", Bytes({vaList, vaList, vaInt8, 1, 0, 0})},
        TValueCase{"Collection",
                   "<\r\n    item\r\n      W = 64\r\n    end\r\n    item [2]\r\n      N = <>\r\n    end>",
                   Bytes({vaCollection, vaList, 1}) + "W" + Bytes({vaInt8, 64, 0, vaInt8, 2, vaList, 1}) +
                       "N" + Bytes({vaCollection, 0, 0, 0})},
        TValueCase{"EmptyCollection", "<>", Bytes({vaCollection, 0})}),
    [](const testing::TestParamInfo<TValueCase>& Info) { return Info.param.Name; });

TEST(FormText, ParserAcceptsWhatWritersVary) {
  // Keywords in any case, Lazarus-style closing brackets, hex integers, '' quotes, '+' joins,
  // an index on an item, and a UTF-8 byte-order mark.
  const std::string Text = "\xEF\xBB\xBFOBJECT A: T\n"
                           "  L = (\n    1\n    2\n  )\n"
                           "  H = $FF\n"
                           "  S = 'don''t' + 'x'\n"
                           "  C = <\n  ITEM[3]\n  END>\n"
                           "  B = {\n  0A0b\n  }\n"
                           "  Inline = 1\n"
                           "END\n";
  const std::string Binary = TextToBinary(Text);
  // The way back shows what each variation was read as: $FF is 255, the doubled quote is one quote
  // written as #39, the joined strings are a single one, and the list closes on its last value.
  // Inline is also a word that can open an object, yet in front of an equals sign it has to stay a
  // property name.
  EXPECT_EQ(BinaryToTextOf(Binary), "object A: T\r\n"
                                    "  L = (\r\n    1\r\n    2)\r\n"
                                    "  H = 255\r\n"
                                    "  S = 'don'#39'tx'\r\n"
                                    "  C = <\r\n    item [3]\r\n    end>\r\n"
                                    "  B = {\r\n    0A0B}\r\n"
                                    "  Inline = 1\r\n"
                                    "end\r\n");
}

TEST(FormText, ExtendedConversionIsExact) {
  // Includes numbers far outside the range of double. 1e4000 and 1e-4000 would become infinity and
  // zero in a double, so a conversion that passes through one fails here; 3.4e-4940 lies below the
  // smallest normal extended number and has to survive as a denormal.
  for (const long double V : {0.0L, 1.0L, -2.5L, 56.69295L, 1e-4000L, 1e4000L, 3.4e-4940L}) {
    const TExtendedBytes E = LongDoubleToExtended(V);
    EXPECT_EQ(ExtendedToLongDouble(E), V) << static_cast<double>(V);
  }
}

// ---- damaged and hostile input -------------------------------------------------------------

struct TBadStream {
  const char* Name;
  std::string Binary;
  const char* Message; // part of the error
};

class BadStreams : public testing::TestWithParam<TBadStream> {};

// ReadFormTree needs no registered classes, so these cases test the stream format alone. Only
// EReadError is caught; an exception of another type reaches googletest and fails the test.
TEST_P(BadStreams, GenericReaderRaisesAClearError) {
  const std::string& B = GetParam().Binary;
  try {
    ReadFormTree(reinterpret_cast<const Byte*>(B.data()), B.size());
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_NE(E.Message().find(GetParam().Message), std::string::npos) << E.Message();
  }
}

// Builds Depth components, each the only child of the one before. A level is class T, an empty
// name and a zero that ends its properties; the next level then starts inside its child list. The
// second loop closes those lists, so the stream is well formed and only its depth can be refused.
std::string Nested(int Depth) {
  std::string S = "TPF0";
  for (int I = 0; I < Depth; ++I)
    S += Bytes({1}) + "T" + Bytes({0, 0});
  for (int I = 0; I < Depth; ++I)
    S += Bytes({0});
  return S;
}

// The value starts at offset 10, so cutting TruncatedRecord to 13 bytes leaves the vaInt32 tag and
// two of its four bytes. 0x63 is the 99 in the message. The absurd lengths are far larger than the
// stream; the 0x80000000 of AbsurdWString would even wrap to zero if it were doubled to a byte
// count in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BadStreams,
    testing::Values(
        TBadStream{"WrongSignature", "TPF1" + StreamFor(Bytes({vaNil})).substr(4), "TPF0"},
        TBadStream{"Empty", "", "TPF0"},
        TBadStream{"TruncatedRecord", StreamFor(Bytes({vaInt32, 1, 0, 0, 0})).substr(0, 13),
                   "Error reading A.P: Unexpected end of stream"},
        TBadStream{"UnknownValueType", StreamFor(Bytes({0x63})), "A.P: Unknown value type 99"},
        TBadStream{"NullAsValue", StreamFor(Bytes({vaNull})), "A.P: Invalid property value"},
        TBadStream{"BinaryPastTheEnd", StreamFor(Bytes({vaBinary, 0xFF, 0xFF, 0xFF, 0x7F})),
                   "A.P: Length 2147483647 runs past the end"},
        TBadStream{"AbsurdLString", StreamFor(Bytes({vaLString, 0xFF, 0xFF, 0xFF, 0xFF})),
                   "runs past the end"},
        TBadStream{"AbsurdWString", StreamFor(Bytes({vaWString, 0, 0, 0, 0x80})),
                   "runs past the end"},
        TBadStream{"ShortStringPastTheEnd", StreamFor(Bytes({vaString, 200})), "Unexpected end"},
        TBadStream{"UnterminatedList", StreamFor(Bytes({vaList, vaInt8, 1})).substr(0, 17),
                   "Unexpected end"},
        TBadStream{"CollectionItemWithoutList", StreamFor(Bytes({vaCollection, vaInt8, 1, vaInt8})),
                   "Invalid stream format"},
        TBadStream{"ChildPosNotInteger", "TPF0" + Bytes({0xF2, vaString, 0}),
                   "Invalid stream format"},
        TBadStream{"DeepComponents", Nested(MaxNestingDepth + 10), "nested too deeply"},
        TBadStream{"DeepLists", StreamFor(std::string(100000, static_cast<char>(vaList))),
                   "nested too deeply"}),
    [](const testing::TestParamInfo<TBadStream>& Info) { return Info.param.Name; });

TEST(BadStreams, EveryTruncationOfARealStreamFailsCleanly) {
  auto Form = std::make_unique<TTestForm>(nullptr);
  RegisterTestClasses();
  Form->SetName("Form1");
  auto* B = new TTestButton(Form.get());
  B->SetName("Button1");
  B->SetParent(Form.get());
  B->SetCaption("Caption");
  B->Blob().Bytes = {1, 2, 3};
  B->Notes() = {"n"};
  B->SetBuddy(Form.get());
  TMemoryStream Full;
  WriteComponent(Full, Form.get());
  // Counted after the form is built, so its own controls are included and a later rise comes from
  // components that a failed read left behind.
  const int AliveBefore = TTestControl::Alive;
  for (std::size_t Length = 0; Length + 1 < Full.Bytes().size(); ++Length) {
    TMemoryStream Part;
    Part.WriteBuffer(Full.Memory(), static_cast<Integer>(Length));
    Part.SetPosition(0);
    // ReadFormTree gets memory and a length and does not move the stream's position, so
    // ReadComponent below still starts at 0.
    EXPECT_THROW(ReadFormTree(Part.Memory(), Length), EReadError) << Length;
    EXPECT_THROW(ReadComponent(Part), EReadError) << Length;
    EXPECT_EQ(TTestControl::Alive, AliveBefore) << "components leaked at length " << Length;
  }
}

struct TBadForm {
  const char* Name;
  const char* Body; // inside "object Form1: TTestForm\n object Button1: TTestButton\n ... end\nend"
  const char* Message;
};

class BadForms : public testing::TestWithParam<TBadForm> {};

TEST_P(BadForms, ReaderNamesComponentAndPropertyAndFreesWhatItMade) {
  RegisterTestClasses();
  // The text puts a complete Panel1 in front of Button1. It gives DuplicateName a name to collide
  // with, and it means that there is already a finished component to free when Button1 fails.
  const std::string Text = std::string("object Form1: TTestForm\n"
                                       " object Panel1: TTestControl\n  Left = 1\n end\n"
                                       " object Button1: TTestButton\n") +
                           GetParam().Body + "\n end\nend\n";
  const int AliveBefore = TTestControl::Alive;
  try {
    FromText<TTestForm>(Text);
    ADD_FAILURE() << "no error";
  } catch (const EFilerError& E) {
    EXPECT_EQ(E.Message(), GetParam().Message);
  }
  EXPECT_EQ(TTestControl::Alive, AliveBefore);

  // Into an existing root: what was created for the failing record is freed, nothing stays
  // marked as loading.
  TTestForm Existing(nullptr);
  EXPECT_THROW(ReadText(Text, &Existing), EFilerError);
  // Button1 was being read when the error came, so it must be gone from the root, which the caller
  // still owns.
  EXPECT_EQ(Existing.FindComponent("Button1"), nullptr);
  EXPECT_EQ(Existing.ComponentState() & csLoading, 0);
  for (int I = 0; I < Existing.ComponentCount(); ++I)
    EXPECT_EQ(Existing.Components(I)->ComponentState() & csLoading, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadForms,
    testing::Values(
        TBadForm{"UnknownProperty", "Nope = 1",
                 "Error reading Form1.Button1.Nope: Property Nope does not exist"},
        TBadForm{"UnknownNestedProperty", "Font.Nope = 1",
                 "Error reading Form1.Button1.Font.Nope: Property Nope does not exist"},
        TBadForm{"PathThroughNonObject", "Left.X = 1",
                 "Error reading Form1.Button1.Left.X: Property Left does not exist"},
        TBadForm{"StringForInteger", "Left = 'abc'",
                 "Error reading Form1.Button1.Left: Invalid property value"},
        TBadForm{"OutOfRange", "Small = 1000",
                 "Error reading Form1.Button1.Small: 1000 is not a value from -128 to 127"},
        TBadForm{"UnknownEnum", "Kind = teNine",
                 "Error reading Form1.Button1.Kind: teNine is not one of teNone, teOne, teTwo"},
        TBadForm{
            "UnknownSetElement", "Anchors = [akLeft, akNowhere]",
            "Error reading Form1.Button1.Anchors: akNowhere is not one of akLeft, akTop, akRight, "
            "akBottom"},
        TBadForm{
            "UnknownColor", "Color = clPlaid",
            "Error reading Form1.Button1.Color: clPlaid is not an identifier of this property"},
        TBadForm{"IntegerForBoolean", "Visible = 1",
                 "Error reading Form1.Button1.Visible: Invalid property value"},
        TBadForm{"ValueForObject", "Font = 3",
                 "Error reading Form1.Button1.Font: Invalid property value"},
        TBadForm{"StringForBinary", "Blob.Data = 'x'",
                 "Error reading Form1.Button1.Blob.Data: Invalid property value"},
        TBadForm{"DuplicateName", "object Panel1: TTestControl\n end",
                 "Error reading Form1.Button1.Panel1: A component named Panel1 already exists"},
        TBadForm{"UnregisteredClass", "object X: TNotRegistered\n end",
                 "Error reading Form1.Button1.X: Class TNotRegistered not found"}),
    [](const testing::TestParamInfo<TBadForm>& Info) { return Info.param.Name; });

TEST(BadForms, UnregisteredClassKeepsItsErrorClass) {
  // The table above asks only for EFilerError; this checks that a missing class still arrives as
  // EClassNotFound, so callers can tell it from a bad value.
  EXPECT_THROW(FromText<TTestForm>("object Form1: TNoSuchForm\nend\n"), EClassNotFound);
}

TEST(BadText, ParserErrorsGiveTheLine) {
  struct TCase {
    const char* Text;
    const char* Message;
  };
  for (const TCase& C : {
           TCase{"object A: T\n  P = 'open\nend\n", "Unterminated string on line 2"},
           TCase{"object A: T\n  P = ]\nend\n", "Invalid property value on line 2"},
           TCase{"object A: T\n  P = {0G}\nend\n", "Invalid binary value on line 2"},
           TCase{"object A: T\n  P = {0}\nend\n", "Odd number of hexadecimal digits on line 2"},
           TCase{"object A: T\n  P = #99999\nend\n", "Character code out of range on line 2"},
           TCase{"object A: T\n  P = 99999999999999999999\nend\n",
                 "Integer out of range on line 2"},
           TCase{"object A: T\n  P = (1 2\nend\n", "Value expected on line 4"},
           TCase{"object A: T\nend\nend\n", "End of file expected on line 3"},
           TCase{"thing A: T\nend\n", "'object', 'inherited' or 'inline' expected on line 1"},
       }) {
    try {
      ParseFormText(C.Text);
      ADD_FAILURE() << C.Text;
    } catch (const EParserError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.Text;
    }
  }
  std::string Deep = "object A: T\n  P = ";
  // Nothing closes these brackets. The parser has to stop with an error of its own before a
  // nesting of 100000 uses up the stack.
  Deep += std::string(100000, '(');
  EXPECT_THROW(ParseFormText(Deep), EParserError);
  std::string DeepObjects;
  for (int I = 0; I < 1000; ++I)
    DeepObjects += "object A: T\n";
  EXPECT_THROW(ParseFormText(DeepObjects), EParserError);
}

} // namespace
