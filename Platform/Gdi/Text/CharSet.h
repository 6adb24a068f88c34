#pragma once
// Byte text in a font's character set: each LOGFONT character set stands for a code page (the
// Far East ones with two-byte characters), and the "A" text calls decode their bytes by the
// selected font's. A symbol font's bytes are its glyphs' own codes: byte B becomes U+F000 + B,
// the private-use range symbol faces map (control characters stay as they are).

#include "Platform/Core/SysTypes.h"

#include <string_view>
#include <vector>

namespace Platform {

constexpr unsigned CP_SYMBOL = 42;

// The code page of a character set (1252 for the default, ANSI and unknown sets).
unsigned CodePageOfCharSet(Byte CharSet);

struct TDecodedChar {
  char32_t Code = 0;
  std::size_t Start = 0;  // the first byte of the character in the text
  std::size_t Length = 1; // its bytes: 1, or 2 for a double-byte character
};

// Bytes the code page lacks (and a lead byte without its trail byte) become '?', one a byte.
std::vector<TDecodedChar> DecodeCharSet(std::string_view Text, Byte CharSet);

} // namespace Platform
