#include "Platform/Gdi/Text/FontEngine.h"

#include "Platform/Gdi/Text/SymbolEncoding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <strings.h>

namespace Platform {

namespace {

constexpr Integer DefaultCharHeight = 13;
// The largest em square a font is drawn at, in pixels: far past any screen.
constexpr double MaxEmPixels = 2000;

// The rendered glyphs all instances keep together: past this, a glyph is rendered again each
// time it is asked for, so that many fonts of many glyphs (a hostile picture's) cannot fill the
// memory.
constexpr std::size_t MaxCachedGlyphBytes = std::size_t{32} << 20;
std::size_t& CachedGlyphBytes() {
  static std::size_t Bytes = 0;
  return Bytes;
}

FT_Library Library() {
  static FT_Library Lib = [] {
    FT_Library L = nullptr;
    if (FT_Init_FreeType(&L) != 0) L = nullptr;
    return L;
  }();
  return Lib;
}

bool SameName(const std::string& A, const std::string& B) {
  return strcasecmp(A.c_str(), B.c_str()) == 0;
}

struct TFaceMatch {
  std::string File;
  int Index = 0;
  std::string Family;
  bool Bold = false;
  bool Italic = false;
  bool Named = false; // one of the families asked for
};

// Which of fontconfig's answers count.
enum class TAccept {
  Named,       // the family itself
  StrongAlias, // the family or a family fontconfig binds to it strongly (a metric alias)
  Any,         // whatever it offers
};

// The families a substituted pattern holds as standing for the one asked: those bound strongly
// (the name itself, and the metric-compatible aliases its configuration accepts in its place).
std::vector<std::string> StrongFamilies(FcPattern* P) {
  std::vector<std::string> Names;
  FcValue Value;
  FcValueBinding Binding;
  for (int I = 0; FcPatternGetWithBinding(P, FC_FAMILY, I, &Value, &Binding) == FcResultMatch; ++I)
    if (Value.type == FcTypeString && Binding != FcValueBindingWeak)
      Names.emplace_back(reinterpret_cast<const char*>(Value.u.s));
  return Names;
}

// fontconfig's best match for a family, if Accept takes it.
std::optional<TFaceMatch> MatchFamily(const std::string& Family, bool Bold, bool Italic,
                                      TAccept Accept) {
  // fontconfig keeps its configuration until FcFini; release it at exit.
  static const bool Ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  if (!Ready) return std::nullopt;
  FcPattern* P = FcPatternCreate();
  FcPatternAddString(P, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  FcPatternAddInteger(P, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(P, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(P, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, P, FcMatchPattern);
  FcDefaultSubstitute(P);
  const std::vector<std::string> Wanted =
      Accept == TAccept::StrongAlias ? StrongFamilies(P) : std::vector<std::string>{Family};
  FcResult Result = FcResultNoMatch;
  FcPattern* M = FcFontMatch(nullptr, P, &Result);
  FcPatternDestroy(P);
  if (M == nullptr) return std::nullopt;

  std::optional<TFaceMatch> Found;
  FcChar8* File = nullptr;
  FcChar8* Name = nullptr;
  if (FcPatternGetString(M, FC_FILE, 0, &File) == FcResultMatch &&
      FcPatternGetString(M, FC_FAMILY, 0, &Name) == FcResultMatch) {
    bool Named = false;
    FcChar8* Alias = nullptr;
    for (int I = 0; !Named && FcPatternGetString(M, FC_FAMILY, I, &Alias) == FcResultMatch; ++I)
      Named = std::any_of(Wanted.begin(), Wanted.end(), [&](const std::string& W) {
        return SameName(reinterpret_cast<const char*>(Alias), W);
      });
    if (Named || Accept == TAccept::Any) {
      TFaceMatch F;
      F.File = reinterpret_cast<const char*>(File);
      F.Family = reinterpret_cast<const char*>(Name);
      F.Named = Named;
      FcPatternGetInteger(M, FC_INDEX, 0, &F.Index);
      int Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(M, FC_WEIGHT, 0, &Weight);
      FcPatternGetInteger(M, FC_SLANT, 0, &Slant);
      F.Bold = Weight >= FC_WEIGHT_DEMIBOLD;
      F.Italic = Slant != FC_SLANT_ROMAN;
      Found = F;
    }
  }
  FcPatternDestroy(M);
  return Found;
}

// Families whose glyphs sit at byte codes whatever character set a request names.
bool IsSymbolFamily(const std::string& Name) {
  static const char* const Names[] = {"Symbol",      "Wingdings",  "Wingdings 2",
                                      "Wingdings 3", "Webdings",   "Marlett",
                                      "MT Extra",    "MS Outlook", "Bookshelf Symbol 7"};
  return std::any_of(std::begin(Names), std::end(Names),
                     [&](const char* N) { return SameName(N, Name); });
}

std::string FaceName(const LOGFONTA& L) {
  return std::string(L.lfFaceName, strnlen(L.lfFaceName, LF_FACESIZE));
}

Integer Round(double V) {
  return static_cast<Integer>(std::lround(V));
}

} // namespace

// A loaded face file; shared by every size of it.
class TFontFace {
public:
  TFontFace(FT_Face Face, std::string Family) : FFace(Face), FFamily(std::move(Family)) {
    if (Face->charmap != nullptr && Face->charmap->encoding == FT_ENCODING_UNICODE)
      FUnicode = Face->charmap;
    for (int I = 0; I < Face->num_charmaps; ++I) {
      FT_CharMap Map = Face->charmaps[I];
      if (Map->encoding == FT_ENCODING_MS_SYMBOL) FSymbol = Map;
      if (Map->encoding == FT_ENCODING_ADOBE_CUSTOM) FBuiltIn = Map;
    }
  }
  ~TFontFace() { FT_Done_Face(FFace); }
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;
  FT_Face Face() const { return FFace; }
  const std::string& Family() const { return FFamily; }
  // A face with a symbol map and no Unicode one knows its glyphs only by their byte codes.
  bool SymbolOnly() const { return FUnicode == nullptr && FSymbol != nullptr; }

  // The glyph of a Unicode character; 0 (the missing glyph) if the face has none.
  FT_UInt UnicodeIndex(char32_t Code) const { return IndexIn(FUnicode, Code); }
  // The glyph a symbol face keeps under byte Code: its symbol character map holds it at
  // U+F000 + Code (older ones at Code itself); a face with a built-in encoding (a PostScript
  // symbol font) under Code; with AnyMap, also a face whose Unicode map is laid out as its
  // encoding (a symbol face converted without a symbol map).
  FT_UInt SymbolIndex(Byte Code, bool AnyMap) const {
    FT_UInt I = IndexIn(FSymbol, 0xF000 + Code);
    if (I == 0) I = IndexIn(FSymbol, Code);
    if (I == 0 && AnyMap) I = IndexIn(FBuiltIn, Code);
    if (I == 0 && AnyMap) I = IndexIn(FUnicode, Code);
    return I;
  }

private:
  FT_UInt IndexIn(FT_CharMap Map, char32_t Code) const {
    if (Map == nullptr || FT_Set_Charmap(FFace, Map) != 0) return 0;
    return FT_Get_Char_Index(FFace, Code);
  }

  FT_Face FFace;
  std::string FFamily;
  FT_CharMap FUnicode = nullptr;
  FT_CharMap FSymbol = nullptr;
  FT_CharMap FBuiltIn = nullptr;
};

namespace {

std::shared_ptr<TFontFace> LoadFace(const TFaceMatch& M) {
  // Faces, instances and glyphs live for the whole run (never destroyed, so no font handle
  // outlives them during static destruction).
  static auto& Faces = *new std::map<std::pair<std::string, int>, std::shared_ptr<TFontFace>>;
  const auto Key = std::make_pair(M.File, M.Index);
  if (auto It = Faces.find(Key); It != Faces.end()) return It->second;
  FT_Face Face = nullptr;
  if (Library() == nullptr || FT_New_Face(Library(), M.File.c_str(), M.Index, &Face) != 0)
    return nullptr;
  FT_Select_Charmap(Face, FT_ENCODING_UNICODE);
  auto Loaded = std::make_shared<TFontFace>(Face, M.Family);
  Faces.emplace(Key, Loaded);
  return Loaded;
}

} // namespace

std::string MappedFamily(const std::string& Name) {
  static const char* const Sans[] = {"MS Sans Serif", "Microsoft Sans Serif",
                                     "MS Shell Dlg",  "MS Shell Dlg 2",
                                     "Arial",         "Helvetica",
                                     "Tahoma",        "Verdana",
                                     "Segoe UI",      "System",
                                     "Small Fonts",   ""};
  static const char* const Serif[] = {"Times New Roman", "Times", "MS Serif", "Georgia"};
  static const char* const Mono[] = {"Courier New", "Courier",        "Fixedsys",
                                     "Terminal",    "Lucida Console", "Consolas"};
  auto In = [&](const auto& Names) {
    return std::any_of(std::begin(Names), std::end(Names),
                       [&](const char* N) { return SameName(N, Name); });
  };
  if (In(Sans)) return "Liberation Sans";
  if (In(Serif)) return "Liberation Serif";
  if (In(Mono)) return "Liberation Mono";
  return Name;
}

TFontInstance::TFontInstance(std::shared_ptr<TFontFace> Face, const LOGFONTA& LogFont,
                             const TGlyphMapping& Mapping, bool SynthBold, bool SynthItalic)
    : FFace(std::move(Face)), FMapping(Mapping), FSynthBold(SynthBold), FSynthItalic(SynthItalic),
      FUnderline(LogFont.lfUnderline != 0), FStrikeOut(LogFont.lfStrikeOut != 0) {
  FT_New_Size(FFace->Face(), &FSize);
  ComputeMetrics(LogFont.lfHeight);
  FMetrics.tmWeight = LogFont.lfWeight == FW_DONTCARE ? FW_NORMAL : LogFont.lfWeight;
  FMetrics.tmItalic = LogFont.lfItalic != 0;
  FMetrics.tmUnderlined = FUnderline;
  FMetrics.tmStruckOut = FStrikeOut;
  FMetrics.tmCharSet = LogFont.lfCharSet;
}

TFontInstance::~TFontInstance() {
  CachedGlyphBytes() -= FCachedBytes;
  if (FSize != nullptr) FT_Done_Size(FSize);
}

const std::string& TFontInstance::FamilyName() const {
  return FFace->Family();
}

void TFontInstance::ComputeMetrics(Integer RequestedHeight) {
  const FT_Face F = FFace->Face();
  const double Units = F->units_per_EM > 0 ? F->units_per_EM : 2048;
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
  const double Ascent = OS2 && OS2->usWinAscent ? OS2->usWinAscent : F->ascender;
  const double Descent = OS2 && OS2->usWinAscent ? OS2->usWinDescent : -F->descender;
  const double CellUnits = std::max(1.0, Ascent + Descent);

  double Em = RequestedHeight < 0   ? -static_cast<double>(RequestedHeight)
              : RequestedHeight > 0 ? RequestedHeight * Units / CellUnits
                                    : DefaultCharHeight;
  // A size past the cap is drawn at the cap, and its metrics are those of the capped size, so
  // that a height near the integer limit cannot make line heights overflow.
  if (Em > MaxEmPixels) {
    Em = MaxEmPixels;
    RequestedHeight = -static_cast<Integer>(MaxEmPixels);
  }
  Em = std::max(Em, 1.0);
  FT_Activate_Size(FSize);
  FT_Set_Char_Size(F, 0, static_cast<FT_F26Dot6>(std::lround(Em * 64)), 72, 72);
  const double Scale = Em / Units;

  TEXTMETRICA& M = FMetrics;
  M.tmAscent = Round(Ascent * Scale);
  M.tmDescent = RequestedHeight > 0 ? RequestedHeight - M.tmAscent : Round(Descent * Scale);
  M.tmHeight = M.tmAscent + M.tmDescent;
  M.tmInternalLeading = std::max(0, M.tmHeight - Round(Em));
  const double LineUnits = F->height; // the face's own line spacing
  M.tmExternalLeading = std::max(0, Round((LineUnits - CellUnits) * Scale));
  M.tmMaxCharWidth = std::max(1, Round(F->max_advance_width * Scale));
  M.tmAveCharWidth = OS2 && OS2->xAvgCharWidth > 0 ? Round(OS2->xAvgCharWidth * Scale)
                                                   : std::max(1, Glyph(U'x').Advance);

  FUnderlineThickness = std::max(1, Round(F->underline_thickness * Scale));
  // FreeType gives the underline's centre (negative: below the baseline).
  FUnderlineOffset = std::max(1, Round(-F->underline_position * Scale - FUnderlineThickness / 2.0));
  if (OS2 && OS2->yStrikeoutSize > 0) {
    FStrikeOutThickness = std::max(1, Round(OS2->yStrikeoutSize * Scale));
    FStrikeOutOffset = Round(OS2->yStrikeoutPosition * Scale) + FStrikeOutThickness;
  } else {
    FStrikeOutThickness = FUnderlineThickness;
    FStrikeOutOffset = M.tmAscent / 3 + FStrikeOutThickness;
  }
}

unsigned TFontInstance::GlyphIndex(char32_t Code) const {
  // A symbol font's Latin-1 codes are its own byte codes, as its private-use ones are.
  const bool Symbolic = FMapping.Symbolic || FFace->SymbolOnly();
  if (Symbolic && Code >= 0x20 && Code <= 0xFF) Code += 0xF000;
  if (Code >= 0xF020 && Code <= 0xF0FF) {
    const Byte Low = static_cast<Byte>(Code & 0xFF);
    if (const FT_UInt I = FFace->SymbolIndex(Low, FMapping.OwnFace)) return I;
    if (FMapping.SymbolLayout && SymbolFontToUnicode(Low) != 0) Code = SymbolFontToUnicode(Low);
  }
  return FFace->UnicodeIndex(Code);
}

bool TFontInstance::LoadOutline(char32_t Code) {
  const FT_Face F = FFace->Face();
  FT_Activate_Size(FSize);
  if (FT_Load_Glyph(F, GlyphIndex(Code), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot Slot = F->glyph;
  if (FSynthItalic) FT_GlyphSlot_Oblique(Slot);
  if (FSynthBold) FT_GlyphSlot_Embolden(Slot);
  return true;
}

TGlyph TFontInstance::RenderGlyph(char32_t Code) {
  TGlyph G;
  if (!LoadOutline(Code)) return G;
  FT_GlyphSlot Slot = FFace->Face()->glyph;
  if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) == 0 &&
      Slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& B = Slot->bitmap;
    G.Width = static_cast<Integer>(B.width);
    G.Height = static_cast<Integer>(B.rows);
    G.Coverage.resize(static_cast<std::size_t>(G.Width) * G.Height);
    for (Integer Y = 0; Y < G.Height; ++Y)
      std::memcpy(&G.Coverage[static_cast<std::size_t>(Y) * G.Width], B.buffer + Y * B.pitch,
                  G.Width);
    G.Left = Slot->bitmap_left;
    G.Top = Slot->bitmap_top;
  }
  G.Advance = static_cast<Integer>((Slot->advance.x + 32) >> 6);
  return G;
}

const TGlyph& TFontInstance::Glyph(char32_t Code) {
  if (auto It = FGlyphs.find(Code); It != FGlyphs.end()) return It->second;
  TGlyph G = RenderGlyph(Code);
  const std::size_t Bytes = sizeof(TGlyph) + G.Coverage.size();
  if (CachedGlyphBytes() + Bytes > MaxCachedGlyphBytes) {
    FUncached = std::move(G);
    return FUncached;
  }
  CachedGlyphBytes() += Bytes;
  FCachedBytes += Bytes;
  return FGlyphs.emplace(Code, std::move(G)).first->second;
}

Integer TFontInstance::Advance(char32_t Code) {
  if (auto It = FGlyphs.find(Code); It != FGlyphs.end()) return It->second.Advance;
  if (auto It = FAdvances.find(Code); It != FAdvances.end()) return It->second;
  const Integer A =
      LoadOutline(Code) ? static_cast<Integer>((FFace->Face()->glyph->advance.x + 32) >> 6) : 0;
  FAdvances.emplace(Code, A);
  return A;
}

namespace {

// Glyphs of fonts up to this height are kept rendered; larger ones are rasterised where drawn.
constexpr Integer MaxCachedHeight = 256;

struct TSpanTarget {
  TCoverageImage* Image;
};

// FreeType's rows count upwards from the image's bottom edge.
void PutSpans(int Y, int Count, const FT_Span* Spans, void* User) {
  TCoverageImage& I = *static_cast<TSpanTarget*>(User)->Image;
  const int Row = I.Height - 1 - Y;
  if (Row < 0 || Row >= I.Height) return;
  Byte* P = I.Pixels + static_cast<std::size_t>(Row) * I.Stride;
  for (int N = 0; N < Count; ++N) {
    const int From = std::max<int>(0, Spans[N].x);
    const int To = std::min<int>(I.Width, Spans[N].x + Spans[N].len);
    for (int X = From; X < To; ++X)
      P[X] = std::max<Byte>(P[X], Spans[N].coverage);
  }
}

} // namespace

void TFontInstance::DrawGlyph(char32_t Code, int X, int BaselineY, TCoverageImage& Image) {
  if (Image.Width <= 0 || Image.Height <= 0) return;
  if (FMetrics.tmHeight <= MaxCachedHeight) {
    const TGlyph& G = Glyph(Code);
    const int Left = X + G.Left, Top = BaselineY - G.Top;
    const int X0 = std::max(0, Left), X1 = std::min(Image.Width, Left + G.Width);
    const int Y0 = std::max(0, Top), Y1 = std::min(Image.Height, Top + G.Height);
    for (int Y = Y0; Y < Y1; ++Y) {
      const Byte* From = &G.Coverage[static_cast<std::size_t>(Y - Top) * G.Width + (X0 - Left)];
      Byte* To = Image.Pixels + static_cast<std::size_t>(Y) * Image.Stride;
      for (int C = X0; C < X1; ++C, ++From)
        To[C] = std::max(To[C], *From);
    }
    return;
  }
  if (!LoadOutline(Code)) return;
  FT_GlyphSlot Slot = FFace->Face()->glyph;
  if (Slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  FT_Outline_Translate(&Slot->outline, static_cast<FT_Pos>(X) * 64,
                       static_cast<FT_Pos>(Image.Height - BaselineY) * 64);
  TSpanTarget Target{&Image};
  FT_Raster_Params Params{};
  Params.source = &Slot->outline;
  Params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  Params.gray_spans = PutSpans;
  Params.user = &Target;
  Params.clip_box = {0, 0, Image.Width, Image.Height};
  FT_Outline_Render(Library(), &Slot->outline, &Params);
}

namespace {

// The face a family name is drawn in, and whether it stands for that name itself.
struct TChosenFace {
  std::shared_ptr<TFontFace> Face;
  bool Bold = false, Italic = false; // the face's own style
  bool Stands = false;
};

// fontconfig's own answer first where it holds it as good as the name (Carlito for Calibri),
// then the platform's mapping, then one face that has every Latin, Greek and Cyrillic letter.
// Remembered per name and style: the size plays no part, and asking fontconfig is slow.
const TChosenFace& ChooseFace(const std::string& Name, bool Bold, bool Italic) {
  static auto& Chosen = *new std::map<std::string, TChosenFace>;
  const std::string Key = Name + '\0' + std::to_string(Bold) + std::to_string(Italic);
  if (auto It = Chosen.find(Key); It != Chosen.end()) return It->second;
  std::optional<TFaceMatch> M = MatchFamily(Name, Bold, Italic, TAccept::StrongAlias);
  TChosenFace C;
  C.Stands = M.has_value();
  if (!M) M = MatchFamily(MappedFamily(Name), Bold, Italic, TAccept::Named);
  if (!M) M = MatchFamily("DejaVu Sans", Bold, Italic, TAccept::Named);
  if (!M) M = MatchFamily("sans-serif", Bold, Italic, TAccept::Any);
  if (M) {
    C.Face = LoadFace(*M);
    C.Bold = M->Bold;
    C.Italic = M->Italic;
  }
  return Chosen.emplace(Key, std::move(C)).first->second;
}

// Instances kept for reuse at most: a picture of thousands of sizes starts the set again rather
// than keeping them all (those in use live on).
constexpr std::size_t MaxKeptInstances = 1024;

} // namespace

std::shared_ptr<TFontInstance> RealizeFont(const LOGFONTA& LogFont) {
  const std::string Name = FaceName(LogFont);
  const bool Bold = LogFont.lfWeight >= FW_SEMIBOLD;
  const bool Italic = LogFont.lfItalic != 0;
  const std::string Key =
      Name + '\0' + std::to_string(LogFont.lfHeight) + '/' + std::to_string(Bold) +
      std::to_string(Italic) + std::to_string(LogFont.lfUnderline != 0) +
      std::to_string(LogFont.lfStrikeOut != 0) + '/' + std::to_string(LogFont.lfWeight) + '/' +
      std::to_string(LogFont.lfCharSet);
  static auto& Instances = *new std::unordered_map<std::string, std::shared_ptr<TFontInstance>>;
  if (auto It = Instances.find(Key); It != Instances.end()) return It->second;

  const TChosenFace& C = ChooseFace(Name, Bold, Italic);
  if (C.Face == nullptr) return nullptr;
  TGlyphMapping Mapping;
  Mapping.Symbolic = LogFont.lfCharSet == SYMBOL_CHARSET || IsSymbolFamily(Name);
  Mapping.OwnFace = C.Stands;
  Mapping.SymbolLayout = !C.Stands && SameName(Name, "Symbol");
  auto Instance = std::make_shared<TFontInstance>(C.Face, LogFont, Mapping, Bold && !C.Bold,
                                                  Italic && !C.Italic);
  if (Instances.size() >= MaxKeptInstances) Instances.clear();
  Instances.emplace(Key, Instance);
  return Instance;
}

} // namespace Platform
