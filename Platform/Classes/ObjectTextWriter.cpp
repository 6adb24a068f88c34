// The writer of the text form, with the platform IDE's layout (see ObjectText.h).

#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Unicode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Platform {

namespace {

constexpr const char* EOL = "\r\n";
constexpr std::size_t StringPieceLength = 64;
constexpr std::size_t BinaryBytesPerLine = 32;

// Appends the text piece by piece to Result, recursing with the tree. Level counts indents of two
// spaces; a value gets the level of its property, so that the lines it adds go one deeper.
class TTextWriter {
public:
  std::string Result;

  void WriteObject(const TFormObject& Object, int Level) {
    Indent(Level);
    Result += (Object.Flags & ffInline)      ? "inline "
              : (Object.Flags & ffInherited) ? "inherited "
                                             : "object ";
    // Without a name the class name stands alone, and the parser takes a lone identifier as the
    // class.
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
    // Both tags are written without a letter, so the parser gives back vaExtended for either.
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
      // The raw count is in ten-thousandths: 15000 is written as 1.500000000000000000c.
      Result += FloatText(static_cast<long double>(V.Int) / 10000.0L) + "c";
      break;
    case vaString:
    case vaLString:
      WriteUnits(ByteUnits(V.Str), Level);
      break;
    case vaUTF8String:
      // Decoded first so that #n stands for a UTF-16 unit, not for a byte of the encoding: C3 A9
      // is written as #233.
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

  // NewLine comes before each item and nothing follows its "end", which puts the closing bracket
  // right behind the last one; an empty collection gives "<>".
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
      // A line break goes before each group of 32 bytes, the first included: 33 bytes give a line
      // of 64 digits and a line of 2, and no bytes give "{}".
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
    // Exactly 64 units stay on the property's line; 65 make two pieces, of 64 and 1.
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
        // The apostrophe is written only where the run changes kind. For A, 13, 10, B this gives
        // 'A'#13#10'B': open before A, close before 13, open again before B. Quoted starts afresh
        // with each piece, so every piece is a complete literal for the " +" join.
        if (Plain != Quoted) {
          Result += '\'';
          Quoted = Plain;
        }
        if (Plain)
          Result += static_cast<char>(U);
        else // appended, not "#" + ...: GCC 12 warns falsely on a literal plus a temporary
          Result.append(1, '#').append(std::to_string(U));
      }
      if (Quoted) Result += '\'';
    }
  }

  static std::vector<Cardinal> ByteUnits(const std::string& S) {
    // Read as Byte so that values from 0x80 up do not turn negative where char is signed: 0xE9
    // gives 233.
    const auto* P = reinterpret_cast<const Byte*>(S.data());
    return std::vector<Cardinal>(P, P + S.size());
  }

  // A byte that is not part of valid UTF-8 stands for itself.
  static std::vector<Cardinal> Utf8ToUtf16Units(const std::string& Text) {
    std::u16string Units;
    // The loop has no step of its own: it relies on DecodeUtf8 to move Pos, and Start keeps the
    // byte to fall back on.
    for (std::size_t Pos = 0; Pos < Text.size();) {
      const std::size_t Start = Pos;
      if (const std::optional<char32_t> Code = DecodeUtf8(Text, Pos))
        AppendUtf16(Units, *Code);
      else
        Units += static_cast<char16_t>(static_cast<Byte>(Text[Start]));
    }
    return std::vector<Cardinal>(Units.begin(), Units.end());
  }

  // Eighteen significant digits in fixed notation with eighteen decimals, as the IDE writes
  // floats; magnitudes outside fixed notation's reach use an exponent.
  static std::string FloatText(long double Value) {
    char Buffer[128];
    const long double Magnitude = std::fabs(Value);
    // Zero is tested apart because it is below 1e-4 yet belongs in fixed notation.
    if (!std::isfinite(Value) || (Magnitude != 0 && (Magnitude >= 1e15L || Magnitude < 1e-4L))) {
      std::snprintf(Buffer, sizeof Buffer, "%.17LE", Value);
      return Buffer;
    }
    // The exponent form supplies the digits, and the point is then placed by hand. 1.5 has
    // exponent 0 and splits into "1" and "5000..."; 0.03125 prints as 3.125e-02, so one zero goes
    // in front of its digits.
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
    // Pads or cuts to eighteen decimals; digits past the eighteenth are dropped, not rounded.
    Fraction.resize(18, '0');
    // Negative zero comes out of snprintf with a minus sign, which is left out here.
    return (Negative && Magnitude != 0 ? "-" : "") + Integral + "." + Fraction;
  }
};

} // namespace

std::string FormTreeToText(const TFormObject& Root) {
  TTextWriter Writer;
  Writer.WriteObject(Root, 0);
  return Writer.Result;
}

} // namespace Platform
