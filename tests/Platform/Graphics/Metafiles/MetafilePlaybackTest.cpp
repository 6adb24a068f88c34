// Metafile records as other programs write them: bitmaps in blits (row order, device-dependent
// bitmaps, palettes, alpha), clip regions, the fixed mapping modes, text options, damaged
// records, and the records that are cheap to draw. Each picture is written record by record.
#include "MetafileBuilders.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/MetafileBitmaps.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// As records and DIBs give colours (0x00BBGGRR) and as pixels read (0xRRGGBB).
constexpr unsigned RedRef = 0x0000FF, GreenRef = 0x00FF00, BlueRef = 0xFF0000;
constexpr unsigned Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;
constexpr unsigned SrcCopy = 0x00CC0020, PatCopy = 0x00F00021;

std::unique_ptr<TBitmap> Canvas(int W, int H) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    std::memset(B->ScanLine(Y), 0xFF, B->Handle()->Stride());
  return B;
}

unsigned At(TBitmap& B, int X, int Y) {
  return PixelAt(*B.Handle(), X, Y) & 0xFFFFFF;
}

// The bounds of the pixels that are not white.
TRect Ink(TBitmap& B) {
  TRect R;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (At(B, X, Y) != White) UnionRect(R, R, Bounds(X, Y, 1, 1));
  return R;
}

struct TPlayed {
  std::unique_ptr<TBitmap> Picture;
  bool Whole = false;
};

// The file played onto a white W x H canvas.
TPlayed Play(const Bytes& File, int W, int H) {
  TPlayed P{Canvas(W, H), false};
  const TMetafileHeader Header = ReadMetafileHeader(File.data(), File.size());
  P.Whole = PlayMetafile(P.Picture->Canvas()->Handle(), File.data(), File.size(), Header,
                         Rect(0, 0, W, H));
  return P;
}

// A 2 x 4 24-bit DIB, stored bottom-up, whose top two rows are red and bottom two blue.
Bytes RedOverBlue() {
  Bytes Pixels;
  for (unsigned Colour : {BlueRef, BlueRef, RedRef, RedRef}) // stored rows, bottom first
    for (int X = 0; X < 2; ++X) {
      Pixels.push_back(static_cast<Byte>(Colour >> 16));
      Pixels.push_back(static_cast<Byte>(Colour >> 8));
      Pixels.push_back(static_cast<Byte>(Colour));
    }
  for (int Row = 0; Row < 4; ++Row) // each row of 6 bytes padded to 8
    Pixels.insert(Pixels.begin() + Row * 8 + 6, {0, 0});
  return MakeDib({40, 2, 4, 24, 0, {}, {}, 0, Pixels});
}

// The same picture as a Windows 3.x bitmap: type, width, height, bytes a row, planes, bits a
// pixel, the rows top-down.
Bytes RedOverBlueBitmap16() {
  Bytes B = Words({0, 2, 4, 6});
  B.push_back(1);
  B.push_back(24);
  for (unsigned Colour : {RedRef, RedRef, BlueRef, BlueRef})
    for (int X = 0; X < 2; ++X) {
      B.push_back(static_cast<Byte>(Colour >> 16));
      B.push_back(static_cast<Byte>(Colour >> 8));
      B.push_back(static_cast<Byte>(Colour));
    }
  return B;
}

// A rop as the two words a Windows metafile stores it in.
Bytes RopWords(unsigned Rop) {
  return Words({static_cast<int>(Rop & 0xFFFF), static_cast<int>(Rop >> 16)});
}

// An enhanced metafile blit record after its type and size: the destination (origin and size
// in Dest's four fields), rop, source origin, the source's transform and colour, the bitmap's
// colour usage and place, the source size for the stretching types, then the bitmap (the info
// header and colours are its first InfoSize bytes).
Bytes EmfBlit(TRect Dest, unsigned Rop, TPoint Source, TPoint SourceSize, const Bytes& Dib,
              std::size_t InfoSize, unsigned Usage = 0, bool Stretching = true) {
  const std::size_t Fixed = Stretching ? 108 : 100;
  Bytes B = Dwords({0,
                    0,
                    0,
                    0,
                    unsigned(Dest.Left),
                    unsigned(Dest.Top),
                    unsigned(Dest.Right),
                    unsigned(Dest.Bottom),
                    Rop,
                    unsigned(Source.X),
                    unsigned(Source.Y),
                    0x3F800000,
                    0,
                    0,
                    0x3F800000,
                    0,
                    0,
                    0,
                    Usage,
                    unsigned(Fixed),
                    unsigned(InfoSize),
                    unsigned(Fixed + InfoSize),
                    unsigned(Dib.size() - InfoSize)});
  if (Stretching) B = Joined({B, Dwords({unsigned(SourceSize.X), unsigned(SourceSize.Y)})});
  return Joined({B, Dib});
}

// EMR_STRETCHDIBITS after its type and size: destination origin (size in Dest's last two
// fields), source rectangle, the bitmap's place, colour usage, rop, destination size, bitmap.
Bytes EmfStretchDibits(TRect Dest, TPoint Source, TPoint SourceSize, const Bytes& Dib,
                       std::size_t InfoSize, unsigned Usage = 0) {
  const std::size_t Fixed = 80;
  return Joined(
      {Dwords({0, 0, 0, 0, unsigned(Dest.Left), unsigned(Dest.Top), unsigned(Source.X),
               unsigned(Source.Y), unsigned(SourceSize.X), unsigned(SourceSize.Y), unsigned(Fixed),
               unsigned(InfoSize), unsigned(Fixed + InfoSize), unsigned(Dib.size() - InfoSize),
               Usage, SrcCopy, unsigned(Dest.Right), unsigned(Dest.Bottom)}),
       Dib});
}

// A 100 x 50 enhanced picture (25 x 12.5 mm at 4 pixels a millimetre).
TEmfBuilder Emf() {
  return TEmfBuilder(2500, 1250);
}

constexpr unsigned EMR_BITBLT = 76, EMR_STRETCHBLT = 77, EMR_MASKBLT = 78, EMR_STRETCHDIBITS = 81,
                   EMR_EXTTEXTOUTW = 84, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116,
                   EMR_FRAMERGN = 72, EMR_INVERTRGN = 73, EMR_POLYDRAW = 56, EMR_CREATEPALETTE = 49,
                   EMR_SELECTPALETTE = 48;
constexpr unsigned META_BITBLT = 0x0922, META_STRETCHBLT = 0x0B23, META_DIBBITBLT = 0x0940,
                   META_DIBSTRETCHBLT = 0x0B41, META_STRETCHDIB = 0x0F43,
                   META_SELECTCLIPREGION = 0x012C, META_INTERSECTCLIPRECT = 0x0416,
                   META_CREATEPALETTE = 0x00F7, META_SELECTPALETTE = 0x0234,
                   META_EXTTEXTOUT = 0x0A32, META_CREATEREGION = 0x06FF, META_FRAMEREGION = 0x0429,
                   META_INVERTREGION = 0x012A, META_DIBCREATEPATTERNBRUSH = 0x0142;

// A Side x Side placeable picture at 96 units an inch: one unit a pixel at its natural size.
Bytes Placeable(const TWmfBuilder& W, int Side = 40) {
  return W.FinishPlaceable(0, 0, Side, Side, 96);
}

struct TPixelCase {
  const char* Name;
  Bytes File;
  int Width, Height;
  std::vector<std::pair<TPoint, unsigned>> Pixels;
};

void ExpectPixels(const TPixelCase& C) {
  SCOPED_TRACE(C.Name);
  const TPlayed P = Play(C.File, C.Width, C.Height);
  EXPECT_TRUE(P.Whole);
  for (const auto& [Where, Colour] : C.Pixels)
    EXPECT_EQ(At(*P.Picture, Where.X, Where.Y), Colour) << Where.X << "," << Where.Y;
}

} // namespace

TEST(MetafilePlayback, BlitsTakeSourceRowsFromTheTopAndDibRecordsFromTheBottom) {
  // Each record draws the source rectangle (0, 0, 2, 2) of a picture whose top half is red and
  // bottom half blue over the whole canvas: blits see the bitmap as a DC holds it (row 0 at
  // the top); the DIB-to-device records count source rows from a bottom-up DIB's bottom.
  const Bytes Dib = RedOverBlue();
  const TPixelCase Cases[] = {
      {"DIBBITBLT",
       Placeable(TWmfBuilder().AddRaw(META_DIBBITBLT,
                                      Joined({RopWords(SrcCopy), Words({0, 0, 2, 2, 0, 0}), Dib})),
                 2),
       40,
       40,
       {{{20, 10}, Red}, {{20, 30}, Red}}},
      {"DIBSTRETCHBLT",
       Placeable(TWmfBuilder().AddRaw(
           META_DIBSTRETCHBLT,
           Joined({RopWords(SrcCopy), Words({2, 2, 0, 0, 40, 40, 0, 0}), Dib}))),
       40,
       40,
       {{{20, 20}, Red}}},
      {"STRETCHDIB",
       Placeable(TWmfBuilder().AddRaw(
           META_STRETCHDIB,
           Joined({RopWords(SrcCopy), Words({0, 2, 2, 0, 0, 40, 40, 0, 0}), Dib}))),
       40,
       40,
       {{{20, 20}, Blue}}},
      {"BITBLT with a device-dependent bitmap",
       Placeable(TWmfBuilder().AddRaw(
                     META_BITBLT,
                     Joined({RopWords(SrcCopy), Words({0, 0, 2, 2, 0, 0}), RedOverBlueBitmap16()})),
                 2),
       40,
       40,
       {{{20, 10}, Red}, {{20, 30}, Red}}},
      {"STRETCHBLT with a device-dependent bitmap",
       Placeable(TWmfBuilder().AddRaw(
           META_STRETCHBLT,
           Joined({RopWords(SrcCopy), Words({2, 2, 2, 0, 40, 20, 0, 0}), RedOverBlueBitmap16()}))),
       40,
       40,
       {{{10, 10}, Blue}, {{10, 30}, Blue}, {{30, 20}, White}}},
      {"EMR_BITBLT",
       Emf()
           .AddRaw(EMR_BITBLT, EmfBlit({0, 0, 2, 2}, SrcCopy, {0, 0}, {}, Dib, 40, 0, false))
           .Finish(),
       100,
       50,
       {{{1, 1}, Red}}},
      {"EMR_STRETCHBLT",
       Emf()
           .AddRaw(EMR_STRETCHBLT, EmfBlit({0, 0, 100, 50}, SrcCopy, {0, 0}, {2, 2}, Dib, 40))
           .Finish(),
       100,
       50,
       {{{50, 25}, Red}}},
      {"EMR_STRETCHDIBITS",
       Emf()
           .AddRaw(EMR_STRETCHDIBITS, EmfStretchDibits({0, 0, 100, 50}, {0, 0}, {2, 2}, Dib, 40))
           .Finish(),
       100,
       50,
       {{{50, 25}, Blue}}},
  };
  for (const TPixelCase& C : Cases)
    ExpectPixels(C);
}

TEST(MetafilePlayback, BlitsWithoutABitmapAreRasterOperationsWithTheBrush) {
  auto Brush = [](TWmfBuilder& W) -> TWmfBuilder& {
    return W.Add(Meta::CreateBrush, {0, int(GreenRef & 0xFFFF), int(GreenRef >> 16), 0})
        .Add(Meta::SelectObject, {0});
  };
  TWmfBuilder Bit, Stretch;
  Brush(Bit).AddRaw(META_BITBLT, Joined({RopWords(PatCopy), Words({0, 0, 0, 20, 40, 0, 0})}));
  Brush(Stretch).AddRaw(META_STRETCHBLT,
                        Joined({RopWords(PatCopy), Words({5, 5, 0, 0, 0, 20, 40, 0, 0})}));
  const TPixelCase Cases[] = {
      {"BITBLT", Placeable(Bit), 40, 40, {{{20, 10}, Green}, {{20, 30}, White}}},
      {"STRETCHBLT", Placeable(Stretch), 40, 40, {{{20, 10}, Green}, {{20, 30}, White}}},
  };
  for (const TPixelCase& C : Cases)
    ExpectPixels(C);
}

TEST(MetafilePlayback, PaletteBitmapsIndexTheSelectedPaletteOrTheDefaultOne) {
  // An 8-bit 1 x 1 DIB whose pixel is 1: with palette indexes for colours (entry 0 names
  // palette index 2, entry 1 index 1), or with no colour table at all.
  const Bytes Indexed = MakeDib({40, 1, 1, 8, 0, {}, {}, 2, {1, 0, 0, 0}});
  Bytes Indexes = Indexed;
  const Bytes Table = Words({2, 1});
  Indexes.insert(Indexes.begin() + 40, Table.begin(), Table.end());
  const Bytes Bare = Indexed; // header and pixels only
  // Palette entries: red, green, blue.
  const Bytes PaletteEntries = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
  auto WmfWith = [&](bool Select, const Bytes& Dib, int Usage) {
    TWmfBuilder W;
    if (Select)
      W.AddRaw(META_CREATEPALETTE, Joined({Words({0x300, 3}), PaletteEntries}))
          .Add(META_SELECTPALETTE, {0});
    return Placeable(
        W.AddRaw(META_STRETCHDIB,
                 Joined({RopWords(SrcCopy), Words({Usage, 1, 1, 0, 0, 40, 40, 0, 0}), Dib})));
  };
  auto EmfWith = [&](const Bytes& Dib, std::size_t Info, unsigned Usage) {
    return Emf()
        .AddRaw(EMR_CREATEPALETTE, Joined({Dwords({1}), Words({0x300, 3}), PaletteEntries}))
        .Add(EMR_SELECTPALETTE, {1})
        .AddRaw(EMR_STRETCHDIBITS,
                EmfStretchDibits({0, 0, 100, 50}, {0, 0}, {1, 1}, Dib, Info, Usage))
        .Finish();
  };
  // The default palette's entry 1 is dark red.
  constexpr unsigned DarkRed = 0x800000;
  const TPixelCase Cases[] = {
      {"palette indexes, a palette selected",
       WmfWith(true, Indexes, 1),
       40,
       40,
       {{{20, 20}, Green}}},
      {"palette indexes, the default palette",
       WmfWith(false, Indexes, 1),
       40,
       40,
       {{{20, 20}, DarkRed}}},
      {"no colour table, a palette selected", WmfWith(true, Bare, 0), 40, 40, {{{20, 20}, Green}}},
      {"enhanced, palette indexes", EmfWith(Indexes, 44, 1), 100, 50, {{{50, 25}, Green}}},
      {"enhanced, no colour table", EmfWith(Bare, 40, 0), 100, 50, {{{50, 25}, Green}}},
  };
  for (const TPixelCase& C : Cases)
    ExpectPixels(C);
}

TEST(MetafilePlayback, AlphaBlendingIsPremultipliedSourceOver) {
  // A 2 x 1 32-bit DIB of premultiplied pixels: fully transparent, then half-covering red,
  // blended over white with constant alpha Constant.
  const Bytes Dib = MakeDib({40, 2, 1, 32, 0, {}, {}, 0, {0, 0, 0, 0, 0, 0, 128, 128}});
  for (unsigned Constant : {255u, 128u}) {
    SCOPED_TRACE(Constant);
    const unsigned Blend = 0 | (Constant << 16) | (1u << 24); // AC_SRC_OVER, AC_SRC_ALPHA
    const Bytes File =
        Emf()
            .AddRaw(EMR_ALPHABLEND, EmfBlit({0, 0, 100, 50}, Blend, {0, 0}, {2, 1}, Dib, 40))
            .Finish();
    const TPlayed P = Play(File, 100, 50);
    EXPECT_EQ(At(*P.Picture, 25, 25), White);
    // D := S * c + D * (1 - Sa * c), with S the premultiplied colour.
    const double C = Constant / 255.0, Sa = 128 / 255.0;
    const double Kept = 255 * (1 - Sa * C);
    const unsigned Pixel = At(*P.Picture, 75, 25);
    EXPECT_NEAR(double(Pixel >> 16), 128 * C + Kept, 2.0);
    EXPECT_NEAR(double((Pixel >> 8) & 0xFF), Kept, 2.0);
    EXPECT_NEAR(double(Pixel & 0xFF), Kept, 2.0);
  }
}

TEST(MetafilePlayback, SelectingClipRegionZeroTakesTheClipAway) {
  // As converters write it: clip to the left half and fill, take the clip away, clip to the
  // right half and fill.
  TWmfBuilder W;
  W.Add(Meta::CreateBrush, {0, int(BlueRef & 0xFFFF), int(BlueRef >> 16), 0})
      .Add(Meta::SelectObject, {0})
      .Add(META_INTERSECTCLIPRECT, {40, 20, 0, 0})
      .Add(Meta::Rectangle, {40, 40, 0, 0})
      .Add(META_SELECTCLIPREGION, {0})
      .Add(META_INTERSECTCLIPRECT, {40, 40, 0, 20})
      .Add(Meta::Rectangle, {40, 40, 0, 0});
  const TPlayed P = Play(Placeable(W), 40, 40);
  EXPECT_EQ(At(*P.Picture, 10, 20), Blue);
  EXPECT_EQ(At(*P.Picture, 30, 20), Blue);
}

TEST(MetafilePlayback, ClipRegionsAreInLogicalUnits) {
  // A 40-unit picture drawn at 80 pixels: the region (10, 10, 30, 30) clips to (20, 20, 60, 60).
  const Bytes Region =
      Joined({Words({0, 6, 0, 0, 0, 0, 0, 0, 1, 0}), Words({2, 10, 30, 10, 30, 2})});
  TWmfBuilder W;
  W.Add(Meta::CreateBrush, {0, int(BlueRef & 0xFFFF), int(BlueRef >> 16), 0})
      .Add(Meta::SelectObject, {0})
      .AddRaw(META_CREATEREGION, Region)
      .Add(META_SELECTCLIPREGION, {1})
      .Add(Meta::Rectangle, {40, 40, 0, 0});
  const TPlayed P = Play(Placeable(W), 80, 80);
  EXPECT_EQ(Ink(*P.Picture), Rect(20, 20, 60, 60));
}

TEST(MetafilePlayback, FixedMappingModesCountInTheReferenceDevicesPixels) {
  // A 25.4 x 12.7 mm frame made on a 600-dot-an-inch device; each mode fills a 12.7 mm square
  // from the origin upwards, which is the picture's left half once the origin is at its bottom.
  struct Case {
    const char* Name;
    int Mode, Side;
  };
  const Case Cases[] = {{"MM_LOMETRIC", 2, 127},
                        {"MM_HIMETRIC", 3, 1270},
                        {"MM_LOENGLISH", 4, 50},
                        {"MM_HIENGLISH", 5, 500},
                        {"MM_TWIPS", 6, 720}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEmfBuilder E(2540, 1270);
    E.Add(Emr::CreateBrush, {1, 0, RedRef, 0})
        .Add(Emr::SelectObject, {1})
        .Add(Emr::SelectObject, {0x80000008}) // NULL_PEN
        .Add(Emr::SetMapMode, {unsigned(C.Mode)})
        .Add(12, {0, 300}) // SETVIEWPORTORGEX: the bottom left corner, in device pixels
        .Add(Emr::Rectangle, {0, 0, unsigned(C.Side), unsigned(C.Side)});
    Bytes File = E.Finish();
    // The reference device: 6000 x 3000 pixels over 254 x 127 mm.
    for (auto [At, V] : {std::pair{72, 6000}, {76, 3000}, {80, 254}, {84, 127}})
      Set32(File, std::size_t(At), unsigned(V));
    const TPlayed P = Play(File, 100, 50);
    const TRect Drawn = Ink(*P.Picture);
    EXPECT_NEAR(Drawn.Left, 0, 1);
    EXPECT_NEAR(Drawn.Top, 0, 1);
    EXPECT_NEAR(Drawn.Right, 50, 1);
    EXPECT_NEAR(Drawn.Bottom, 50, 1);
  }
}

TEST(MetafilePlayback, TextWithNoRectangleFlagFillsNothingForOpaque) {
  // EXTTEXTOUTW of no characters with ETO_OPAQUE over the whole picture: the background fills
  // it, unless ETO_NO_RECT says the rectangle is not there.
  for (const bool NoRect : {false, true}) {
    SCOPED_TRACE(NoRect);
    const unsigned Options = 0x2 | (NoRect ? 0x100 : 0);
    const Bytes File =
        Emf()
            .Add(25, {BlueRef}) // SETBKCOLOR
            .AddRaw(EMR_EXTTEXTOUTW,
                    Dwords({0, 0, 0, 0, 1, 0, 0, 10, 10, 0, 76, Options, 0, 0, 100, 50, 0}))
            .Finish();
    const TPlayed P = Play(File, 100, 50);
    EXPECT_EQ(At(*P.Picture, 50, 25), NoRect ? White : Blue);
  }
}

TEST(MetafilePlayback, PairsOfAdvancesRaiseAndLowerCharacters) {
  // "II" in a 16-pixel face, the second character 15 pixels on and Down pixels lower.
  Bytes Font = Dwords({1, unsigned(-16), 0, 0, 0, 400, 0, 0});
  for (char C : std::string("DejaVu Sans"))
    Put16(Font, static_cast<unsigned char>(C));
  Font.resize(96, 0); // the face name's 32 characters
  for (const int Down : {0, 12}) {
    SCOPED_TRACE(Down);
    const Bytes File =
        Emf()
            .AddRaw(82, Font) // EXTCREATEFONTINDIRECTW
            .Add(Emr::SelectObject, {1})
            .AddRaw(EMR_EXTTEXTOUTW,
                    Joined({Dwords({0, 0, 0, 0, 1, 0, 0, 10, 5, 2, 76, 0x2000, 0, 0, 0, 0, 80}),
                            Words({'I', 'I'}), Dwords({15, unsigned(Down), 15, 0})}))
            .Finish();
    const TPlayed P = Play(File, 100, 50);
    auto TopIn = [&](int From, int To) {
      for (int Y = 0; Y < 50; ++Y)
        for (int X = From; X < To; ++X)
          if (At(*P.Picture, X, Y) != White) return Y;
      return -1;
    };
    const int First = TopIn(8, 24), Second = TopIn(24, 40);
    ASSERT_GE(First, 0);
    ASSERT_GE(Second, 0);
    EXPECT_NEAR(Second - First, Down, 1) << First << " " << Second;
  }
}

TEST(MetafilePlayback, ADamagedRecordIsSkippedAndPlaybackGoesOn) {
  // Text whose character count runs past its record, between a red rectangle and a blue one.
  TWmfBuilder W;
  W.Add(Meta::CreateBrush, {0, int(RedRef & 0xFFFF), int(RedRef >> 16), 0})
      .Add(Meta::CreateBrush, {0, int(BlueRef & 0xFFFF), int(BlueRef >> 16), 0})
      .Add(Meta::SelectObject, {0})
      .Add(Meta::Rectangle, {40, 20, 0, 0})
      .Add(META_EXTTEXTOUT, {10, 10, 500, 0, 'A' | ('B' << 8)})
      .Add(Meta::SelectObject, {1})
      .Add(Meta::Rectangle, {40, 40, 0, 20});
  const TPlayed P = Play(Placeable(W), 40, 40);
  EXPECT_FALSE(P.Whole);
  EXPECT_EQ(At(*P.Picture, 10, 20), Red);
  EXPECT_EQ(At(*P.Picture, 30, 20), Blue);

  // A damaged object record still takes its slot, so the objects after it keep their indexes.
  TWmfBuilder Slots;
  Slots.Add(Meta::CreateBrush, {0})
      .Add(Meta::CreateBrush, {0, int(BlueRef & 0xFFFF), int(BlueRef >> 16), 0})
      .Add(Meta::SelectObject, {1})
      .Add(Meta::Rectangle, {40, 40, 0, 0});
  const TPlayed S = Play(Placeable(Slots), 40, 40);
  EXPECT_FALSE(S.Whole);
  EXPECT_EQ(At(*S.Picture, 20, 20), Blue);
}

TEST(MetafilePlayback, TheRarerRecordsDraw) {
  // A region of one rectangle (10, 10, 30, 30): the header's scan count at byte 16, then one
  // scan of two edges.
  const Bytes Region =
      Joined({Words({0, 6, 0, 0, 0, 0, 0, 0, 1, 0}), Words({2, 10, 30, 10, 30, 2})});
  TWmfBuilder Frame, Invert;
  Frame.Add(Meta::CreateBrush, {0, int(BlueRef & 0xFFFF), int(BlueRef >> 16), 0})
      .AddRaw(META_CREATEREGION, Region)
      .Add(META_FRAMEREGION, {1, 0, 2, 3});
  Invert.AddRaw(META_CREATEREGION, Region).Add(META_INVERTREGION, {0});
  // Enhanced regions: RGNDATA of one rectangle, in the picture's pixels.
  const Bytes RgnData = Dwords({32, 1, 1, 16, 10, 10, 30, 30, 10, 10, 30, 30});
  const Bytes EmfFrame =
      Emf()
          .Add(Emr::CreateBrush, {1, 0, BlueRef, 0})
          .AddRaw(EMR_FRAMERGN, Joined({Dwords({0, 0, 0, 0, 48, 1, 3, 2}), RgnData}))
          .Finish();
  const Bytes EmfInvert =
      Emf().AddRaw(EMR_INVERTRGN, Joined({Dwords({0, 0, 0, 0, 48}), RgnData})).Finish();
  // A 2 x 1 DIB, red then green: green is the transparent colour, or the mask hides it.
  const Bytes RedGreen = MakeDib({40, 2, 1, 24, 0, {}, {}, 0, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}});
  const Bytes Transparent = Emf()
                                .AddRaw(EMR_TRANSPARENTBLT, EmfBlit({0, 0, 100, 50}, GreenRef,
                                                                    {0, 0}, {2, 1}, RedGreen, 40))
                                .Finish();
  // A monochrome mask, 1 then 0, and the background operation leaving the destination.
  const Bytes Mask = MakeDib({40, 2, 1, 1, 0, {}, {0, 0xFFFFFF}, 0, {0x80, 0, 0, 0}});
  const unsigned Rop4 = 0xAA000000 | SrcCopy;
  Bytes Masked = EmfBlit({0, 0, 2, 1}, Rop4, {0, 0}, {}, RedGreen, 40, 0, false);
  const std::size_t MaskAt = 128 + RedGreen.size();
  Masked = Joined({Bytes(Masked.begin(), Masked.begin() + 92),
                   Dwords({0, 0, 0, unsigned(MaskAt), 48, unsigned(MaskAt + 48), 4}),
                   Bytes(Masked.begin() + 92, Masked.end()), Mask});
  // The offsets above moved by the mask's fields: the bitmap now starts 28 bytes on.
  Set32(Masked, 84 - 8, 128);
  Set32(Masked, 92 - 8, unsigned(128 + 40));
  const Bytes MaskBlt = Emf().AddRaw(EMR_MASKBLT, Masked).Finish();
  // A point list: a move and three lines, the last closing the figure (a box outline).
  const Bytes PolyDraw =
      Emf()
          .AddRaw(EMR_POLYDRAW, Joined({Dwords({0, 0, 0, 0, 4, 10, 10, 90, 10, 90, 40, 10, 40}),
                                        Bytes{6, 2, 2, 3}}))
          .Finish();
  const TPixelCase Cases[] = {
      {"FRAMEREGION",
       Placeable(Frame),
       40,
       40,
       {{{10, 20}, Blue},
        {{12, 20}, Blue},
        {{13, 20}, White},
        {{20, 11}, Blue},
        {{20, 12}, White},
        {{27, 20}, Blue},
        {{26, 20}, White},
        {{20, 20}, White}}},
      {"INVERTREGION", Placeable(Invert), 40, 40, {{{20, 20}, 0x000000}, {{5, 5}, White}}},
      {"EMR_FRAMERGN",
       EmfFrame,
       100,
       50,
       {{{10, 20}, Blue},
        {{12, 20}, Blue},
        {{13, 20}, White},
        {{20, 11}, Blue},
        {{20, 12}, White}}},
      {"EMR_INVERTRGN", EmfInvert, 100, 50, {{{20, 20}, 0x000000}, {{5, 5}, White}}},
      {"EMR_TRANSPARENTBLT", Transparent, 100, 50, {{{25, 25}, Red}, {{75, 25}, White}}},
      {"EMR_MASKBLT", MaskBlt, 100, 50, {{{0, 0}, Red}, {{1, 0}, White}}},
      {"EMR_POLYDRAW",
       PolyDraw,
       100,
       50,
       {{{50, 10}, 0x000000},
        {{90, 25}, 0x000000},
        {{50, 40}, 0x000000},
        {{10, 25}, 0x000000},
        {{50, 25}, White}}},
  };
  for (const TPixelCase& C : Cases)
    ExpectPixels(C);
}

TEST(MetafilePlayback, RecordBitmapsCostNoMoreThanTheirBytes) {
  struct Case {
    const char* Name;
    Bytes Dib;
    bool Decodes;
  };
  const Case Cases[] = {
      // Two bytes of RLE8 (end of bitmap) paint at most 256 pixels.
      {"RLE8 claiming 2000 x 2000", MakeDib({40, 2000, 2000, 8, 1, {}, {0, 0xFFFFFF}, 2, {0, 1}}),
       false},
      {"RLE8 of 16 x 16", MakeDib({40, 16, 16, 8, 1, {}, {0, 0xFFFFFF}, 2, {0, 1}}), true},
      {"24 bits, every row there", MakeDib({40, 4, 4, 24, 0, {}, {}, 0, Bytes(48, 0)}), true},
      {"24 bits, a byte short", MakeDib({40, 4, 4, 24, 0, {}, {}, 0, Bytes(47, 0)}), false},
      // Rows times height overflows 64 bits unless the check divides.
      {"32 bits, 2^31 - 1 on each side",
       MakeDib({40, 0x7FFFFFFF, 0x7FFFFFFF, 32, 0, {}, {}, 0, Bytes(16, 0)}), false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(RecordPackedDib(TRecord(C.Dib.data(), C.Dib.size())) != nullptr, C.Decodes);
  }
  // The same claim as a pattern brush in a small Windows metafile plays cleanly.
  const Bytes Huge = MakeDib({40, 0x7FFFFFFF, 0x7FFFFFFF, 32, 0, {}, {}, 0, {}});
  TWmfBuilder W;
  W.AddRaw(META_DIBCREATEPATTERNBRUSH, Joined({Words({3, 0}), Huge}))
      .Add(Meta::SelectObject, {0})
      .Add(Meta::Rectangle, {40, 40, 0, 0});
  const TPlayed P = Play(Placeable(W), 40, 40);
  EXPECT_TRUE(P.Whole);
}

namespace {
std::string SourceFile(const std::string& Name) {
  std::ifstream In(TestSupport::SourceDir() + "/" + Name);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}
} // namespace

TEST(MetafilePlayback, TheDocumentedRecordListIsThePlayersTable) {
  // docs/metafiles.md, which the README links, quotes each table: a line per record, "drawn" or
  // "skipped: why".
  EXPECT_NE(SourceFile("README.md").find("(docs/metafiles.md)"), std::string::npos);
  const std::string Doc = SourceFile("docs/metafiles.md");
  ASSERT_FALSE(Doc.empty()) << "docs/metafiles.md";
  for (const auto& Kinds : {WindowsRecordKinds(), EnhancedRecordKinds()}) {
    ASSERT_FALSE(Kinds.empty());
    for (const TMetafileRecordKind& K : Kinds) {
      const std::string Line = "| `" + K.Name + "` | " +
                               (K.Played ? std::string("drawn") : "skipped: " + K.Skipped) + " |";
      EXPECT_NE(Doc.find(Line), std::string::npos) << Line;
    }
  }
}
