#pragma once
// The byte-level codec of form streams. TValueInput reads tags and payloads from a block held in
// memory and checks every length against what is left, so a damaged or hostile stream raises
// EReadError instead of reading past its end or allocating an absurd block. TValueOutput writes
// the same encodings to a stream, choosing the smallest integer tag as the platform's writers do.

#include "Platform/Classes/FilerTypes.h"
#include "Platform/Core/Streams.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

using TExtendedBytes = std::array<Byte, 10>;

// The 80-bit x87 format (64-bit mantissa with explicit integer bit, 15-bit biased exponent).
long double ExtendedToLongDouble(const TExtendedBytes& Bytes);
TExtendedBytes LongDoubleToExtended(long double Value);

class TValueInput {
public:
  TValueInput(const Byte* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  std::size_t Position() const { return FPosition; }
  std::size_t Remaining() const { return FSize - FPosition; }
  bool AtEnd() const { return FPosition == FSize; }

  Byte ReadByte();
  Byte PeekByte() const;
  void ReadBytes(void* Out, std::size_t Count);
  const Byte* Take(std::size_t Count); // the next Count bytes, checked, then skipped
  // A 32-bit count of items of UnitSize bytes each that must fit in what is left.
  std::size_t ReadCount(std::size_t UnitSize);

  std::string ReadShortStr();
  TValueType ReadValue(); // raises on an unknown tag
  TValueType PeekValue() const;

  // Payloads, after the tag has been read.
  Int64 ReadIntPayload(TValueType Type);
  long double ReadFloatPayload(TValueType Type);  // vaExtended, vaSingle, vaDate, vaDouble
  Int64 ReadCurrencyPayload();                    // raw value times 10000
  std::string ReadStringPayload(TValueType Type); // vaString, vaLString, vaUTF8String, vaIdent
  std::u16string ReadWideStringPayload();

  // Tag and payload of any integer value.
  Int64 ReadInteger();
  // Skips one value with its tag, nested values included (Depth guards the recursion).
  void SkipValue(int Depth = 0);

private:
  [[noreturn]] void Truncated() const;
  const Byte* FData;
  std::size_t FSize;
  std::size_t FPosition = 0;
};

bool IsIntegerType(TValueType Type);
bool IsFloatType(TValueType Type);
bool IsStringType(TValueType Type); // every tag whose payload is text (idents excluded)
// The smallest integer tag that holds Value.
TValueType IntegerTypeFor(Int64 Value);

class TValueOutput {
public:
  explicit TValueOutput(TStream& Stream) : FStream(Stream) {}

  TStream& Stream() { return FStream; }
  void WriteByte(Byte B);
  void WriteBytes(const void* Data, std::size_t Count);
  void WriteShortStr(const std::string& S); // raises EWriteError above 255 characters
  void WriteValue(TValueType Type) { WriteByte(Type); }

  void WriteIntPayload(TValueType Type, Int64 Value);
  void WriteInteger(Int64 Value); // smallest tag
  void WriteFloatPayload(TValueType Type, long double Value);
  void WriteStringPayload(TValueType Type, const std::string& S);
  void WriteWideStringPayload(const std::u16string& S);
  // vaString up to 255 bytes, vaLString above.
  void WriteString(const std::string& S);
  void WriteIdent(const std::string& Ident);
  void WriteBinary(const void* Data, std::size_t Count);
  void WriteCount(std::size_t Count);

private:
  TStream& FStream;
};

} // namespace Platform
