/*
 * Converts single code points to and from UTF-8 and UTF-16, keeping no state between calls.
 * DecodeUtf8 holds the strict reading rules, and IsNonAsciiUtf8 walks a whole text through it.
 * Utf16ToUtf8 joins surrogate pairs and hands each code point to AppendUtf8. The two Append
 * functions do not check the code point, so callers must pass a valid one.
 */
#include "Platform/Core/Unicode.h"

namespace Platform {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t Code) {
  return Code >= 0xD800 && Code < 0xE000;
}

bool IsContinuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char Lead) {
  if (Lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads from 0xF5 up would exceed
  // U+10FFFF.
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  return 0;
}

// The smallest code point each length may carry: anything below is an overlong form.
constexpr char32_t SmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};

} // namespace

// Pos must be below Text.size(). Every failure still advances Pos by one, so a caller's loop ends
// and can pick up again at the next lead byte.
std::optional<char32_t> DecodeUtf8(std::string_view Text, std::size_t& Pos) {
  const auto Lead = static_cast<unsigned char>(Text[Pos]);
  const std::size_t Length = SequenceLength(Lead);
  if (Length == 0 || Text.size() - Pos < Length) {
    ++Pos;
    return std::nullopt;
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. For E2 82 AC,
  // 0xE2 gives 0x2, then 0x82, then 0x20AC.
  char32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
  for (std::size_t Index = 1; Index < Length; ++Index) {
    const auto Next = static_cast<unsigned char>(Text[Pos + Index]);
    if (!IsContinuation(Next)) {
      ++Pos;
      return std::nullopt;
    }
    Code = (Code << 6) | (Next & 0x3F);
  }
  // Checked only once the code point is complete: E0 9F BF has well-formed bytes but yields 0x7FF,
  // below the 0x800 that three bytes require.
  if (Code < SmallestOfLength[Length] || Code > LastCodePoint || IsSurrogate(Code)) {
    ++Pos;
    return std::nullopt;
  }
  Pos += Length;
  return Code;
}

void AppendUtf8(std::string& Out, char32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

bool IsNonAsciiUtf8(std::string_view Text) {
  bool NonAscii = false;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const std::optional<char32_t> Code = DecodeUtf8(Text, Pos);
    if (!Code) return false;
    NonAscii = NonAscii || *Code >= 0x80;
  }
  return NonAscii;
}

void AppendUtf16(std::u16string& Out, char32_t Code) {
  if (Code < 0x10000) {
    Out += static_cast<char16_t>(Code);
    return;
  }
  // The remaining 20 bits are split ten and ten: U+1F600 leaves 0xF600, which gives 0xD83D and
  // 0xDE00.
  Code -= 0x10000;
  Out += static_cast<char16_t>(0xD800 + (Code >> 10));
  Out += static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
}

std::string Utf16ToUtf8(std::u16string_view Text) {
  std::string Out;
  for (std::size_t Pos = 0; Pos < Text.size(); ++Pos) {
    char32_t Code = Text[Pos];
    const bool High = Code >= 0xD800 && Code < 0xDC00;
    // The bounds test comes first so that a high surrogate at the very end counts as unpaired. A
    // joined pair moves Pos over its low half as well.
    if (High && Pos + 1 < Text.size() && Text[Pos + 1] >= 0xDC00 && Text[Pos + 1] < 0xE000)
      Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++Pos] - 0xDC00);
    else if (IsSurrogate(Code))
      Code = ReplacementCharacter;
    AppendUtf8(Out, Code);
  }
  return Out;
}

} // namespace Platform
