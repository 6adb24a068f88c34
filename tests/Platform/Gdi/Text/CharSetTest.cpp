// Byte text in the font's character set, symbol fonts, and the faces fonts are matched to.
#include "Platform/Gdi/Text/CharSet.h"

#include "Platform/Gdi/Text/FontEngine.h"
#include "Platform/Gdi/Text/SymbolEncoding.h"
#include "Support/Surface.h"

#include <cstring>
#include <string>

namespace GdiTest {

using namespace TestSupport;
namespace {

const COLORREF White = 0xFFFFFF;

LOGFONTA Font(const char* Face, Integer Height, Byte CharSet = DEFAULT_CHARSET) {
  LOGFONTA L;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  L.lfHeight = Height;
  L.lfCharSet = CharSet;
  return L;
}

std::u32string Codes(const std::string& Bytes, Byte CharSet) {
  std::u32string Out;
  for (const TDecodedChar& C : DecodeCharSet(Bytes, CharSet))
    Out += C.Code;
  return Out;
}

TEST(CharSet, BytesDecodeByTheCodePageOfTheCharacterSet) {
  struct TCase {
    Byte CharSet;
    const char* Bytes;
    std::u32string Expected;
  };
  for (const TCase& C : {
           TCase{ANSI_CHARSET, "caf\xE9 \x80", U"caf\u00E9 \u20AC"},
           TCase{DEFAULT_CHARSET, "\x93q\x94", U"\u201Cq\u201D"},
           TCase{RUSSIAN_CHARSET, "\xCF\xF0\xE8\xE2\xE5\xF2",
                 U"\u041F\u0440\u0438\u0432\u0435\u0442"},
           TCase{EASTEUROPE_CHARSET, "\x8A\xE8\xF8", U"\u0160\u010D\u0159"},
           TCase{GREEK_CHARSET, "\xE1\xE2\xE3", U"\u03B1\u03B2\u03B3"},
           TCase{TURKISH_CHARSET, "\xFD\xF0", U"\u0131\u011F"},
           TCase{HEBREW_CHARSET, "\xE0\xE1", U"\u05D0\u05D1"},
           TCase{ARABIC_CHARSET, "\xC7", U"\u0627"},
           TCase{THAI_CHARSET, "\xA1", U"\u0E01"},
           TCase{VIETNAMESE_CHARSET, "\xC3", U"\u0102"},
           TCase{BALTIC_CHARSET, "\xC0", U"\u0104"},
           // Two-byte characters; a trail byte may be an ASCII letter or the backslash.
           TCase{SHIFTJIS_CHARSET, "A\x82\xA0\x95\x5C\xB1", U"A\u3042\u8868\uFF71"},
           TCase{GB2312_CHARSET, "\xC4\xE3\xBA\xC3", U"\u4F60\u597D"},
           TCase{HANGUL_CHARSET, "\xC7\xD1", U"\uD55C"},
           TCase{CHINESEBIG5_CHARSET, "\xA4\xA4", U"\u4E2D"},
           // A symbol font's bytes are its own codes; control characters stay.
           TCase{SYMBOL_CHARSET, "ap\n", U"\uF061\uF070\n"},
           // A lead byte at the end has no character.
           TCase{SHIFTJIS_CHARSET, "x\x82", U"x?"},
       })
    EXPECT_EQ(Codes(C.Bytes, C.CharSet), C.Expected) << int(C.CharSet) << " " << C.Bytes;
}

TEST(CharSet, TwoByteCharactersKnowTheirBytes) {
  const auto Chars = DecodeCharSet("A\x82\xA0z", SHIFTJIS_CHARSET);
  ASSERT_EQ(Chars.size(), 3u);
  EXPECT_EQ(Chars[1].Start, 1u);
  EXPECT_EQ(Chars[1].Length, 2u);
  EXPECT_EQ(Chars[2].Start, 3u);
  EXPECT_EQ(Chars[2].Length, 1u);
}

// A white surface with a font selected, black transparent text.
class TFontSurface : public TSurface {
public:
  TFontSurface(const LOGFONTA& L, Integer W = 200, Integer H = 40)
      : TSurface(W, H), FFont(CreateFontIndirect(L)) {
    Fill(White);
    FOld = SelectObject(DC, FFont);
    SetBkMode(DC, TRANSPARENT);
  }
  ~TFontSurface() {
    SelectObject(DC, FOld);
    DeleteObject(FFont);
  }
  bool SamePixels(const TSurface& Other) const {
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (Pixel(X, Y) != Other.Pixel(X, Y)) return false;
    return true;
  }

private:
  HFONT FFont;
  HFONT FOld;
};

void DrawA(TFontSurface& S, const std::string& Bytes, const Integer* Dx = nullptr) {
  ASSERT_TRUE(ExtTextOutA(S.DC, 4, 4, 0, nullptr, Bytes.data(), UINT(Bytes.size()), Dx));
}
void DrawW(TFontSurface& S, const std::u16string& Text, const Integer* Dx = nullptr) {
  ASSERT_TRUE(ExtTextOutW(S.DC, 4, 4, 0, nullptr, Text.data(), UINT(Text.size()), Dx));
}

TEST(CharSet, AnsiTextIsDrawnAsTheCharactersItsFontsCharacterSetMeans) {
  struct TCase {
    Byte CharSet;
    const char* Bytes;
    std::u16string Unicode;
  };
  for (const TCase& C : {TCase{RUSSIAN_CHARSET, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
                         TCase{GREEK_CHARSET, "\xC1\xE8\xDE\xED\xE1", u"Αθήνα"},
                         TCase{EASTEUROPE_CHARSET, "P\xF8\xEDli\x9A", u"Příliš"}}) {
    TFontSurface A(Font("Arial", -20, C.CharSet)), W(Font("Arial", -20, C.CharSet));
    DrawA(A, C.Bytes);
    DrawW(W, C.Unicode);
    EXPECT_GT(W.CountNot(White), 0);
    EXPECT_TRUE(A.SamePixels(W)) << int(C.CharSet);
  }
}

TEST(CharSet, ATwoByteCharacterAdvancesByBothOfItsEntries) {
  // Shift-JIS "あx": three bytes, three advances; the character takes the first two.
  const Integer ByteDx[] = {14, 9, 30};
  const Integer CharDx[] = {23, 30};
  TFontSurface A(Font("Arial", -20, SHIFTJIS_CHARSET)), W(Font("Arial", -20, SHIFTJIS_CHARSET));
  DrawA(A, "\x82\xA0x", ByteDx);
  DrawW(W, u"\u3042x", CharDx);
  EXPECT_TRUE(A.SamePixels(W));
}

TEST(CharSet, TextOutAndDrawTextDecodeByTheFontToo) {
  TFontSurface S(Font("Arial", -20, RUSSIAN_CHARSET));
  auto F = RealizeFont(Font("Arial", -20, RUSSIAN_CHARSET));
  const Integer Expected =
      F->Glyph(U'\u041F').Advance + F->Glyph(U'\u0440').Advance + F->Glyph(U'&').Advance;
  TPoint Size;
  ASSERT_TRUE(GetTextExtentPoint32(S.DC, "\xCF\xF0&", 3, Size));
  EXPECT_EQ(Size.X, Expected);
  // DrawText's prefix mark is the ampersand byte, not a trail byte of a two-byte character.
  TFontSurface J(Font("Arial", -20, SHIFTJIS_CHARSET));
  auto FJ = RealizeFont(Font("Arial", -20, SHIFTJIS_CHARSET));
  TRect R = Rect(0, 0, 200, 40);
  DrawTextA(J.DC, "\x95\x5C&&", -1, R, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(R.Width(), FJ->Glyph(U'\u8868').Advance + FJ->Glyph(U'&').Advance);
}

TEST(SymbolFonts, SymbolTextIsDrawnAsTheCharactersOfItsLayout) {
  // Bytes of the symbol character set, their private-use codes and the Latin letters of a
  // Symbol font of another character set are all the same Greek letters and signs, never the
  // Latin letters.
  TFontSurface Bytes(Font("Symbol", -20, SYMBOL_CHARSET));
  DrawA(Bytes, "abp\xE5\xA3");
  ASSERT_GT(Bytes.CountNot(White), 0);
  TFontSurface Private(Font("Symbol", -20, SYMBOL_CHARSET));
  DrawW(Private, u"\uF061\uF062\uF070\uF0E5\uF0A3");
  EXPECT_TRUE(Private.SamePixels(Bytes));
  TFontSurface Ansi(Font("Symbol", -20, ANSI_CHARSET));
  DrawA(Ansi, "abp\xE5\xA3");
  EXPECT_TRUE(Ansi.SamePixels(Bytes));
  TFontSurface Latin(Font("DejaVu Sans", -20));
  DrawA(Latin, "abp\xE5\xA3");
  EXPECT_FALSE(Latin.SamePixels(Bytes));
  // Where no face with Symbol's layout is installed its characters come from the fallback.
  if (RealizeFont(Font("Symbol", -20))->FamilyName() == "DejaVu Sans") {
    TFontSurface Reference(Font("DejaVu Sans", -20));
    DrawW(Reference, u"\u03B1\u03B2\u03C0\u2211\u2264");
    EXPECT_TRUE(Bytes.SamePixels(Reference));
  }
}

TEST(SymbolFonts, SymbolsLayoutAsCharacters) {
  struct TCase {
    Byte Code;
    char32_t Character;
  };
  for (const TCase C : {TCase{'a', U'\u03B1'}, TCase{'W', U'\u03A9'}, TCase{'"', U'\u2200'},
                        TCase{'0', U'0'}, TCase{0xA5, U'\u221E'}, TCase{0xB4, U'\u00D7'},
                        TCase{0xD6, U'\u221A'}, TCase{0xE5, U'\u2211'}, TCase{0xF2, U'\u222B'},
                        TCase{0xFE, U'\u23AD'}, TCase{0x85, 0}, TCase{0xFF, 0}, TCase{'\n', 0}})
    EXPECT_EQ(SymbolFontToUnicode(C.Code), C.Character) << int(C.Code);
}

TEST(SymbolFonts, ASymbolFontWithoutItsFaceDrawsNoLetters) {
  // Wingdings' smiling face is the byte 'J'; without a Wingdings face it must not become a J.
  TFontSurface Letter(Font("DejaVu Sans", -20));
  DrawA(Letter, "J");
  TFontSurface Dings(Font("Wingdings", -20, SYMBOL_CHARSET));
  DrawA(Dings, "J");
  EXPECT_GT(Dings.CountNot(White), 0);
  EXPECT_FALSE(Dings.SamePixels(Letter));
}

TEST(FontMapping, FontconfigsMetricAliasesStandForTheirFamilies) {
  // The metric-compatible families the project installs; the platform's own mapping and the
  // fallback still answer where fontconfig has no strong alias.
  struct TCase {
    const char* Name;
    const char* Family;
  };
  for (const TCase C :
       {TCase{"Calibri", "Carlito"}, TCase{"Cambria", "Caladea"}, TCase{"Arial", "Liberation Sans"},
        TCase{"Times New Roman", "Liberation Serif"}, TCase{"Courier New", "Liberation Mono"},
        TCase{"MS Sans Serif", "Liberation Sans"}, TCase{"Helvetica", "Nimbus Sans"},
        TCase{"Symbol", "Standard Symbols PS"}, TCase{"Segoe UI", "Liberation Sans"},
        TCase{"Candara", "DejaVu Sans"}}) {
    auto F = RealizeFont(Font(C.Name, -12));
    ASSERT_NE(F, nullptr) << C.Name;
    EXPECT_EQ(F->FamilyName(), C.Family) << C.Name;
  }
}

} // namespace

} // namespace GdiTest
