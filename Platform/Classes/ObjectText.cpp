#include "Platform/Classes/ObjectText.h"

#include "Platform/Core/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace Platform {

namespace {

constexpr const char* EOL = "\r\n";
constexpr std::size_t StringPieceLength = 64;
constexpr std::size_t BinaryBytesPerLine = 32;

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

// ---- parsing -------------------------------------------------------------------------------

enum class TToken { End, Symbol, String, Integer, Float, Char };

// A tokenizer over the whole text. Strings are decoded into code units: a raw byte inside
// quotes is a unit of its own value, #n is unit n.
class TTextParser {
public:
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
  [[noreturn]] void Error(const std::string& Message) const {
    throw EParserError(Format("%s on line %d", Message.c_str(), FTokenLine));
  }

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
    if (IsDigit(C) || C == '$' ||
        ((C == '-' || C == '+') && FPos + 1 < FText.size() &&
         (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$')))
      return ReadNumber();
    FToken = TToken::Char;
    FChar = C;
    ++FPos;
  }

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
    std::size_t P = FPos;
    while (P < FText.size() && (FText[P] == ' ' || FText[P] == '\t'))
      ++P;
    return !(P < FText.size() && FText[P] == '=');
  }

  bool AtObjectKeyword() const {
    return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline");
  }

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
    if (Name.size() > 255) Error("Name longer than 255 characters");
  }

  TFormProperty ParseProperty(int Depth) {
    if (FToken != TToken::Symbol) Error("Property name expected");
    TFormProperty P;
    P.Name = FSymbol;
    CheckName(P.Name);
    Next();
    Expect('=');
    P.Value = ParseValue(Depth);
    return P;
  }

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
        if (V.Names.back().empty()) Error("Identifier expected");
        if (IsChar(']')) break;
        Expect(',');
      }
    }
    Next();
    return V;
  }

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

// ---- writing -------------------------------------------------------------------------------

class TTextWriter {
public:
  std::string Result;

  void WriteObject(const TFormObject& Object, int Level) {
    Indent(Level);
    Result += (Object.Flags & ffInline)      ? "inline "
              : (Object.Flags & ffInherited) ? "inherited "
                                             : "object ";
    if (!Object.Name.empty()) Result += Object.Name + ": ";
    Result += Object.ClassName;
    if (Object.Flags & ffChildPos) Result += " [" + std::to_string(Object.ChildPos.Int) + "]";
    Result += EOL;
    for (const auto& P : Object.Properties)
      WriteProperty(P, Level + 1);
    for (const auto& Child : Object.Children)
      WriteObject(Child, Level + 1);
    Indent(Level);
    Result += "end";
    Result += EOL;
  }

private:
  void Indent(int Level) { Result.append(static_cast<std::size_t>(Level) * 2, ' '); }
  void NewLine(int Level) {
    Result += EOL;
    Indent(Level);
  }

  void WriteProperty(const TFormProperty& P, int Level) {
    Indent(Level);
    Result += P.Name + " = ";
    WriteValue(P.Value, Level);
    Result += EOL;
  }

  void WriteValue(const TFormValue& V, int Level) {
    switch (V.Type) {
    case vaNull:
      break;
    case vaList:
      Result += "(";
      for (const auto& Element : V.List) {
        NewLine(Level + 1);
        WriteValue(Element, Level + 1);
      }
      Result += ")";
      break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      Result += std::to_string(V.Int);
      break;
    case vaExtended:
    case vaDouble:
      Result += FloatText(V.Float);
      break;
    case vaSingle:
      Result += FloatText(V.Float) + "s";
      break;
    case vaDate:
      Result += FloatText(V.Float) + "d";
      break;
    case vaCurrency:
      Result += FloatText(static_cast<long double>(V.Int) / 10000.0L) + "c";
      break;
    case vaString:
    case vaLString:
      WriteUnits(ByteUnits(V.Str), Level);
      break;
    case vaUTF8String:
      WriteUnits(Utf8ToUtf16Units(V.Str), Level);
      break;
    case vaWString:
      WriteUnits(std::vector<Cardinal>(V.WStr.begin(), V.WStr.end()), Level);
      break;
    case vaIdent:
      Result += V.Str;
      break;
    case vaFalse:
      Result += "False";
      break;
    case vaTrue:
      Result += "True";
      break;
    case vaNil:
      Result += "nil";
      break;
    case vaBinary:
      WriteBinary(V.Bytes, Level);
      break;
    case vaSet:
      Result += "[";
      for (std::size_t I = 0; I < V.Names.size(); ++I)
        Result += (I ? ", " : "") + V.Names[I];
      Result += "]";
      break;
    case vaCollection:
      WriteCollection(V, Level);
      break;
    }
  }

  void WriteCollection(const TFormValue& V, int Level) {
    Result += "<";
    for (const auto& Item : V.Items) {
      NewLine(Level + 1);
      Result += "item";
      if (Item.Order) Result += " [" + std::to_string(Item.Order->Int) + "]";
      Result += EOL;
      for (const auto& P : Item.Properties)
        WriteProperty(P, Level + 2);
      Indent(Level + 1);
      Result += "end";
    }
    Result += ">";
  }

  void WriteBinary(const std::vector<Byte>& Bytes, int Level) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    Result += "{";
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
      if (I % BinaryBytesPerLine == 0) NewLine(Level + 1);
      Result += Hex[Bytes[I] >> 4];
      Result += Hex[Bytes[I] & 15];
    }
    Result += "}";
  }

  // Printable ASCII other than the apostrophe goes inside quotes, everything else as #n; a
  // string longer than one piece starts on a line of its own, one piece per line.
  void WriteUnits(const std::vector<Cardinal>& Units, int Level) {
    if (Units.empty()) {
      Result += "''";
      return;
    }
    const bool Split = Units.size() > StringPieceLength;
    for (std::size_t Start = 0; Start < Units.size(); Start += StringPieceLength) {
      if (Split) {
        if (Start != 0) Result += " +";
        NewLine(Level + 1);
      }
      const std::size_t End = std::min(Units.size(), Start + StringPieceLength);
      bool Quoted = false;
      for (std::size_t I = Start; I < End; ++I) {
        const Cardinal U = Units[I];
        const bool Plain = U >= 32 && U < 127 && U != '\'';
        if (Plain != Quoted) {
          Result += '\'';
          Quoted = Plain;
        }
        if (Plain)
          Result += static_cast<char>(U);
        else
          Result += "#" + std::to_string(U);
      }
      if (Quoted) Result += '\'';
    }
  }

  static std::vector<Cardinal> ByteUnits(const std::string& S) {
    const auto* P = reinterpret_cast<const Byte*>(S.data());
    return std::vector<Cardinal>(P, P + S.size());
  }

  static std::vector<Cardinal> Utf8ToUtf16Units(const std::string& S) {
    std::vector<Cardinal> Units;
    for (std::size_t I = 0; I < S.size();) {
      const auto B = static_cast<Byte>(S[I]);
      const int Length = B < 0x80         ? 1
                         : (B >> 5) == 6  ? 2
                         : (B >> 4) == 14 ? 3
                         : (B >> 3) == 30 ? 4
                                          : 0;
      Cardinal Code = Length == 1 ? B : Length == 2 ? B & 0x1F : Length == 3 ? B & 0x0F : B & 0x07;
      bool Valid = Length > 0 && I + static_cast<std::size_t>(Length) <= S.size();
      for (int K = 1; Valid && K < Length; ++K) {
        const auto C = static_cast<Byte>(S[I + static_cast<std::size_t>(K)]);
        Valid = (C & 0xC0) == 0x80;
        Code = (Code << 6) | (C & 0x3F);
      }
      if (!Valid) { // a stray byte stands for itself
        Units.push_back(B);
        ++I;
        continue;
      }
      if (Code >= 0x10000) {
        Code -= 0x10000;
        Units.push_back(0xD800 + (Code >> 10));
        Units.push_back(0xDC00 + (Code & 0x3FF));
      } else {
        Units.push_back(Code);
      }
      I += static_cast<std::size_t>(Length);
    }
    return Units;
  }

  // Eighteen significant digits in fixed notation with eighteen decimals, as the IDE writes
  // floats; magnitudes outside fixed notation's reach use an exponent.
  static std::string FloatText(long double Value) {
    char Buffer[128];
    const long double Magnitude = std::fabs(Value);
    if (!std::isfinite(Value) || (Magnitude != 0 && (Magnitude >= 1e15L || Magnitude < 1e-4L))) {
      std::snprintf(Buffer, sizeof Buffer, "%.17LE", Value);
      return Buffer;
    }
    std::snprintf(Buffer, sizeof Buffer, "%.17Le", Value);
    // Buffer: [-]d.ddddddddddddddddde[+-]xx
    std::string Text = Buffer;
    const bool Negative = Text[0] == '-';
    if (Negative) Text.erase(0, 1);
    const std::size_t E = Text.find('e');
    const int Exponent = std::atoi(Text.c_str() + E + 1);
    std::string Digits = Text.substr(0, 1) + Text.substr(2, E - 2); // 18 significant digits
    std::string Integral, Fraction;
    if (Exponent >= 0) {
      Digits.resize(std::max<std::size_t>(Digits.size(), static_cast<std::size_t>(Exponent) + 1),
                    '0');
      Integral = Digits.substr(0, static_cast<std::size_t>(Exponent) + 1);
      Fraction = Digits.substr(static_cast<std::size_t>(Exponent) + 1);
    } else {
      Integral = "0";
      Fraction = std::string(static_cast<std::size_t>(-Exponent - 1), '0') + Digits;
    }
    Fraction.resize(18, '0');
    return (Negative && Magnitude != 0 ? "-" : "") + Integral + "." + Fraction;
  }
};

std::string ReadAllFrom(TStream& Input) {
  const Int64 Count = Input.Size() - Input.Position();
  std::string Data(static_cast<std::size_t>(std::max<Int64>(Count, 0)), '\0');
  if (!Data.empty()) Input.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  return Data;
}

} // namespace

TFormObject ParseFormText(const std::string& Text) {
  return TTextParser(Text).ParseRoot();
}

std::string FormTreeToText(const TFormObject& Root) {
  TTextWriter Writer;
  Writer.WriteObject(Root, 0);
  return Writer.Result;
}

void ObjectTextToBinary(TStream& Input, TStream& Output) {
  WriteFormTree(ParseFormText(ReadAllFrom(Input)), Output);
}

void ObjectBinaryToText(TStream& Input, TStream& Output) {
  const Int64 Start = Input.Position();
  const std::string Data = ReadAllFrom(Input);
  std::size_t Consumed = 0;
  const TFormObject Root =
      ReadFormTree(reinterpret_cast<const Byte*>(Data.data()), Data.size(), &Consumed);
  Input.SetPosition(Start + static_cast<Int64>(Consumed));
  const std::string Text = FormTreeToText(Root);
  Output.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
}

} // namespace Platform
