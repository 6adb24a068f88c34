#pragma once
// The vocabulary of form streams: the tag that precedes every stored value, the flags that may
// precede a component record, and the limits a reader enforces on untrusted input.

#include "Platform/Core/SysTypes.h"

namespace Platform {

enum TValueType : Byte {
  vaNull = 0, // ends lists, sets, collections, property lists and child lists
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5, // 10-byte x87 extended
  vaString = 6,   // up to 255 8-bit characters
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12, // 8-bit characters with a 32-bit length
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16, // 64-bit integer, value times 10000
  vaDate = 17,     // double, days since 1899-12-30
  vaWString = 18,  // UTF-16 code units with a 32-bit count
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};
constexpr Byte HighestValueType = vaDouble;

// Bits of the prefix byte of a component record; the byte itself has its high nibble set.
using TFilerFlags = Byte;
constexpr TFilerFlags ffInherited = 0x01;
constexpr TFilerFlags ffChildPos = 0x02;
constexpr TFilerFlags ffInline = 0x04;
constexpr Byte FilerFlagsMarker = 0xF0;

// "TPF0" as the four bytes that open every binary form stream.
constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

// Components, lists and collections nested deeper than this are refused: real forms stay far
// below it, and a hostile stream must not exhaust the call stack.
constexpr int MaxNestingDepth = 256;

} // namespace Platform
