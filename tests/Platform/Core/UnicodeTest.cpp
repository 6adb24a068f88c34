/*
 * Checks conversions between code points, UTF-8 and UTF-16. DecodeUtf8 reads at a position, moves
 * it past what it consumed, and returns a code point or nullopt. Bad UTF-8 is thus reported to the
 * caller, whereas Utf16ToUtf8 replaces a lone surrogate and carries on.
 */
#include "Platform/Core/Unicode.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct TDecodeCase {
  const char* What;
  std::string Bytes;
  std::optional<char32_t> Code; // of the first sequence
  std::size_t Consumed;
};

// Every reader of text relies on one meaning per byte sequence: the boundaries of each length,
// and each way a sequence can be malformed, which consumes only its first byte.
TEST(Unicode, DecodesEachSequenceOrRejectsItsFirstByte) {
  // Overlong forms spell a value that fits in fewer bytes: C0 80 would be 0. F4 90 80 80 would be
  // 0x110000, one past the largest code point. The stray continuation is split into two literals
  // because the A would otherwise be read as another hex digit of the escape.
  const TDecodeCase Cases[] = {
      {"ASCII", "A", U'A', 1},
      {"largest of two bytes", "\xDF\xBF", 0x7FF, 2},
      {"smallest of two bytes", "\xC2\x80", 0x80, 2},
      {"euro sign", "\xE2\x82\xAC", 0x20AC, 3},
      {"largest below the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
      {"smallest of four bytes", "\xF0\x90\x80\x80", 0x10000, 4},
      {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"overlong two bytes", "\xC0\x80", std::nullopt, 1},
      {"overlong three bytes", "\xE0\x80\xAF", std::nullopt, 1},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", std::nullopt, 1},
      {"surrogate", "\xED\xA0\x80", std::nullopt, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
      {"lead byte of no sequence", "\xF8\x88\x80\x80\x80", std::nullopt, 1},
      {"stray continuation",
       "\x80"
       "A",
       std::nullopt, 1},
      {"cut off", "\xE2\x82", std::nullopt, 1},
      {"broken by ASCII", "\xE2(\xAC", std::nullopt, 1},
  };
  for (const TDecodeCase& Case : Cases) {
    std::size_t Pos = 0;
    EXPECT_EQ(DecodeUtf8(Case.Bytes, Pos), Case.Code) << Case.What;
    EXPECT_EQ(Pos, Case.Consumed) << Case.What;
  }
}

TEST(Unicode, EncodingAndDecodingAgreeAtEveryLengthBoundary) {
  // The inner values pair the last code of one length with the first of the next: 0x7F takes one
  // byte and 0x80 two, 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
  for (const char32_t Code : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string Bytes;
    AppendUtf8(Bytes, Code);
    std::size_t Pos = 0;
    EXPECT_EQ(DecodeUtf8(Bytes, Pos), Code);
    EXPECT_EQ(Pos, Bytes.size());
  }
}

TEST(Unicode, Utf16PairsBecomeOneCodePointAndLoneSurrogatesTheReplacement) {
  std::u16string Units;
  AppendUtf16(Units, 0x1F600);
  // 0x1F600 - 0x10000 is 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower ten,
  // 0x200, to 0xDC00.
  EXPECT_EQ(Units, u"\xD83D\xDE00");
  EXPECT_EQ(Utf16ToUtf8(Units), "\xF0\x9F\x98\x80");
  // EF BF BD is U+FFFD. The b after the unpaired high surrogate must survive and not be swallowed
  // as its second half.
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        "b\xDC00"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(Unicode, NonAsciiUtf8NeedsValidTextAboveAscii) {
  EXPECT_TRUE(IsNonAsciiUtf8("caf\xC3\xA9"));
  EXPECT_FALSE(IsNonAsciiUtf8("plain"));
  // E9 would open a three-byte sequence, but the string ends right after it.
  EXPECT_FALSE(IsNonAsciiUtf8("caf\xE9")) << "a Latin-1 byte";
  EXPECT_FALSE(IsNonAsciiUtf8("\xC0\xAF")) << "an overlong slash";
}

} // namespace
