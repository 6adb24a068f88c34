// How fonts and pictures appear in form streams: a font's published properties, and a
// picture's binary property "Data".
#include "Platform/Classes/TypeInfo.h"
#include "Platform/Core/Filer.h"
#include "Platform/Graphics/Canvas/Font.h"
#include "Platform/Graphics/Pictures/Picture.h"

#include <strings.h>

namespace Platform {

namespace {

// The names pair with the enumeration's values by position alone, so both lists must keep the
// enumeration's order.
const TEnumInfo FontPitchInfo{{"fpDefault", "fpVariable", "fpFixed"}};
const TEnumInfo FontStyleInfo{{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};

struct TCharsetIdent {
  Byte Charset;
  const char* Ident;
};

constexpr TCharsetIdent CharsetIdents[] = {
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// The byte is widened for the comparison, so a value outside 0 to 255 matches nothing: 255 gives
// OEM_CHARSET, 256 returns false and leaves Ident as it was.
bool CharsetToIdent(Int64 Value, std::string& Ident) {
  for (const auto& E : CharsetIdents) {
    if (E.Charset == Value) {
      Ident = E.Ident;
      return true;
    }
  }
  return false;
}

// Case is ignored here, so "ansi_charset" also gives 0. An unknown name returns false with Value
// untouched.
bool IdentToCharset(const std::string& Ident, Int64& Value) {
  for (const auto& E : CharsetIdents) {
    if (strcasecmp(E.Ident, Ident.c_str()) == 0) {
      Value = E.Charset;
      return true;
    }
  }
  return false;
}

// Bit S stands for the style with ordinal S: with fsBold as 0, bold and underline give 1 | 4 = 5.
Byte StyleBits(const TFont& F) {
  Byte Bits = 0;
  for (int S = fsBold; S <= fsStrikeOut; ++S)
    if (F.Style().Contains(static_cast<TFontStyle>(S))) Bits |= static_cast<Byte>(1 << S);
  return Bits;
}

// The set is built from nothing, so a style whose bit is clear is switched off, and bits above
// fsStrikeOut are ignored.
void SetStyleBits(TFont& F, Byte Bits) {
  TFontStyles Styles;
  for (int S = fsBold; S <= fsStrikeOut; ++S)
    if (Bits & (1 << S)) Styles.Include(static_cast<TFontStyle>(S));
  F.SetStyle(Styles);
}

// The bytes include the class name, so graphics of different classes compare as different. An
// empty picture still gives one byte, the zero length.
std::vector<Byte> PictureData(TPicture& Picture) {
  TMemoryStream Data;
  Picture.WriteData(Data);
  return Data.Bytes();
}

} // namespace

const TClassInfo& TFont::StaticClassInfo() {
  static const TClassInfo Info("TFont", nullptr, [](TClassInfo& I) {
    TClassBuilder<TFont>(I)
        .IdentInteger("Charset", CharsetToIdent, IdentToCharset, &TFont::Charset,
                      &TFont::SetCharset)
        .Color("Color", &TFont::Color, &TFont::SetColor)
        .Integer("Height", &TFont::Height, &TFont::SetHeight)
        .String("Name", &TFont::Name, &TFont::SetName)
        .Enumeration("Pitch", FontPitchInfo, &TFont::Pitch, &TFont::SetPitch, fpDefault)
        // The size in points, for the inspector: the form stores the height it comes from.
        .Integer("Size", &TFont::Size, &TFont::SetSize, std::nullopt,
                 [](const TFont&) { return false; })
        .Set("Style", FontStyleInfo, StyleBits, SetStyleBits);
  });
  return Info;
}

void TPicture::DefineProperties(TFiler* Filer) {
  bool HasData = Graphic() != nullptr;
  // With an ancestor the bytes decide, not the presence of a graphic: a picture emptied in a
  // descendant differs from a filled ancestor, so its zero length is stored and clears the
  // inherited graphic on reading.
  if (auto* Ancestor = dynamic_cast<TPicture*>(Filer->Ancestor()))
    HasData = PictureData(*this) != PictureData(*Ancestor);
  Filer->DefineBinaryProperty(
      "Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, HasData);
}

} // namespace Platform
