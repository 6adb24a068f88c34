#pragma once
// The font engine: finds an installed face for a LOGFONTA through fontconfig, loads it with
// FreeType at the asked height, and keeps faces, sized instances and rendered glyphs.
//
// Name mapping. A name is first asked of fontconfig, whose answer counts if it is that family
// or one fontconfig binds strongly in its place (its metric-compatible aliases: Carlito for
// Calibri, Caladea for Cambria, Liberation Sans for Arial...). Failing that the platform's
// names map to metric-compatible installed families:
//   "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Arial",
//   "Helvetica", "Tahoma", "Verdana", "Segoe UI", "System", "Small Fonts" and an empty name
//     -> "Liberation Sans";
//   "Times New Roman", "Times", "MS Serif", "Georgia" -> "Liberation Serif";
//   "Courier New", "Courier", "Fixedsys", "Terminal", "Lucida Console", "Consolas"
//     -> "Liberation Mono".
// and a match counts only if fontconfig returns that very family (it substitutes freely
// otherwise); failing that the face is "DejaVu Sans", and failing that whatever fontconfig
// offers for "sans-serif".
//
// Symbol fonts. A font of the symbol character set (or of a symbol family: Symbol, Wingdings,
// Webdings...), and any character U+F020..U+F0FF, finds
// its glyph by the face's symbol character map (byte B at U+F000 + B). Where "Symbol" itself
// is not installed, its bytes are drawn as the characters its layout stands for (B for Greek
// beta, ...) in the face found instead. A bold or italic request that the found
// face does not carry is synthesised (emboldened outline, slanted outline).
//
// Heights (the platform's rules): lfHeight < 0 asks for a character (em) height of -lfHeight
// pixels; lfHeight > 0 for a cell height (ascent + descent) of lfHeight pixels; 0 for the default
// character height of 13 pixels (10 points at 96 pixels per inch). Ascent and descent are the
// face's Windows metrics (OS/2 usWinAscent, usWinDescent) where it has them.

#include "Platform/Gdi/GdiTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_SizeRec_;

namespace Platform {

struct TGlyph {
  std::vector<Byte> Coverage; // Width x Height, top row first, 0..255
  Integer Width = 0;
  Integer Height = 0;
  Integer Left = 0;    // from the pen position to the first column
  Integer Top = 0;     // from the baseline up to the first row
  Integer Advance = 0; // whole pixels
};

class TFontFace;

// An A8 image that glyphs are drawn into, each pixel keeping the most coverage drawn on it.
struct TCoverageImage {
  Byte* Pixels = nullptr;
  int Width = 0, Height = 0, Stride = 0;
};

// How an instance finds its glyphs.
struct TGlyphMapping {
  bool Symbolic = false;     // a symbol character set: codes up to 0xFF are the font's bytes
  bool OwnFace = false;      // the face is the family asked for or fontconfig's alias of it
  bool SymbolLayout = false; // a stand-in for Symbol: its bytes are drawn as their characters
};

class TFontInstance {
public:
  TFontInstance(std::shared_ptr<TFontFace> Face, const LOGFONTA& LogFont,
                const TGlyphMapping& Mapping, bool SynthBold, bool SynthItalic);
  ~TFontInstance();
  TFontInstance(const TFontInstance&) = delete;
  TFontInstance& operator=(const TFontInstance&) = delete;

  const TEXTMETRICA& Metrics() const { return FMetrics; }
  // The glyph of a Unicode code point (the face's missing-glyph shape if it has none), valid
  // until the next call.
  const TGlyph& Glyph(char32_t Code);
  // Its advance in whole pixels, without rendering it.
  Integer Advance(char32_t Code);
  // Draws the glyph with its pen position at (X, BaselineY) of Image. Only the part inside the
  // image is rasterised: a glyph of a huge font costs what it covers, not its size.
  void DrawGlyph(char32_t Code, int X, int BaselineY, TCoverageImage& Image);
  const std::string& FamilyName() const;
  bool Underline() const { return FUnderline; }
  bool StrikeOut() const { return FStrikeOut; }
  // Lines, in pixels: the underline's top below the baseline, the strike-out's top above it.
  Integer UnderlineOffset() const { return FUnderlineOffset; }
  Integer UnderlineThickness() const { return FUnderlineThickness; }
  Integer StrikeOutOffset() const { return FStrikeOutOffset; }
  Integer StrikeOutThickness() const { return FStrikeOutThickness; }

private:
  void ComputeMetrics(Integer RequestedHeight);
  unsigned GlyphIndex(char32_t Code) const;
  // Loads the glyph's outline into the face's slot, slanted and emboldened as synthesised.
  bool LoadOutline(char32_t Code);
  TGlyph RenderGlyph(char32_t Code);

  std::shared_ptr<TFontFace> FFace;
  TGlyphMapping FMapping;
  ::FT_SizeRec_* FSize = nullptr;
  bool FSynthBold;
  bool FSynthItalic;
  bool FUnderline;
  bool FStrikeOut;
  TEXTMETRICA FMetrics;
  Integer FUnderlineOffset = 0;
  Integer FUnderlineThickness = 1;
  Integer FStrikeOutOffset = 0;
  Integer FStrikeOutThickness = 1;
  std::unordered_map<char32_t, TGlyph> FGlyphs;
  std::size_t FCachedBytes = 0; // what FGlyphs holds
  TGlyph FUncached;             // the last glyph rendered once the cache was full
  std::unordered_map<char32_t, Integer> FAdvances;
};

// The installed family a platform name maps to (the name itself if it has no mapping).
std::string MappedFamily(const std::string& Name);
// The instance for LogFont, shared by equal requests; nullptr if no face can be loaded.
std::shared_ptr<TFontInstance> RealizeFont(const LOGFONTA& LogFont);

} // namespace Platform
