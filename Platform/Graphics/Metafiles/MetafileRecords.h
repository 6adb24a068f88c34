#pragma once
// Bounds-checked reading of metafile records. A TRecord is a view of one record's bytes; every
// read names an offset inside it and fails (EDamagedRecord) rather than read past its end, so a
// count, size or offset taken from a file is always checked against the record before use.

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Platform {

class EDamagedRecord : public Exception {
public:
  using Exception::Exception;
};

class TRecord {
public:
  TRecord() = default;
  TRecord(const Byte* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  std::size_t Size() const { return FSize; }
  const Byte* Data() const { return FData; }

  // Count items of Each bytes from Offset are inside the record.
  bool Holds(std::size_t Offset, std::size_t Count, std::size_t Each = 1) const {
    if (Offset > FSize) return false;
    return Each == 0 || Count <= (FSize - Offset) / Each;
  }
  void Require(std::size_t Offset, std::size_t Count, std::size_t Each = 1) const {
    if (!Holds(Offset, Count, Each)) throw EDamagedRecord("a record is shorter than its contents");
  }
  // The bytes [Offset, Offset + Length) of the record.
  const Byte* Span(std::size_t Offset, std::size_t Length) const {
    Require(Offset, Length);
    return FData + Offset;
  }
  TRecord Sub(std::size_t Offset, std::size_t Length) const {
    return TRecord(Span(Offset, Length), Length);
  }

  Byte U8(std::size_t Offset) const { return *Span(Offset, 1); }
  Word U16(std::size_t Offset) const {
    const Byte* P = Span(Offset, 2);
    return static_cast<Word>(P[0] | (P[1] << 8));
  }
  std::int16_t I16(std::size_t Offset) const { return static_cast<std::int16_t>(U16(Offset)); }
  DWORD U32(std::size_t Offset) const {
    const Byte* P = Span(Offset, 4);
    return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<DWORD>(P[3]) << 24);
  }
  Integer I32(std::size_t Offset) const { return static_cast<Integer>(U32(Offset)); }
  float F32(std::size_t Offset) const {
    const DWORD Bits = U32(Offset);
    float F;
    std::memcpy(&F, &Bits, sizeof F);
    return F;
  }

private:
  const Byte* FData = nullptr;
  std::size_t FSize = 0;
};

} // namespace Platform
