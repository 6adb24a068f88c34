// The parser of the text form: a tokenizer over the whole text and a recursive descent over
// objects, properties and values, into a form tree.

#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace Platform {

namespace {

bool IsIdentStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsIdentChar(char C) {
  return IsIdentStart(C) || (C >= '0' && C <= '9');
}
bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
bool SameWord(const std::string& A, const char* B) {
  return strcasecmp(A.c_str(), B) == 0;
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// End is a token of its own, so a loop that waits for a closing mark meets an error at the end of
// the text instead of running on.
enum class TToken { End, Symbol, String, Integer, Float, Char };

// A tokenizer over the whole text. Strings are decoded into code units: a raw byte inside
// quotes is a unit of its own value, #n is unit n.
class TTextParser {
public:
  // Holds a reference to Text, which must outlive the parser. The constructor already reads the
  // first token; from then on each parse method starts at the current token and leaves the one
  // after its construct as current.
  explicit TTextParser(const std::string& Text) : FText(Text) {
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = 3;
    Next();
  }

  TFormObject ParseRoot() {
    TFormObject Root = ParseObject(0);
    if (FToken != TToken::End) Error("End of file expected");
    return Root;
  }

private:
  // Reports the line where the current token began, not where FPos stands, so a missing '}' is
  // reported at its opening brace.
  [[noreturn]] void Error(const std::string& Message) const {
    throw EParserError(Format("%s on line %d", Message.c_str(), FTokenLine));
  }

  // The only place that counts lines: strings may not cross a line end, and binary data also skips
  // its blanks here. A CRLF counts once, by its '\n'.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      const char C = FText[FPos];
      if (C == '\n')
        ++FLine;
      else if (C != ' ' && C != '\t' && C != '\r' && C != '\f' && C != '\v')
        break;
      ++FPos;
    }
  }

  void Next() {
    SkipBlanks();
    FTokenLine = FLine;
    FSymbol.clear();
    if (FPos >= FText.size()) {
      FToken = TToken::End;
      return;
    }
    const char C = FText[FPos];
    if (IsIdentStart(C)) return ReadSymbol();
    if (C == '\'' || C == '#') return ReadString();
    // A sign belongs to a number only when a digit or '$' follows directly; otherwise it is a
    // character token, which is how the '+' between string pieces is seen.
    if (IsDigit(C) || C == '$' ||
        ((C == '-' || C == '+') && FPos + 1 < FText.size() &&
         (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$')))
      return ReadNumber();
    FToken = TToken::Char;
    FChar = C;
    ++FPos;
  }

  // Dots are taken into the symbol, so "Font.Height" arrives as one property name, which the
  // reader splits later.
  void ReadSymbol() {
    const std::size_t Start = FPos;
    while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == '.'))
      ++FPos;
    FSymbol = FText.substr(Start, FPos - Start);
    FToken = TToken::Symbol;
  }

  Cardinal ReadCharCode() {
    ++FPos; // '#'
    Cardinal Code = 0;
    bool Any = false;
    if (FPos < FText.size() && FText[FPos] == '$') {
      ++FPos;
      for (int D; FPos < FText.size() && (D = HexDigit(FText[FPos])) >= 0; ++FPos, Any = true) {
        Code = Code * 16 + static_cast<Cardinal>(D);
        // Checked after every digit, so Code never exceeds 0xFFFF before the next multiplication
        // and cannot overflow.
        if (Code > 0xFFFF) Error("Character code out of range");
      }
    } else {
      for (; FPos < FText.size() && IsDigit(FText[FPos]); ++FPos, Any = true) {
        Code = Code * 10 + static_cast<Cardinal>(FText[FPos] - '0');
        if (Code > 0xFFFF) Error("Character code out of range");
      }
    }
    if (!Any) Error("Invalid character code");
    return Code;
  }

  // Quoted runs and #n codes that touch form one token: 'a'#13'b' gives the units 97, 13, 98, and
  // the doubled apostrophe in 'It''s' gives a single unit 39.
  void ReadString() {
    FUnits.clear();
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
      if (FText[FPos] == '#') {
        FUnits.push_back(ReadCharCode());
        continue;
      }
      ++FPos;
      for (;;) {
        if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
          Error("Unterminated string");
        const char C = FText[FPos++];
        if (C == '\'') {
          if (FPos < FText.size() && FText[FPos] == '\'') {
            ++FPos;
          } else {
            break;
          }
        }
        FUnits.push_back(static_cast<Byte>(C));
      }
    }
    FToken = TToken::String;
  }

  void ReadNumber() {
    const std::size_t Start = FPos;
    bool Negative = false;
    if (FText[FPos] == '-' || FText[FPos] == '+') Negative = FText[FPos++] == '-';
    if (FText[FPos] == '$') {
      ++FPos;
      std::uint64_t Value = 0;
      bool Any = false;
      for (int D; FPos < FText.size() && (D = HexDigit(FText[FPos])) >= 0; ++FPos, Any = true) {
        // Tested before the multiplication by 16, so sixteen significant digits fit and a
        // seventeenth is refused. The 64 bits are then taken as signed: $FFFFFFFFFFFFFFFF gives
        // -1, and -$10 gives -16.
        if (Value > (UINT64_MAX >> 4)) Error("Integer out of range");
        Value = Value * 16 + static_cast<std::uint64_t>(D);
      }
      if (!Any) Error("Invalid hexadecimal number");
      FInteger = static_cast<Int64>(Negative ? 0 - Value : Value);
      FToken = TToken::Integer;
      return;
    }
    while (FPos < FText.size() && IsDigit(FText[FPos]))
      ++FPos;
    bool IsFloat = false;
    if (FPos < FText.size() && FText[FPos] == '.') {
      IsFloat = true;
      ++FPos;
      while (FPos < FText.size() && IsDigit(FText[FPos]))
        ++FPos;
    }
    // An 'e' counts as an exponent only with a digit after it or after its sign; otherwise FPos
    // stays before it and the literal ends there.
    if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
      std::size_t P = FPos + 1;
      if (P < FText.size() && (FText[P] == '+' || FText[P] == '-')) ++P;
      if (P < FText.size() && IsDigit(FText[P])) {
        IsFloat = true;
        FPos = P;
        while (FPos < FText.size() && IsDigit(FText[FPos]))
          ++FPos;
      }
    }
    const std::string Literal = FText.substr(Start, FPos - Start);
    FFloatType = 0;
    if (FPos < FText.size()) {
      // A type letter counts only when no further identifier character follows. It makes a float
      // even of whole digits: 12s is a single, while $1c was already read as hexadecimal above.
      // The OR with 0x20 folds upper case to lower.
      const char S = static_cast<char>(FText[FPos] | 0x20);
      if ((S == 's' || S == 'c' || S == 'd') &&
          (FPos + 1 >= FText.size() || !IsIdentChar(FText[FPos + 1]))) {
        FFloatType = S;
        IsFloat = true;
        ++FPos;
      }
    }
    if (IsFloat) {
      FFloat = std::strtold(Literal.c_str(), nullptr);
      FToken = TToken::Float;
      return;
    }
    errno = 0;
    char* EndPtr = nullptr;
    FInteger = std::strtoll(Literal.c_str(), &EndPtr, 10);
    if (errno == ERANGE) Error("Integer out of range");
    FToken = TToken::Integer;
  }

  bool IsChar(char C) const { return FToken == TToken::Char && FChar == C; }
  void Expect(char C) {
    if (!IsChar(C)) Error(Format("'%c' expected", C));
    Next();
  }
  std::string ExpectSymbol(const char* What) {
    if (FToken != TToken::Symbol) Error(Format("%s expected", What));
    std::string S = FSymbol;
    Next();
    return S;
  }
  void CheckDepth(int Depth) const {
    if (Depth > MaxNestingDepth) Error("Nesting too deep");
  }

  // A keyword starts a record only when no '=' follows it, so that a property may be called
  // "Inline" or "End".
  bool AtKeyword(const char* Word) const {
    if (FToken != TToken::Symbol || !SameWord(FSymbol, Word)) return false;
    // FPos already stands after the word, so this looks ahead without consuming anything; only
    // blanks on the same line are passed over.
    std::size_t P = FPos;
    while (P < FText.size() && (FText[P] == ' ' || FText[P] == '\t'))
      ++P;
    return !(P < FText.size() && FText[P] == '=');
  }

  bool AtObjectKeyword() const {
    return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline");
  }

  // One name alone is the class, and `Name: Class` gives both. Properties must come before the
  // first child: once a child has been read, everything up to "end" is parsed as another object.
  // Depth grows with each nested level, which bounds the recursion.
  TFormObject ParseObject(int Depth) {
    CheckDepth(Depth);
    TFormObject Object;
    if (!AtObjectKeyword()) Error("'object', 'inherited' or 'inline' expected");
    if (SameWord(FSymbol, "inherited")) Object.Flags |= ffInherited;
    if (SameWord(FSymbol, "inline")) Object.Flags |= ffInline;
    Next();
    std::string First = ExpectSymbol("Identifier");
    if (IsChar(':')) {
      Next();
      Object.Name = First;
      Object.ClassName = ExpectSymbol("Class name");
    } else {
      Object.ClassName = First;
    }
    if (IsChar('[')) {
      Next();
      if (FToken != TToken::Integer) Error("Integer expected");
      Object.Flags |= ffChildPos;
      Object.ChildPos = TFormValue::Integer(FInteger);
      Next();
      Expect(']');
    }
    CheckName(Object.ClassName);
    CheckName(Object.Name);
    while (!AtKeyword("end") && !AtObjectKeyword())
      Object.Properties.push_back(ParseProperty(Depth + 1));
    while (!AtKeyword("end"))
      Object.Children.push_back(ParseObject(Depth + 1));
    Next();
    return Object;
  }

  void CheckName(const std::string& Name) const {
    // The binary form stores a name behind a one-byte length, which cannot hold more than 255.
    if (Name.size() > 255) Error("Name longer than 255 characters");
  }

  TFormProperty ParseProperty(int Depth) {
    if (FToken != TToken::Symbol) Error("Property name expected");
    TFormProperty P;
    P.Name = FSymbol;
    P.Line = FTokenLine;
    CheckName(P.Name);
    Next();
    Expect('=');
    P.Value = ParseValue(Depth);
    return P;
  }

  // The token type settles the simple values; the four opening brackets choose the compound ones.
  // Identifiers other than True, False and nil are kept as names, since what they mean depends on
  // the property they are assigned to.
  TFormValue ParseValue(int Depth) {
    CheckDepth(Depth);
    TFormValue V;
    switch (FToken) {
    case TToken::Integer:
      V = TFormValue::Integer(FInteger);
      Next();
      return V;
    case TToken::Float:
      return ParseFloat();
    case TToken::String:
      return ParseStringExpression();
    case TToken::Symbol: {
      if (SameWord(FSymbol, "True"))
        V.Type = vaTrue;
      else if (SameWord(FSymbol, "False"))
        V.Type = vaFalse;
      else if (SameWord(FSymbol, "nil"))
        V.Type = vaNil;
      else
        V = TFormValue::Ident(FSymbol);
      CheckName(V.Str);
      Next();
      return V;
    }
    case TToken::Char:
      break;
    case TToken::End:
      Error("Value expected");
    }
    switch (FChar) {
    case '[':
      return ParseSet();
    case '(': {
      V.Type = vaList;
      Next();
      while (!IsChar(')'))
        V.List.push_back(ParseValue(Depth + 1));
      Next();
      return V;
    }
    case '<':
      return ParseCollection(Depth);
    case '{':
      return ParseBinary();
    default:
      Error("Invalid property value");
    }
  }

  TFormValue ParseFloat() {
    TFormValue V;
    switch (FFloatType) {
    case 's':
      V.Type = vaSingle;
      break;
    case 'c':
      V.Type = vaCurrency;
      break;
    case 'd':
      V.Type = vaDate;
      break;
    default:
      V.Type = vaExtended;
      break;
    }
    if (V.Type == vaCurrency) {
      // Currency is held as a count of ten-thousandths: 1.5c gives 15000. The limit lies just
      // under the Int64 maximum, so the cast below stays defined; written as a negated less-than,
      // the test would also reject a NaN.
      const long double Scaled = std::nearbyint(FFloat * 10000.0L);
      if (!(std::fabs(Scaled) < 9.2e18L)) Error("Currency value out of range");
      V.Int = static_cast<Int64>(Scaled);
    } else {
      V.Float = FFloat;
    }
    Next();
    return V;
  }

  TFormValue ParseStringExpression() {
    // Copied because Next overwrites FUnits when another piece is read.
    std::vector<Cardinal> Units = FUnits;
    Next();
    while (IsChar('+')) {
      Next();
      if (FToken != TToken::String) Error("String expected");
      Units.insert(Units.end(), FUnits.begin(), FUnits.end());
      Next();
    }
    TFormValue V;
    bool Wide = false;
    // One unit above 255 makes the whole string wide, as a value has a single tag: 'a'#8364
    // becomes a vaWString of 97 and 8364. Otherwise each unit fits a byte.
    for (const Cardinal U : Units)
      Wide = Wide || U > 0xFF;
    if (Wide) {
      V.Type = vaWString;
      V.WStr.assign(Units.begin(), Units.end());
      return V;
    }
    std::string S(Units.begin(), Units.end());
    return TFormValue::String(std::move(S));
  }

  TFormValue ParseSet() {
    TFormValue V;
    V.Type = vaSet;
    Next();
    if (!IsChar(']')) {
      for (;;) {
        V.Names.push_back(ExpectSymbol("Identifier"));
        CheckName(V.Names.back());
        // In the binary form an empty name ends the set, so none may be stored as a member.
        if (V.Names.back().empty()) Error("Identifier expected");
        if (IsChar(']')) break;
        Expect(',');
      }
    }
    Next();
    return V;
  }

  // Each item runs from "item" to its own "end" and may carry an order number in brackets. An
  // item's properties can hold collections in turn, so Depth is passed on increased.
  TFormValue ParseCollection(int Depth) {
    TFormValue V;
    V.Type = vaCollection;
    Next();
    while (!IsChar('>')) {
      if (!(FToken == TToken::Symbol && SameWord(FSymbol, "item"))) Error("'item' expected");
      Next();
      TFormItem Item;
      if (IsChar('[')) {
        Next();
        if (FToken != TToken::Integer) Error("Integer expected");
        Item.Order = TFormValue::Integer(FInteger);
        Next();
        Expect(']');
      }
      while (!AtKeyword("end"))
        Item.Properties.push_back(ParseProperty(Depth + 1));
      Next();
      V.Items.push_back(std::move(Item));
    }
    Next();
    return V;
  }

  // Hex digits up to '}', read straight from the text: they are not tokens.
  TFormValue ParseBinary() {
    // The current token is '{' and FPos is just past it, so scanning starts at the first digit.
    // High holds the first digit of a pair, or -1 when none is pending: "A7" stores 10, then
    // pushes 10 * 16 + 7 = 167. Blanks and line ends may even split a pair.
    TFormValue V;
    V.Type = vaBinary;
    int High = -1;
    for (;;) {
      SkipBlanks();
      if (FPos >= FText.size()) Error("'}' expected");
      const char C = FText[FPos++];
      if (C == '}') break;
      const int D = HexDigit(C);
      if (D < 0) Error("Invalid binary value");
      if (High < 0) {
        High = D;
      } else {
        V.Bytes.push_back(static_cast<Byte>(High * 16 + D));
        High = -1;
      }
    }
    if (High >= 0) Error("Odd number of hexadecimal digits");
    Next();
    return V;
  }

  // FPos is just past the current token, whose kind is FToken. The fields from FSymbol down hold
  // its content, each meaningful only while FToken is of the matching kind.
  const std::string& FText;
  std::size_t FPos = 0;
  int FLine = 1;
  int FTokenLine = 1;
  TToken FToken = TToken::End;
  std::string FSymbol;
  std::vector<Cardinal> FUnits;
  Int64 FInteger = 0;
  long double FFloat = 0;
  char FFloatType = 0;
  char FChar = 0;
};

} // namespace

TFormObject ParseFormText(const std::string& Text) {
  return TTextParser(Text).ParseRoot();
}

} // namespace Platform
