/*
 * Decodes byte text to Unicode by a font's character set, noting which bytes each character came
 * from. The character set selects a code page, and the code page selects one of three routes: a
 * two-byte decoder on iconv, a 256-entry table filled once through iconv, or plain arithmetic for
 * symbol fonts and Windows-1252. Converters and tables are built on first use and shared by all
 * later calls.
 */
#include "Platform/Gdi/Text/CharSet.h"

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Text/AnsiCodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <optional>

namespace Platform {

namespace {

struct TCodePageName {
  unsigned CodePage;
  const char* IconvName;
  bool DoubleByte;
};

// 1252 and CP_SYMBOL have no row here; DecodeCharSet relies on that to handle them without iconv.
constexpr TCodePageName CodePageNames[] = {
    {932, "CP932", true},       {936, "CP936", true},    {949, "CP949", true},
    {950, "CP950", true},       {1361, "JOHAB", true},   {874, "CP874", false},
    {1250, "CP1250", false},    {1251, "CP1251", false}, {1253, "CP1253", false},
    {1254, "CP1254", false},    {1255, "CP1255", false}, {1256, "CP1256", false},
    {1257, "CP1257", false},    {1258, "CP1258", false}, {437, "CP437", false},
    {10000, "MACINTOSH", false}};

const TCodePageName* NameOf(unsigned CodePage) {
  for (const TCodePageName& N : CodePageNames)
    if (N.CodePage == CodePage) return &N;
  return nullptr;
}

// A converter from the code page to wchar_t (UCS-4 here); kept for the whole run.
iconv_t ConverterFor(const TCodePageName& Name) {
  static auto& Converters = *new std::map<unsigned, iconv_t>;
  if (auto It = Converters.find(Name.CodePage); It != Converters.end()) return It->second;
  const iconv_t C = iconv_open("WCHAR_T", Name.IconvName);
  // A failed open is stored as well, as iconv_t -1, so it is not tried again; callers compare with
  // that value before converting.
  Converters.emplace(Name.CodePage, C);
  return C;
}

// One character from the start of Bytes, if they hold exactly one whole character.
std::optional<char32_t> ConvertOne(iconv_t C, const char* Bytes, std::size_t Count) {
  iconv(C, nullptr, nullptr, nullptr, nullptr); // a fresh shift state for each character
  char* In = const_cast<char*>(Bytes);
  std::size_t InLeft = Count;
  wchar_t Out[4];
  char* OutPtr = reinterpret_cast<char*>(Out);
  std::size_t OutLeft = sizeof(Out);
  // A lone lead byte is an incomplete sequence and makes iconv fail, which is how DecodeDoubleByte
  // learns to try two bytes. Leftover input means that Bytes held more than one character.
  if (iconv(C, &In, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0)
    return std::nullopt;
  // Code pages that combine a letter with the marks after it hold the letter back until told
  // the text has ended.
  iconv(C, nullptr, nullptr, &OutPtr, &OutLeft);
  // iconv can succeed without writing anything, and Out[0] would then be uninitialised.
  if (OutLeft == sizeof(Out)) return std::nullopt;
  return static_cast<char32_t>(Out[0]);
}

using TByteTable = std::array<char32_t, 256>;

// A single-byte code page as a table; unassigned bytes stand for themselves.
const TByteTable& ByteTableFor(const TCodePageName& Name) {
  // Adding to a std::map does not move its elements, so references returned earlier stay valid as
  // more tables are built.
  static auto& Tables = *new std::map<unsigned, TByteTable>;
  if (auto It = Tables.find(Name.CodePage); It != Tables.end()) return It->second;
  TByteTable Table;
  const iconv_t C = ConverterFor(Name);
  for (unsigned B = 0; B < 256; ++B) {
    const char Byte = static_cast<char>(B);
    const std::optional<char32_t> Code =
        C != reinterpret_cast<iconv_t>(-1) ? ConvertOne(C, &Byte, 1) : std::nullopt;
    // If the converter could not be opened, each entry is simply its own index.
    Table[B] = Code.value_or(B);
  }
  return Tables.emplace(Name.CodePage, Table).first->second;
}

void DecodeDoubleByte(std::string_view Text, const TCodePageName& Name,
                      std::vector<TDecodedChar>& Out) {
  const iconv_t C = ConverterFor(Name);
  for (std::size_t I = 0; I < Text.size();) {
    const Byte B = static_cast<Byte>(Text[I]);
    std::optional<char32_t> Code;
    std::size_t Length = 1;
    // ASCII bytes skip iconv, so 0x5C stays a backslash whatever the code page makes of it.
    if (B < 0x80) {
      Code = B;
    } else if (C != reinterpret_cast<iconv_t>(-1)) {
      // One byte is tried before two, since these code pages also have single-byte characters
      // above 0x7F. In CP932, 0xB1 alone gives U+FF71, while 0x82 fails alone and gives U+3042
      // together with 0xA0.
      Code = ConvertOne(C, Text.data() + I, 1);
      if (!Code && I + 1 < Text.size()) {
        Code = ConvertOne(C, Text.data() + I, 2);
        if (Code) Length = 2;
      }
    }
    // After a failure Length is still 1, so just the bad byte becomes '?' and the next byte gets
    // its own chance to start a character.
    Out.push_back({Code.value_or(U'?'), I, Length});
    I += Length;
  }
}

} // namespace

// Each number returned here, apart from CP_SYMBOL and 1252, needs a row in CodePageNames; without
// one its text would be decoded as 1252.
unsigned CodePageOfCharSet(Byte CharSet) {
  switch (CharSet) {
  case SYMBOL_CHARSET:
    return CP_SYMBOL;
  case MAC_CHARSET:
    return 10000;
  case SHIFTJIS_CHARSET:
    return 932;
  case HANGUL_CHARSET:
    return 949;
  case JOHAB_CHARSET:
    return 1361;
  case GB2312_CHARSET:
    return 936;
  case CHINESEBIG5_CHARSET:
    return 950;
  case GREEK_CHARSET:
    return 1253;
  case TURKISH_CHARSET:
    return 1254;
  case VIETNAMESE_CHARSET:
    return 1258;
  case HEBREW_CHARSET:
    return 1255;
  case ARABIC_CHARSET:
    return 1256;
  case BALTIC_CHARSET:
    return 1257;
  case RUSSIAN_CHARSET:
    return 1251;
  case THAI_CHARSET:
    return 874;
  case EASTEUROPE_CHARSET:
    return 1250;
  case OEM_CHARSET:
    return 437;
  default:
    return 1252;
  }
}

std::vector<TDecodedChar> DecodeCharSet(std::string_view Text, Byte CharSet) {
  std::vector<TDecodedChar> Out;
  Out.reserve(Text.size());
  const unsigned CodePage = CodePageOfCharSet(CharSet);
  const TCodePageName* Name = NameOf(CodePage);
  if (Name != nullptr && Name->DoubleByte) {
    DecodeDoubleByte(Text, *Name, Out);
    return Out;
  }
  const TByteTable* Table = Name != nullptr ? &ByteTableFor(*Name) : nullptr;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const Byte B = static_cast<Byte>(Text[I]);
    // In a symbol font 0x41 becomes U+F041, while 0x0A stays a line feed, so line breaks can still
    // be recognised.
    const char32_t Code = CodePage == CP_SYMBOL ? (B < 0x20 ? B : 0xF000 + B)
                          : Table != nullptr    ? (*Table)[B]
                                                : AnsiToUnicode(B);
    Out.push_back({Code, I, 1});
  }
  return Out;
}

} // namespace Platform
