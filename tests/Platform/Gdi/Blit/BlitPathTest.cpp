// The blits' fast paths against their generic code: seeded copies and stretches between sections
// of every depth, through clips and window origins, overlapping within one section, must leave
// the same bytes on a DC set to the reference render path as on one left on the fast path.

#include "Support/Surface.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace GdiTest {

using namespace TestSupport;
namespace {

const Word Depths[] = {1, 4, 8, 24, 32};
const DWORD Rops[] = {SRCCOPY,   SRCCOPY,   SRCPAINT,  SRCAND,
                      SRCINVERT, DSTINVERT, BLACKNESS, WHITENESS};
const int Modes[] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};

Integer Below(std::mt19937& Random, Integer Limit) {
  return static_cast<Integer>(Random() % static_cast<unsigned>(Limit));
}

// A full colour table of distinct entries, so that every index is the nearest entry of its own
// colour and a copy through colours gives back the indices.
std::vector<RGBQUAD> DistinctPalette(std::mt19937& Random, Word Bits) {
  std::set<DWORD> Seen;
  std::vector<RGBQUAD> Palette;
  while (Palette.size() < (std::size_t{1} << Bits)) {
    const DWORD C = Random() & 0xFFFFFF;
    if (Seen.insert(C).second) Palette.push_back({Byte(C), Byte(C >> 8), Byte(C >> 16), 0});
  }
  return Palette;
}

std::unique_ptr<TSurface> RandomSurface(std::mt19937& Random, Word Bits,
                                        const std::vector<RGBQUAD>& Palette) {
  auto S = std::make_unique<TSurface>(1 + Below(Random, 24), 1 + Below(Random, 24), Bits,
                                      Bits <= 8 ? Palette : std::vector<RGBQUAD>());
  std::generate_n(S->Bitmap->Bits(), S->Bitmap->DataSize(), [&] { return Byte(Random()); });
  return S;
}

void RandomPlacement(std::mt19937& Random, HDC DC) {
  SetWindowOrgEx(DC, Below(Random, 9) - 4, Below(Random, 9) - 4, nullptr);
}

// A clip of one rectangle, or of one with a hole, or none.
void RandomClip(std::mt19937& Random, HDC DC) {
  const unsigned Kind = Random() % 3;
  if (Kind == 0) return;
  const Integer X = Below(Random, 12) - 4, Y = Below(Random, 12) - 4;
  IntersectClipRect(DC, X, Y, X + 1 + Below(Random, 24), Y + 1 + Below(Random, 24));
  if (Kind == 2) {
    const Integer HX = Below(Random, 16), HY = Below(Random, 16);
    ExcludeClipRect(DC, HX, HY, HX + 1 + Below(Random, 8), HY + 1 + Below(Random, 8));
  }
}

// Builds the scene of Seed, draws it onto a destination set to Path and returns the destination's
// bytes.
std::vector<Byte> DrawScene(unsigned Seed, TRenderPath Path) {
  std::mt19937 Random(Seed);
  const Word DestBits = Depths[Random() % std::size(Depths)];
  const auto Palette = DistinctPalette(Random, std::min<Word>(DestBits, 8));
  const auto Dest = RandomSurface(Random, DestBits, Palette);
  // Often the source is a section of the same layout, which copies as bytes, or the destination
  // itself, which a copy must read before it overwrites.
  std::unique_ptr<TSurface> Other;
  const unsigned SourceKind = Random() % 4;
  if (SourceKind != 0) {
    const Word Bits = SourceKind == 1 ? DestBits : Depths[Random() % std::size(Depths)];
    const bool SharesPalette = SourceKind == 1 || Random() % 2 == 0;
    Other = RandomSurface(
        Random, Bits, SharesPalette ? Palette : DistinctPalette(Random, std::min<Word>(Bits, 8)));
  }
  const TSurface& Source = Other ? *Other : *Dest;
  RandomPlacement(Random, Dest->DC);
  if (Other) RandomPlacement(Random, Source.DC);
  RandomClip(Random, Dest->DC);
  SetRenderPath(Dest->DC, Path);
  const DWORD Rop = Rops[Random() % std::size(Rops)];
  const Integer X = Below(Random, 12) - 4, Y = Below(Random, 12) - 4;
  const Integer SX = Below(Random, 12) - 4, SY = Below(Random, 12) - 4;
  const Integer W = 1 + Below(Random, 24), H = 1 + Below(Random, 24);
  // A stretch within one section reads rows it has already written, in an order neither path
  // promises, so only copies overlap.
  if (!Other || Random() % 2 == 0) {
    EXPECT_TRUE(BitBlt(Dest->DC, X, Y, W, H, Source.DC, SX, SY, Rop)) << "seed " << Seed;
  } else {
    // Enlarging, shrinking, one to one on either axis, and mirrored.
    const Integer SW = Random() % 4 == 0 ? W : 1 + Below(Random, 24);
    const Integer SH = Random() % 4 == 0 ? H : 1 + Below(Random, 24);
    const Integer MirrorX = Random() % 4 == 0 ? -1 : 1, MirrorY = Random() % 4 == 0 ? -1 : 1;
    SetStretchBltMode(Dest->DC, Modes[Random() % std::size(Modes)]);
    EXPECT_TRUE(
        StretchBlt(Dest->DC, X, Y, W * MirrorX, H * MirrorY, Source.DC, SX, SY, SW, SH, Rop))
        << "seed " << Seed;
  }
  return {Dest->Bitmap->Bits(), Dest->Bitmap->Bits() + Dest->Bitmap->DataSize()};
}

TEST(RenderPath, BlitsDrawTheSameBytesOnBothPathsOnSeededScenes) {
  for (unsigned Seed = 1; Seed <= 3000; ++Seed)
    ASSERT_TRUE(DrawScene(Seed, TRenderPath::Fast) == DrawScene(Seed, TRenderPath::Reference))
        << "seed " << Seed;
}

// The reference path really takes the generic code: between 8-bit sections whose shared table
// holds one colour twice, the fast copy keeps the indices and the generic one matches each colour
// to its first entry; both show the same colours.
TEST(RenderPath, TheReferencePathCopiesThroughColoursWhereTheFastOneCopiesIndices) {
  const std::vector<RGBQUAD> Twice = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}};
  for (const TRenderPath Path : {TRenderPath::Fast, TRenderPath::Reference}) {
    TSurface Source(4, 1, 8, Twice), Dest(4, 1, 8, Twice);
    std::fill_n(Source.Bitmap->Bits(), 4, Byte(2));
    SetRenderPath(Dest.DC, Path);
    ASSERT_TRUE(BitBlt(Dest.DC, 0, 0, 4, 1, Source.DC, 0, 0, SRCCOPY));
    EXPECT_EQ(Dest.Index(3, 0), Path == TRenderPath::Fast ? 2 : 1);
    EXPECT_EQ(Dest.Pixel(3, 0), 0x0000FFu);
  }
}

TEST(RenderPath, IsPartOfTheSavedStateAndNewDCsAreFast) {
  TSurface S(2, 2);
  EXPECT_EQ(GetRenderPath(S.DC), TRenderPath::Fast);
  const int Level = SaveDC(S.DC);
  EXPECT_EQ(SetRenderPath(S.DC, TRenderPath::Reference), TRenderPath::Fast);
  EXPECT_EQ(GetRenderPath(S.DC), TRenderPath::Reference);
  {
    const TRenderPathGuard Guard(S.DC, TRenderPath::Fast);
    EXPECT_EQ(GetRenderPath(S.DC), TRenderPath::Fast);
  }
  EXPECT_EQ(GetRenderPath(S.DC), TRenderPath::Reference);
  RestoreDC(S.DC, Level);
  EXPECT_EQ(GetRenderPath(S.DC), TRenderPath::Fast);
}

} // namespace
} // namespace GdiTest
