/*
 * Converts between Unicode and Windows-1252, which differs from Latin-1 only in bytes 0x80 to
 * 0x9F. One table serves both directions: indexed by byte to decode, searched by value to encode.
 */
#include "Platform/Gdi/Text/AnsiCodePage.h"

#include "Platform/Core/Unicode.h"

namespace Platform {

namespace {

// 0x80..0x9F; the other bytes are Latin-1. Unassigned bytes map to themselves, as the platform
// does.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char UnicodeToAnsi(char32_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<char>(C);
  // U+20AC is found at index 0 and becomes byte 0x80; U+0080 is not in the table and ends as '?'.
  for (int I = 0; I < 32; ++I)
    if (High[I] == C) return static_cast<char>(0x80 + I);
  return '?';
}

} // namespace

char32_t AnsiToUnicode(Byte Code) {
  return Code >= 0x80 && Code < 0xA0 ? High[Code - 0x80] : Code;
}

std::string Utf8ToAnsi(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  // The loop has no step of its own: it ends because DecodeUtf8 moves Pos forward.
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const std::optional<char32_t> Code = DecodeUtf8(Text, Pos);
    Out += Code ? UnicodeToAnsi(*Code) : '?';
  }
  return Out;
}

} // namespace Platform
