#pragma once
// The one UTF-8 and UTF-16 codec of the platform. UTF-8 is read strictly: one to four bytes per
// code point, no overlong forms, no surrogates, nothing above U+10FFFF, so that every reader of
// text (form files, typed input, captions) agrees on what a byte sequence means. What a
// malformed byte stands for is left to the caller.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Decodes the code point at Pos and moves Pos past it. A malformed or cut-off sequence yields
// nothing and moves Pos past its first byte only.
std::optional<char32_t> DecodeUtf8(std::string_view Text, std::size_t& Pos);
// Appends a code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& Out, char32_t Code);
// Whether Text is valid UTF-8 with at least one code point outside ASCII.
bool IsNonAsciiUtf8(std::string_view Text);

// Appends a code point as one UTF-16 unit, or as a surrogate pair above U+FFFF.
void AppendUtf16(std::u16string& Out, char32_t Code);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view Text);

} // namespace Platform
