#pragma once
// TFont: a font description (name, height, style, colour, character set, pitch) and the GDI font
// made from it. Height < 0 is the character height in pixels, Height > 0 the cell height; Size is
// in points at PixelsPerInch (96): Size = -MulDiv(Height, 72, 96), Height = -MulDiv(Size, 96, 72).

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Canvas/GraphicsObject.h"

#include <initializer_list>
#include <string>

namespace Platform {

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of TFontStyle values.
class TFontStyles {
public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> Styles) {
    for (TFontStyle S : Styles)
      FBits |= Bit(S);
  }
  constexpr bool Contains(TFontStyle S) const { return (FBits & Bit(S)) != 0; }
  constexpr TFontStyles& Include(TFontStyle S) {
    FBits |= Bit(S);
    return *this;
  }
  constexpr TFontStyles& Exclude(TFontStyle S) {
    FBits &= static_cast<Byte>(~Bit(S));
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr Byte Bits() const { return FBits; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
  static constexpr Byte Bit(TFontStyle S) { return static_cast<Byte>(1u << S); }
  Byte FBits = 0;
};

enum TFontPitch : Byte { fpDefault, fpVariable, fpFixed };
using TFontCharset = Byte;
using TFontName = std::string;

class TFont : public TGraphicsObject {
public:
  TFont() = default;

  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  Integer Size() const;
  void SetSize(Integer Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }

  // The GDI font for this description. Equal descriptions share one handle, which lives for
  // the whole run, so a handle selected into a DC never dangles.
  HFONT Handle() const;
  LOGFONTA LogFont() const;

  void Assign(const TPersistent* Source) override;

  // Charset, Color, Height, Name, Pitch and Style, as form streams store a font.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  TFontName FName = "MS Sans Serif";
  Integer FHeight = -11;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  Integer FPixelsPerInch = 96;
};

} // namespace Platform
