/*
 * Converts between little-endian bytes and the tagged values of a form stream, in both directions.
 * On the reading side a tag is read first and then handed to the payload method that matches it;
 * each read checks the bytes left before it moves the one shared position, so callers must consume
 * tag and payload in stream order. SkipValue walks the same encodings recursively to pass over a
 * value nobody wants. The writing side mirrors this layout, with tag, then length where there is
 * one, then data, and keeps no position of its own beyond the stream's.
 */
#include "Platform/Classes/ValueStream.h"

#include "Platform/Core/Exceptions.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {

// P must have sizeof(T) bytes behind it, but needs no alignment. The value is built in the
// unsigned type and cast at the end, which restores the sign: bytes FE FF read as a 16-bit type
// give 0xFFFE, then -2.
template <typename T> T LoadLittle(const Byte* P) {
  std::make_unsigned_t<T> V = 0;
  for (std::size_t I = 0; I < sizeof(T); ++I)
    V |= static_cast<std::make_unsigned_t<T>>(P[I]) << (8 * I);
  return static_cast<T>(V);
}

// The type of Value decides how many bytes are written, so callers cast to the stored width first.
template <typename T> void StoreLittle(Byte* P, T Value) {
  auto V = static_cast<std::make_unsigned_t<T>>(Value);
  for (std::size_t I = 0; I < sizeof(T); ++I)
    P[I] = static_cast<Byte>(V >> (8 * I));
}

// A stored exponent of 16383 means two to the power 0, so 1.0 is exponent 16383 with only the top
// mantissa bit set.
constexpr int ExtendedBias = 16383;

} // namespace

long double ExtendedToLongDouble(const TExtendedBytes& Bytes) {
  const auto Mantissa = LoadLittle<std::uint64_t>(Bytes.data());
  const Word SignExponent = LoadLittle<Word>(Bytes.data() + 8);
  const bool Negative = (SignExponent & 0x8000) != 0;
  const int Exponent = SignExponent & 0x7FFF;
  long double Value;
  // The highest exponent is reserved for infinity and NaN. Shifting the mantissa left by one drops
  // the explicit integer bit, so the fraction alone tells them apart.
  if (Exponent == 0x7FFF) {
    Value = (Mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Denormals have exponent 0 but scale as exponent 1.
    const int Scale = (Exponent == 0 ? 1 : Exponent) - ExtendedBias - 63;
    // The mantissa is used as a whole number, so the scale also takes off its 63 fraction bits:
    // for 1.0, 2^63 is scaled by 2^(16383 - 16383 - 63).
    Value = std::ldexp(static_cast<long double>(Mantissa), Scale);
  }
  // The sign goes on last, which keeps negative zero negative.
  return Negative ? -Value : Value;
}

TExtendedBytes LongDoubleToExtended(long double Value) {
  TExtendedBytes Out{};
  // signbit sees the sign of negative zero, which a comparison with 0 would miss. Zero then takes
  // none of the branches below and is stored with exponent and mantissa 0.
  Word SignExponent = std::signbit(Value) ? 0x8000 : 0;
  std::uint64_t Mantissa = 0;
  const long double Magnitude = std::fabs(Value);
  if (std::isnan(Magnitude)) {
    SignExponent |= 0x7FFF;
    Mantissa = UINT64_C(0xC000000000000000);
  } else if (std::isinf(Magnitude)) {
    SignExponent |= 0x7FFF;
    Mantissa = UINT64_C(0x8000000000000000);
  } else if (Magnitude != 0) {
    int Exp = 0;
    const long double Fraction = std::frexp(Magnitude, &Exp); // Magnitude = Fraction * 2^Exp
    // frexp gives a fraction from 0.5 up to 1, while the format counts from a leading 1, hence the
    // minus 1. For 1.0 it returns 0.5 and Exp 1, so Biased is 16383.
    int Biased = Exp - 1 + ExtendedBias;
    // A magnitude beyond the largest exponent is stored as infinity.
    if (Biased >= 0x7FFF) {
      SignExponent |= 0x7FFF;
      Mantissa = UINT64_C(0x8000000000000000);
    } else {
      int Shift = 64;
      if (Biased <= 0) { // denormal: exponent field 0, mantissa scaled down
        // Biased 0 leaves a shift of 63 and Biased -62 a shift of 1; anything smaller falls below
        // the last mantissa bit and is stored as zero.
        Shift += Biased - 1;
        Biased = 0;
      }
      if (Shift > 0) Mantissa = static_cast<std::uint64_t>(std::ldexp(Fraction, Shift));
      SignExponent |= static_cast<Word>(Biased);
    }
  }
  StoreLittle(Out.data(), Mantissa);
  StoreLittle(Out.data() + 8, SignExponent);
  return Out;
}

// ---- TValueInput ---------------------------------------------------------------------------

void TValueInput::Truncated() const {
  throw EReadError("Unexpected end of stream");
}

Byte TValueInput::ReadByte() {
  if (FPosition >= FSize) Truncated();
  return FData[FPosition++];
}

Byte TValueInput::PeekByte() const {
  if (FPosition >= FSize) Truncated();
  return FData[FPosition];
}

// Comparing with Remaining instead of adding to the position keeps a huge Count from wrapping
// round. The check comes before the move, so a failed call leaves the position alone. The pointer
// refers to the block given to the constructor and lives no longer than it.
const Byte* TValueInput::Take(std::size_t Count) {
  if (Count > Remaining()) Truncated();
  const Byte* P = FData + FPosition;
  FPosition += Count;
  return P;
}

void TValueInput::ReadBytes(void* Out, std::size_t Count) {
  // With a Count of 0, Out may be null, which memcpy does not allow.
  if (Count != 0) std::memcpy(Out, Take(Count), Count);
}

std::size_t TValueInput::ReadCount(std::size_t UnitSize) {
  const auto Count = static_cast<std::size_t>(LoadLittle<std::uint32_t>(Take(4)));
  // Dividing avoids the overflow that Count * UnitSize could have. With 10 bytes left after the
  // count and units of 2, a count of 5 passes and 6 raises. UnitSize must not be 0.
  if (Count > Remaining() / UnitSize)
    throw EReadError(Format("Length %zu runs past the end of the stream", Count));
  return Count;
}

std::string TValueInput::ReadShortStr() {
  const Byte Length = ReadByte();
  const Byte* P = Take(Length);
  return std::string(reinterpret_cast<const char*>(P), Length);
}

TValueType TValueInput::ReadValue() {
  const Byte Tag = ReadByte();
  if (Tag > HighestValueType) throw EReadError(Format("Unknown value type %u", Tag));
  return static_cast<TValueType>(Tag);
}

// Leaves the tag in place, so loops can test for the end marker and still let the value be read
// whole.
TValueType TValueInput::PeekValue() const {
  const Byte Tag = PeekByte();
  if (Tag > HighestValueType) throw EReadError(Format("Unknown value type %u", Tag));
  return static_cast<TValueType>(Tag);
}

// Each case loads a signed type, so short values are sign-extended: the single byte FF comes back
// as -1.
Int64 TValueInput::ReadIntPayload(TValueType Type) {
  switch (Type) {
  case vaInt8:
    return LoadLittle<ShortInt>(Take(1));
  case vaInt16:
    return LoadLittle<SmallInt>(Take(2));
  case vaInt32:
    return LoadLittle<Integer>(Take(4));
  case vaInt64:
    return LoadLittle<Int64>(Take(8));
  default:
    throw EReadError("Invalid property value");
  }
}

Int64 TValueInput::ReadInteger() {
  return ReadIntPayload(ReadValue());
}

long double TValueInput::ReadFloatPayload(TValueType Type) {
  switch (Type) {
  case vaExtended: {
    TExtendedBytes Bytes;
    ReadBytes(Bytes.data(), Bytes.size());
    return ExtendedToLongDouble(Bytes);
  }
  case vaSingle: {
    float F;
    // The bits pass through an integer of the same size, which fixes the byte order; memcpy then
    // reinterprets them without breaking the aliasing rules.
    const auto Bits = LoadLittle<std::uint32_t>(Take(4));
    std::memcpy(&F, &Bits, 4);
    return F;
  }
  // A date has the same eight-byte layout as a double.
  case vaDate:
  case vaDouble: {
    double D;
    const auto Bits = LoadLittle<std::uint64_t>(Take(8));
    std::memcpy(&D, &Bits, 8);
    return D;
  }
  default:
    throw EReadError("Invalid property value");
  }
}

// Stays an integer so that no digits are lost: 1.5 is returned as 15000.
Int64 TValueInput::ReadCurrencyPayload() {
  return LoadLittle<Int64>(Take(8));
}

std::string TValueInput::ReadStringPayload(TValueType Type) {
  switch (Type) {
  case vaString:
  case vaIdent:
    return ReadShortStr();
  case vaLString:
  case vaUTF8String: {
    // The length is checked against the bytes left before the string is allocated.
    const std::size_t Length = ReadCount(1);
    return std::string(reinterpret_cast<const char*>(Take(Length)), Length);
  }
  default:
    throw EReadError("Invalid property value");
  }
}

std::u16string TValueInput::ReadWideStringPayload() {
  // The count is in 16-bit units, not bytes: a count of 3 takes six bytes. ReadCount has already
  // bounded it, so doubling it cannot overflow.
  const std::size_t Count = ReadCount(2);
  const Byte* P = Take(Count * 2);
  std::u16string S(Count, u'\0');
  for (std::size_t I = 0; I < Count; ++I)
    S[I] = static_cast<char16_t>(LoadLittle<Word>(P + 2 * I));
  return S;
}

void TValueInput::SkipValue(int Depth) {
  // Each list or collection level adds one to Depth, so deep nesting raises an error before it can
  // exhaust the stack.
  if (Depth > MaxNestingDepth) throw EReadError("Values nested too deeply");
  const TValueType Type = ReadValue();
  switch (Type) {
  case vaNull:
  case vaFalse:
  case vaTrue:
  case vaNil:
    return;
  case vaList:
    while (PeekValue() != vaNull)
      SkipValue(Depth + 1);
    ReadByte();
    return;
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    ReadIntPayload(Type);
    return;
  case vaExtended:
  case vaSingle:
  case vaDate:
  case vaDouble:
    ReadFloatPayload(Type);
    return;
  case vaCurrency:
    Take(8);
    return;
  case vaString:
  case vaIdent:
    Take(ReadByte());
    return;
  case vaLString:
  case vaUTF8String:
  case vaBinary:
    // The inner call reads the length and moves past it first; Take then skips that many bytes.
    Take(ReadCount(1));
    return;
  case vaWString:
    Take(ReadCount(2) * 2);
    return;
  case vaSet:
    // A set is a run of short names closed by an empty one, so an empty set is a single zero byte.
    while (!ReadShortStr().empty()) {
    }
    return;
  case vaCollection:
    while (PeekValue() != vaNull) {
      // An item may start with an integer, then needs a list tag, then holds pairs of name and
      // value. A zero byte where the next name's length would stand closes the item, and a further
      // end marker closes the collection.
      if (IsIntegerType(PeekValue())) ReadInteger();
      if (ReadValue() != vaList) throw EReadError("Invalid stream format");
      while (PeekByte() != 0) {
        ReadShortStr();
        SkipValue(Depth + 1);
      }
      ReadByte();
    }
    ReadByte();
    return;
  }
}

bool IsIntegerType(TValueType Type) {
  return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64;
}

// Currency counts as a float here, but ReadFloatPayload rejects it; its payload goes through
// ReadCurrencyPayload.
bool IsFloatType(TValueType Type) {
  return Type == vaExtended || Type == vaSingle || Type == vaCurrency || Type == vaDate ||
         Type == vaDouble;
}

// Wide strings are included although ReadStringPayload rejects them; they need
// ReadWideStringPayload.
bool IsStringType(TValueType Type) {
  return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
}

// Ranges are tried from the narrowest up: 127 and -128 fit vaInt8, while 128 and -129 need
// vaInt16.
TValueType IntegerTypeFor(Int64 Value) {
  if (Value >= INT8_MIN && Value <= INT8_MAX) return vaInt8;
  if (Value >= INT16_MIN && Value <= INT16_MAX) return vaInt16;
  if (Value >= INT32_MIN && Value <= INT32_MAX) return vaInt32;
  return vaInt64;
}

// ---- TValueOutput --------------------------------------------------------------------------

void TValueOutput::WriteByte(Byte B) {
  FStream.WriteBuffer(&B, 1);
}

void TValueOutput::WriteBytes(const void* Data, std::size_t Count) {
  const auto* P = static_cast<const Byte*>(Data);
  while (Count > 0) { // WriteBuffer takes a 32-bit count
    const auto N = static_cast<Integer>(std::min<std::size_t>(Count, INT32_MAX));
    FStream.WriteBuffer(P, N);
    P += N;
    Count -= static_cast<std::size_t>(N);
  }
}

void TValueOutput::WriteShortStr(const std::string& S) {
  // The length has to fit in one byte, and is checked before that byte is written.
  if (S.size() > 255) throw EWriteError(Format("Name too long to store: %.40s...", S.c_str()));
  WriteByte(static_cast<Byte>(S.size()));
  WriteBytes(S.data(), S.size());
}

void TValueOutput::WriteCount(std::size_t Count) {
  if (Count > UINT32_MAX) throw EWriteError("Value too large to store");
  Byte Bytes[4];
  StoreLittle(Bytes, static_cast<std::uint32_t>(Count));
  WriteBytes(Bytes, 4);
}

// The casts keep only the low bytes, so Type must be wide enough for Value, as IntegerTypeFor
// ensures for WriteInteger. A tag not listed is written as eight bytes.
void TValueOutput::WriteIntPayload(TValueType Type, Int64 Value) {
  Byte Bytes[8];
  switch (Type) {
  case vaInt8:
    StoreLittle(Bytes, static_cast<ShortInt>(Value));
    return WriteBytes(Bytes, 1);
  case vaInt16:
    StoreLittle(Bytes, static_cast<SmallInt>(Value));
    return WriteBytes(Bytes, 2);
  case vaInt32:
    StoreLittle(Bytes, static_cast<Integer>(Value));
    return WriteBytes(Bytes, 4);
  default:
    StoreLittle(Bytes, Value);
    return WriteBytes(Bytes, 8);
  }
}

void TValueOutput::WriteInteger(Int64 Value) {
  const TValueType Type = IntegerTypeFor(Value);
  WriteValue(Type);
  WriteIntPayload(Type, Value);
}

void TValueOutput::WriteFloatPayload(TValueType Type, long double Value) {
  Byte Bytes[8];
  switch (Type) {
  case vaExtended: {
    // Ten bytes do not fit the local buffer, so the extended form brings its own array.
    const TExtendedBytes E = LongDoubleToExtended(Value);
    return WriteBytes(E.data(), E.size());
  }
  case vaSingle: {
    const float F = static_cast<float>(Value);
    std::uint32_t Bits;
    std::memcpy(&Bits, &F, 4);
    StoreLittle(Bytes, Bits);
    return WriteBytes(Bytes, 4);
  }
  case vaCurrency: // Value is the raw 64-bit count of ten-thousandths
    StoreLittle(Bytes, static_cast<Int64>(Value));
    return WriteBytes(Bytes, 8);
  default: {
    const double D = static_cast<double>(Value);
    std::uint64_t Bits;
    std::memcpy(&Bits, &D, 8);
    StoreLittle(Bytes, Bits);
    return WriteBytes(Bytes, 8);
  }
  }
}

void TValueOutput::WriteStringPayload(TValueType Type, const std::string& S) {
  // These two tags have a one-byte length; the others take a 32-bit count of bytes.
  if (Type == vaString || Type == vaIdent) return WriteShortStr(S);
  WriteCount(S.size());
  WriteBytes(S.data(), S.size());
}

void TValueOutput::WriteWideStringPayload(const std::u16string& S) {
  WriteCount(S.size());
  // The units are converted in a buffer first, so the text reaches the stream in one call and not
  // two bytes at a time.
  std::vector<Byte> Bytes(S.size() * 2);
  for (std::size_t I = 0; I < S.size(); ++I)
    StoreLittle(Bytes.data() + 2 * I, static_cast<Word>(S[I]));
  WriteBytes(Bytes.data(), Bytes.size());
}

void TValueOutput::WriteString(const std::string& S) {
  const TValueType Type = S.size() <= 255 ? vaString : vaLString;
  WriteValue(Type);
  WriteStringPayload(Type, S);
}

void TValueOutput::WriteIdent(const std::string& Ident) {
  WriteValue(vaIdent);
  WriteShortStr(Ident);
}

void TValueOutput::WriteBinary(const void* Data, std::size_t Count) {
  WriteValue(vaBinary);
  WriteCount(Count);
  WriteBytes(Data, Count);
}

} // namespace Platform
