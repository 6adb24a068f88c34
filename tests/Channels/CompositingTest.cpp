/*
 * Checks the pixel arithmetic, clipping and placement of the operations that blend channels onto a
 * surface. Small cases compare against numbers worked out by hand, or darken a white surface with
 * a mask whose values encode their own position and read that position back. Larger cases predict
 * the whole surface pixel by pixel from the shared pixel rules and compare every byte, row padding
 * included. The predictions start from the surface as it was before the operation, so they are
 * made first or from a saved copy. The last test runs the operations on two views of one image
 * with opposite row orders.
 */
#include "Channels/Compositing.h"

#include "ChannelFixtures.h"
#include "Support/PixelRules.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace ChannelFixtures;
using Platform::Rect;
using namespace TestSupport::PixelRules;

namespace {

constexpr TPixel Grey{100, 100, 100};
constexpr TPixel White{255, 255, 255};

// Copies the whole pixel block, padding bytes at the row ends included, so a write past the last
// pixel of a row shows up in a comparison.
std::vector<Byte> Snapshot(const TRGBChannel& S) {
  return {S.Bits(), S.Bits() + S.DataSize()};
}

// The value m that the white-alpha rule turned 255 into, for masks below 127 (where the rule is
// 255 * m >> 7, which keeps values apart).
int DarkenedFrom(Byte Result) {
  // A mask of 12 leaves 255 * 12 >> 7 = 23, and 23 leads back to 12 alone. The largest darkened
  // value is 251, from a mask of 126, so an untouched 255 gives -1.
  for (int M = 0; M < 127; ++M)
    if (((255 * M) >> 7) == Result) return M;
  return -1;
}

// A mask whose value at (u, v) is 10 * v + u, so that the mask pixel behind any surface pixel
// can be read back from the darkened surface.
std::unique_ptr<TChannel> CodedMask(int W, int H) {
  // Reading a position back needs W of at most 10, so that columns do not run into the tens, and
  // values below 127, where DarkenedFrom can tell them apart. A 9 x 6 mask peaks at 58.
  auto M = std::make_unique<TChannel>(cmAlphaChannel);
  M->SetSize({W, H});
  M->SetActive(true);
  for (int V = 0; V < H; ++V)
    for (int U = 0; U < W; ++U)
      *M->Seek(U, V + 1) = static_cast<Byte>(10 * V + U);
  return M;
}

// The frame mapping pixel by pixel: the expected surface after AlphaChannelFrame.
std::vector<Byte> ExpectedFrame(const TRGBChannel& Before, const TRect& Clip, const TRect& Frame,
                                const TChannel& Mask) {
  // Corners keep their size and one middle column and row are repeated between them. For a mask 6
  // wide over a frame 8 wide, HW is 3: offsets 0 to 2 use columns 0 to 2, offsets 3 and 4 use
  // column 3, and offsets 5 to 7 use 6 - (8 - 5) = 3, then 4 and 5.
  std::vector<Byte> Out = Snapshot(Before);
  const int W = Frame.Width(), H = Frame.Height(), MW = Mask.Width(), MH = Mask.Height();
  const int HW = MW / 2, HH = MH / 2;
  // The bounds intersect surface, clip and frame, so an empty overlap runs no iteration and leaves
  // the copy as it was.
  for (int Y = std::max({0, Clip.Top, Frame.Top});
       Y < std::min({Before.Height(), Clip.Bottom, Frame.Bottom}); ++Y)
    for (int X = std::max({0, Clip.Left, Frame.Left});
         X < std::min({Before.Width(), Clip.Right, Frame.Right}); ++X) {
      const int DX = X - Frame.Left, TY = Y - Frame.Top;
      const int U = DX < HW ? DX : DX >= W - HW ? MW - (W - DX) : HW;
      // The middle row is counted from the bottom, unlike the middle column. With 6 mask rows it
      // is 6 - 1 - 3 = 2, whereas the middle column of 6 is 3; for odd sizes both are the centre.
      const int V = TY < HH ? TY : TY >= H - HH ? MH - (H - TY) : MH - 1 - HH;
      const Byte M = ByteAt(Mask, U, V);
      // Out has the same layout as Before, so the pixel's distance from Bits serves as its index
      // and already accounts for row order and padding.
      const std::size_t At = static_cast<std::size_t>(Before.Seek(X, Y + 1) - Before.Bits());
      for (int C = 0; C < 3; ++C)
        Out[At + C] = WhiteAlpha(Out[At + C], M);
    }
  return Out;
}

// What a placed channel must leave on Before: every surface pixel inside the extents, Clip and
// the channel's place at Pos receives Rule(its three bytes, the channel pixel's column and image
// row behind it); the others, and the row padding, stay.
using TPixelRule = std::function<void(Byte* Pixel, int U, int V)>;
std::vector<Byte> ExpectedPlaced(const TRGBChannel& Before, const TRect& Clip, TPoint Pos,
                                 TPoint Size, const TPixelRule& Rule) {
  // Before must still hold the bytes from before the operation. Each pixel is visited once, so a
  // rule may read the old value and overwrite it in place.
  std::vector<Byte> Out = Snapshot(Before);
  for (int Y = 0; Y < Before.Height(); ++Y)
    for (int X = 0; X < Before.Width(); ++X) {
      // U and V go negative left of and above the channel. They have to be rejected before the
      // rule uses them to read the channel.
      const int U = X - Pos.X, V = Y - Pos.Y;
      if (!Platform::PtInRect(Clip, {X, Y}) || U < 0 || V < 0 || U >= Size.X || V >= Size.Y)
        continue;
      Rule(&Out[static_cast<std::size_t>(Before.Seek(X, Y + 1) - Before.Bits())], U, V);
    }
  return Out;
}

// The returned rule keeps a reference to the mask, not a copy, so the channel has to live until
// the rule has been applied.
TPixelRule WhiteAlphaRule(const TChannel& Mask) {
  return [&Mask](Byte* P, int U, int V) {
    for (int C = 0; C < 3; ++C)
      P[C] = WhiteAlpha(P[C], ByteAt(Mask, U, V));
  };
}

// Colour must already be a plain RGB value, since its bytes are used directly; system colours go
// through ColorToRGB first. The bytes follow pixel order, so 0x0000FF becomes {0, 0, 255}.
TPixelRule TintRule(TColor Colour, const TChannel& Mask, Byte Power) {
  return [Colour, &Mask, Power](Byte* P, int U, int V) {
    const auto Bytes = PixelBytesOf(Colour);
    for (int C = 0; C < 3; ++C)
      P[C] = Tint(Bytes[C], P[C], ByteAt(Mask, U, V), Power);
  };
}

// The glyph's byte is an index into palette entries of four bytes: index 2 starts at byte 8. The
// first three bytes are blended and the fourth is not read.
TPixelRule GlyphRule(const TChannel& Glyph, Byte Power) {
  return [&Glyph, Power](Byte* P, int U, int V) {
    const Byte* Entry = Glyph.Palette() + 4 * ByteAt(Glyph, U, V);
    // The function needs its full name here because the parameter called Glyph hides it.
    for (int C = 0; C < 3; ++C)
      P[C] = TestSupport::PixelRules::Glyph(Entry[C], P[C], Power);
  };
}

// Glyph and mask are read at the same (U, V), so the mask must cover every glyph pixel that the
// rule visits.
TPixelRule MaskedGlyphRule(const TChannel& Glyph, const TChannel& Mask, Byte Power) {
  return [&Glyph, &Mask, Power](Byte* P, int U, int V) {
    const Byte* Entry = Glyph.Palette() + 4 * ByteAt(Glyph, U, V);
    for (int C = 0; C < 3; ++C)
      P[C] = MaskedGlyph(Entry[C], P[C], ByteAt(Mask, U, V), Power);
  };
}

// Mask columns used across surface row Y, read back from a surface that was all white.
std::vector<int> ColumnsUsed(const TRGBChannel& S, int Y, int From, int To) {
  // The units digit of a coded mask value is its column. Blue alone is enough, because white
  // darkens equally in all three bytes.
  std::vector<int> Columns;
  for (int X = From; X < To; ++X)
    Columns.push_back(DarkenedFrom(PixelAt(S, X, Y).B) % 10);
  return Columns;
}
std::vector<int> RowsUsed(const TRGBChannel& S, int X, int From, int To) {
  // The tens digit of a coded mask value is its image row, so a decoded 23 means row 2.
  std::vector<int> Rows;
  for (int Y = From; Y < To; ++Y)
    Rows.push_back(DarkenedFrom(PixelAt(S, X, Y).B) / 10);
  return Rows;
}

} // namespace

TEST(Compositing, WorkedExample) {
  auto S = MakeSurface(4, 3, Grey);
  auto Mask = MakeChannel(cmAlphaChannel, {{0, 255}, {128, 64}});
  // The mask's top-left pixel lands on (1, 1). The results agree with a weighted mean over 256: at
  // mask 128, red is (255 * 128 + 100 * 128) >> 8 = 177 and the others 100 * 128 >> 8 = 50; at
  // mask 64 they are 138 and 75.
  S->ColorAlphaChannel(Rect(0, 0, 4, 3), {1, 1}, 0x0000FF, Mask.get(), 255);
  EXPECT_EQ(PixelAt(*S, 1, 1), Grey);
  EXPECT_EQ(PixelAt(*S, 2, 1), (TPixel{0, 0, 255}));
  EXPECT_EQ(PixelAt(*S, 1, 2), (TPixel{50, 50, 177}));
  EXPECT_EQ(PixelAt(*S, 2, 2), (TPixel{75, 75, 138}));
  for (const auto& [X, Y] : {std::pair{0, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {1, 0}})
    EXPECT_EQ(PixelAt(*S, X, Y), Grey) << X << "," << Y;
}

TEST(Compositing, Luminosity) {
  auto S = MakeSurface(3, 2, {0, 128, 255});
  const auto Before = Snapshot(*S);
  S->Luminosity(0);
  EXPECT_EQ(Snapshot(*S), Before);
  // Brightening moves each byte towards 255 by 127/128 of the distance left: 0 gains 255 * 127 >>
  // 7 = 253, 128 gains 126 and 255 stays.
  S->Luminosity(127);
  EXPECT_EQ(PixelAt(*S, 2, 1), (TPixel{253, 254, 255}));
  S->Luminosity(-128); // the whole block goes black, row padding included
  const auto After = Snapshot(*S);
  EXPECT_TRUE(std::all_of(After.begin(), After.end(), [](Byte B) { return B == 0; }));
  // This surface has neither size nor pixels, and the call must simply return.
  TRGBChannel Inactive;
  EXPECT_NO_FATAL_FAILURE(Inactive.Luminosity(50));
}

TEST(Compositing, LuminosityRectChangesOnlyTheOverlap) {
  auto S = MakeSurface(5, 3, White);
  // The rectangle reaches past the 5 x 3 surface, so just x 2 to 4 and y 1 to 2 change. There 255
  // * 127 >> 7 gives 253.
  S->LuminosityRect(Rect(2, 1, 10, 10), -1); // -1 reaches the kernel as 127: not neutral
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 5; ++X)
      EXPECT_EQ(PixelAt(*S, X, Y), ((X >= 2 && Y >= 1) ? TPixel{253, 253, 253} : White)) << X << Y;
  // Five pixels take bytes 0 to 14, so byte 15 is the first one after them. Unlike Luminosity over
  // the whole surface, the rectangle form must leave it alone.
  EXPECT_EQ(S->Bits()[15], 0xEE); // row padding is never written
  const auto Before = Snapshot(*S);
  S->LuminosityRect(Rect(2, 1, 10, 10), 0);
  // The left edge equals the surface's width, and as right edges are exclusive the two do not
  // overlap.
  S->LuminosityRect(Rect(5, 0, 9, 3), -100); // outside the surface
  EXPECT_EQ(Snapshot(*S), Before);
}

TEST(Compositing, NegativePositionsUseTheOverlappingPartOfTheMask) {
  auto S = MakeSurface(2, 2, White);
  auto Mask = CodedMask(4, 3);
  // Moving the 4 x 3 mask two left and one up puts mask pixel (2, 1) on surface pixel (0, 0), so
  // its coded value 12 is expected there.
  S->WhiteAlphaChannel(S->Extents(), {-2, -1}, Mask.get());
  EXPECT_EQ(DarkenedFrom(PixelAt(*S, 0, 0).B), 12); // mask pixel (2, 1)
  EXPECT_EQ(DarkenedFrom(PixelAt(*S, 1, 1).B), 23); // mask pixel (3, 2)
}

TEST(Compositing, ClipRectangleLimitsEveryPlacedOperation) {
  // Each operation turns white black wherever it acts: a mask of 0 darkens fully; a full mask
  // copies black; a glyph of black mixes black in at full power.
  auto Dark = FilledChannel(cmAlphaChannel, 4, 4, 0);
  auto Full = FilledChannel(cmAlphaChannel, 4, 4, 255);
  auto Glyph = FilledChannel(cmColorChannel, 4, 4, 0);
  // With exclusive right and bottom edges this leaves two pixels, (1, 1) and (2, 1), although each
  // channel covers the full 4 x 4 surface.
  const TRect Clip = Rect(1, 1, 3, 2);
  const std::pair<const char*, std::function<void(TRGBChannel&)>> Ops[] = {
      {"WhiteAlphaChannel",
       [&](TRGBChannel& S) {
         S.WhiteAlphaChannel(Clip, {0, 0}, Dark.get());
       }},
      {"ColorAlphaChannel",
       [&](TRGBChannel& S) {
         S.ColorAlphaChannel(Clip, {0, 0}, Platform::clBlack, Full.get(), 255);
       }},
      {"ColorChannel",
       [&](TRGBChannel& S) {
         S.ColorChannel(Clip, {0, 0}, Glyph.get(), 255);
       }},
      {"AlphaColorChannel",
       [&](TRGBChannel& S) {
         S.AlphaColorChannel(Clip, {0, 0}, Glyph.get(), Full.get(), 255);
       }},
  };
  for (const auto& [Name, Run] : Ops) {
    // Each operation gets a fresh white surface, since black left by the one before would hide a
    // missing write.
    auto S = MakeSurface(4, 4, White);
    Run(*S);
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 4; ++X)
        EXPECT_EQ(PixelAt(*S, X, Y).R == 255, !Platform::PtInRect(Clip, {X, Y}))
            << Name << " at " << X << "," << Y;
  }
}

TEST(Compositing, WrongModesAndSizesChangeNothing) {
  auto S = MakeSurface(20, 20, Grey);
  const auto Before = Snapshot(*S);
  auto Glyph = FilledChannel(cmColorChannel, 16, 16, 0);
  auto Mask = FilledChannel(cmAlphaChannel, 16, 16, 0);
  // One row shorter than the glyph. The pair has to be refused as a whole, not applied to the 15
  // rows they share.
  auto ShortMask = FilledChannel(cmAlphaChannel, 16, 15, 255);
  // It has a size but is never activated, so there are no pixels behind that size.
  TChannel Inactive(cmAlphaChannel);
  Inactive.SetSize({4, 4});
  const TRect All = S->Extents();
  S->WhiteAlphaChannel(All, {0, 0}, Glyph.get());
  S->ColorAlphaChannel(All, {0, 0}, Platform::clRed, Glyph.get(), 255);
  S->ColorChannel(All, {0, 0}, Mask.get(), 255);
  S->AlphaColorChannel(All, {0, 0}, Glyph.get(), ShortMask.get(), 255);
  S->AlphaColorChannel(All, {0, 0}, Mask.get(), Mask.get(), 255);
  S->WhiteAlphaChannel(All, {0, 0}, &Inactive);
  S->WhiteAlphaChannel(All, {0, 0}, nullptr);
  S->AlphaChannelAlign(All, All, Platform::clNone, Glyph.get(), aCenter);
  S->WhiteAlphaChannel(All, {20, 0}, Mask.get());             // placed beside the surface
  S->WhiteAlphaChannel(Rect(5, 5, 5, 9), {0, 0}, Mask.get()); // empty clip
  EXPECT_EQ(Snapshot(*S), Before);
  // Checks that drawing on an inactive surface does not activate it as a side effect.
  TRGBChannel InactiveSurface;
  InactiveSurface.SetSize({20, 20});
  InactiveSurface.WhiteAlphaChannel(All, {0, 0}, Mask.get());
  EXPECT_FALSE(InactiveSurface.Active());
}

TEST(Compositing, WhiteAtFullMaskIsExact) {
  auto S = MakeSurface(2, 1, Grey);
  // A plain mean with weight 255 of 256 would give (255 * 255 + 100) >> 8 = 254. A full mask
  // therefore has to reproduce the colour itself, while 254 must still blend.
  auto Mask = MakeChannel(cmAlphaChannel, {{255, 254}});
  S->ColorAlphaChannel(S->Extents(), {0, 0}, Platform::clWhite, Mask.get(), 255);
  EXPECT_EQ(PixelAt(*S, 0, 0), White);
  EXPECT_NE(PixelAt(*S, 1, 0), White);
}

TEST(Compositing, GlyphLooksTheSameWherevereItIsPlaced) {
  auto S = MakeSurface(600, 2, Grey);
  auto Glyph = MakeChannel(cmColorChannel, {{1, 2, 3}, {3, 2, 1}});
  SetEntry(*Glyph, 1, 255, 0, 0);
  SetEntry(*Glyph, 2, 0, 255, 0);
  SetEntry(*Glyph, 3, 10, 20, 30);
  // The two copies start at byte offsets 30 and 900 of a row, which leave remainders 14 and 4
  // modulo 16, so the result must not depend on alignment.
  S->ColorChannel(S->Extents(), {10, 0}, Glyph.get(), 200);
  S->ColorChannel(S->Extents(), {300, 0}, Glyph.get(), 200);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X)
      EXPECT_EQ(PixelAt(*S, 10 + X, Y), PixelAt(*S, 300 + X, Y));
  // 255 over 100 at power 200 gives (255 * 200 + 100 * 56) >> 8 = 221; 0 over 100 gives 21.
  EXPECT_EQ(PixelAt(*S, 10, 0), (TPixel{221, 21, 21}));
}

TEST(Compositing, AlignTilesFromTheAlignedCorner) {
  // Only the mask's top-left pixel tints, so every tile origin shows as one red pixel.
  auto Mask = FilledChannel(cmAlphaChannel, 30, 20, 0);
  *Mask->Seek(0, 1) = 255;
  auto S = MakeSurface(120, 60, White);
  // Tiles of 30 x 20 start at x 0, 30, 60, 90 and y 0, 20, 40 inside the 100 x 50 Dest. The next
  // ones, at 120 and 60, would lie outside it.
  S->AlphaChannelAlign(S->Extents(), Rect(0, 0, 100, 50), Platform::clRed, Mask.get(), aTile);
  std::vector<std::pair<int, int>> Red;
  for (int Y = 0; Y < 60; ++Y)
    for (int X = 0; X < 120; ++X)
      if (PixelAt(*S, X, Y) != White) Red.emplace_back(X, Y);
  // Built row by row, in the order of the scan above, because vectors compare element by element.
  std::vector<std::pair<int, int>> Expected;
  for (int Y : {0, 20, 40})
    for (int X : {0, 30, 60, 90})
      Expected.emplace_back(X, Y);
  EXPECT_EQ(Red, Expected);

  // The last column and row are cut at Dest's edge: a full mask tints exactly Dest.
  auto Full = FilledChannel(cmAlphaChannel, 30, 20, 255);
  auto T = MakeSurface(120, 60, White);
  T->AlphaChannelAlign(T->Extents(), Rect(0, 0, 100, 50), Platform::clRed, Full.get(), aTile);
  EXPECT_EQ(PixelAt(*T, 99, 49), (TPixel{0, 0, 255}));
  EXPECT_EQ(PixelAt(*T, 100, 49), White);
  EXPECT_EQ(PixelAt(*T, 99, 50), White);
}

TEST(Compositing, AlignScaleAndStretchTileTheUnscaledMask) {
  auto Mask = CodedMask(4, 3);
  auto S = MakeSurface(20, 10, White);
  // The mask repeats at its own size, so a pixel maps by remainder: (5, 4) gives 5 % 4 = 1 and 4 %
  // 3 = 1, and (19, 9) gives column 3 and row 0.
  S->AlphaChannelAlign(S->Extents(), Rect(0, 0, 20, 10), Platform::clNone, Mask.get(), aStretch);
  EXPECT_EQ(DarkenedFrom(PixelAt(*S, 5, 4).B), 11); // mask pixel (1, 1) of the second tile
  EXPECT_EQ(DarkenedFrom(PixelAt(*S, 19, 9).B), 3); // mask pixel (3, 0) of the last tile
}

TEST(Compositing, AlignCenterMatchesThePlacedOperations) {
  auto Mask = MakeChannel(cmAlphaChannel, {{0, 60, 127}, {128, 200, 255}});
  const TRect Dest = Rect(1, 1, 9, 6);
  // Dest is 8 x 5 and the mask 3 x 2, so 5 and 3 pixels are spare. Half of each, rounded down,
  // puts the corner at (1 + 2, 1 + 1) = (3, 2), the position written out in the prediction below.
  const TRect Placed = AlignRect(Dest, Mask->Size(), aCenter);
  for (const TColor Color : {Platform::clNone, Platform::clRed, Platform::clBtnFace}) {
    auto A = MakeSurface(10, 7, Grey), B = MakeSurface(10, 7, Grey);
    // Stays untouched so that the prediction has the original pixels to start from.
    const auto Ground = MakeSurface(10, 7, Grey);
    A->AlphaChannelAlign(A->Extents(), Dest, Color, Mask.get(), aCenter);
    if (Color == Platform::clNone)
      B->WhiteAlphaChannel(B->Extents(), Placed.TopLeft(), Mask.get());
    else
      B->ColorAlphaChannel(B->Extents(), Placed.TopLeft(), Color, Mask.get(), 255);
    EXPECT_EQ(Snapshot(*A), Snapshot(*B)) << Color;
    // clNone selects the white-alpha rule and other colours a tint at full power. clBtnFace is a
    // system colour, so it is resolved before TintRule takes its bytes.
    const TPixelRule Rule = Color == Platform::clNone
                                ? WhiteAlphaRule(*Mask)
                                : TintRule(Platform::ColorToRGB(Color), *Mask, 255);
    EXPECT_EQ(Snapshot(*A), ExpectedPlaced(*Ground, Dest, {3, 2}, Mask->Size(), Rule)) << Color;
    EXPECT_NE(Snapshot(*A), Snapshot(*MakeSurface(10, 7, Grey)));
  }
}

TEST(Compositing, FrameMappings) {
  // Columns and Rows list, for each frame column and row in turn, the mask column and row expected
  // behind it. The 6 x 6 mask over 8 x 9 repeats column 3 but row 2, because the middle row is
  // taken from the bottom half's side.
  struct Case {
    int MaskW, MaskH, FrameW, FrameH;
    std::vector<int> Columns, Rows;
  } Cases[] = {
      {5, 5, 9, 9, {0, 1, 2, 2, 2, 2, 2, 3, 4}, {0, 1, 2, 2, 2, 2, 2, 3, 4}},
      {6, 4, 8, 4, {0, 1, 2, 3, 3, 3, 4, 5}, {0, 1, 2, 3}},
      {4, 4, 4, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {6, 6, 8, 9, {0, 1, 2, 3, 3, 3, 4, 5}, {0, 1, 2, 2, 2, 2, 3, 4, 5}},
      {1, 3, 5, 3, {0, 0, 0, 0, 0}, {0, 1, 2}},
  };
  for (const auto& C : Cases) {
    auto Mask = CodedMask(C.MaskW, C.MaskH);
    // The two extra pixels leave a white margin around the frame, which starts at (1, 1).
    auto S = MakeSurface(C.FrameW + 2, C.FrameH + 2, White);
    const TRect Frame = Platform::Bounds(1, 1, C.FrameW, C.FrameH);
    S->AlphaChannelFrame(S->Extents(), Frame, Mask.get());
    // Surface row FrameH is the frame's last row, because the frame begins at row 1. Columns are
    // read along it and rows down the frame's first column.
    EXPECT_EQ(ColumnsUsed(*S, C.FrameH, 1, 1 + C.FrameW), C.Columns)
        << C.MaskW << " wide over " << C.FrameW;
    EXPECT_EQ(RowsUsed(*S, 1, 1, 1 + C.FrameH), C.Rows) << C.MaskH << " high over " << C.FrameH;
    EXPECT_EQ(PixelAt(*S, 0, 0), White); // outside the frame
  }
}

TEST(Compositing, FrameMatchesThePixelRuleUnderAnyClip) {
  std::mt19937 Random(7);
  auto Mask = std::make_unique<TChannel>(cmAlphaChannel);
  for (const TPoint MaskSize : {TPoint{5, 5}, TPoint{6, 4}, TPoint{1, 1}, TPoint{7, 2}}) {
    Mask->SetSize(MaskSize);
    Mask->SetActive(true);
    // Fills the block, padding included. The pixel then set to 127 is the one spread over the
    // middle: Seek row MaskSize.Y - MaskSize.Y / 2 counts from 1 and so matches image row MH - 1 -
    // HH in ExpectedFrame.
    for (int I = 0; I < Mask->DataSize(); ++I)
      Mask->Bits()[I] = static_cast<Byte>(std::uniform_int_distribution<>(0, 255)(Random));
    *Mask->Seek(MaskSize.X / 2, MaskSize.Y - MaskSize.Y / 2) = 127; // a neutral middle too
    // A frame inside the surface, one reaching past all four edges, one equal to the surface, and
    // one of exactly the mask's size, where nothing is repeated.
    const TRect Frames[] = {Rect(2, 2, 14, 11), Rect(-2, -2, 20, 14), Rect(0, 0, 16, 12),
                            Rect(3, 1, 3 + MaskSize.X, 1 + MaskSize.Y)};
    const TRect Clips[] = {Rect(0, 0, 16, 12), Rect(0, 0, 8, 6), Rect(5, 3, 9, 12),
                           Rect(-5, -5, 100, 100)};
    for (const auto& Frame : Frames)
      for (const auto& Clip : Clips) {
        auto S = MakeSurface(16, 12, {90, 160, 230});
        // Has to be computed before the call below, which overwrites the pixels it starts from.
        const auto Expected = ExpectedFrame(*S, Clip, Frame, *Mask);
        S->AlphaChannelFrame(Clip, Frame, Mask.get());
        ASSERT_EQ(Snapshot(*S), Expected)
            << "mask " << MaskSize.X << "x" << MaskSize.Y << " frame " << Frame.Left << ","
            << Frame.Top << " clip " << Clip.Left << "," << Clip.Top << "," << Clip.Right;
      }
  }
}

TEST(Compositing, FrameRefusesAFrameSmallerThanItsMask) {
  auto Mask = FilledChannel(cmAlphaChannel, 5, 5, 0);
  auto S = MakeSurface(10, 10, White);
  const auto Before = Snapshot(*S);
  // One dimension below the mask's 5 is enough to refuse: the width of 4 here and the height of 4
  // in the next call. The check holds through the align call as well as the direct one.
  S->AlphaChannelAlign(S->Extents(), Rect(0, 0, 4, 9), Platform::clNone, Mask.get(), aFrame);
  S->AlphaChannelFrame(S->Extents(), Rect(0, 0, 9, 4), Mask.get());
  EXPECT_EQ(Snapshot(*S), Before);
  // A glyph serves as a frame mask too: the frame does not look at the mode.
  auto Glyph = FilledChannel(cmColorChannel, 5, 5, 0);
  S->AlphaChannelFrame(S->Extents(), Rect(0, 0, 9, 9), Glyph.get());
  EXPECT_EQ(PixelAt(*S, 4, 4), (TPixel{0, 0, 0}));
}

TEST(Compositing, FrameStripsPlaceTheirPieces) {
  // aFrameLeft spreads the whole mask as a frame over the left strip of the mask's width.
  auto Mask = CodedMask(3, 3);
  auto S = MakeSurface(10, 6, White);
  // The strip is 3 wide and 6 high. Column for column it matches the mask; vertically the single
  // middle row 1 fills offsets 1 to 4 and row 2 lands on the last.
  S->AlphaChannelAlign(S->Extents(), Rect(0, 0, 10, 6), Platform::clNone, Mask.get(), aFrameLeft);
  EXPECT_EQ(ColumnsUsed(*S, 0, 0, 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(RowsUsed(*S, 0, 0, 6), (std::vector<int>{0, 1, 1, 1, 1, 2}));
  EXPECT_EQ(PixelAt(*S, 3, 0), White);
}

TEST(Compositing, PlacedChannelsFollowThePixelRulesAnywhere) {
  // Seeded surfaces wide enough for every vector width, channels placed across each edge, clips
  // of every kind, and the mask and power values where the rules have their edges.
  std::mt19937 Random(11);
  // Gives 0 to N - 1 and needs N above zero. The remainder is taken unsigned, so it cannot come
  // out negative.
  const auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  // About half the draws take one of the listed edge values and the rest any byte, so rare cases
  // such as a full mask turn up often.
  const auto Biased = [&](std::initializer_list<Byte> Edges) {
    return Random() % 2 ? Edges.begin()[Below(static_cast<int>(Edges.size()))]
                        : static_cast<Byte>(Random());
  };
  const auto RandomChannel = [&](TChannelMode Mode, TPoint Size) {
    auto C = std::make_unique<TChannel>(Mode);
    C->SetSize(Size);
    C->SetActive(true);
    for (int V = 0; V < Size.Y; ++V)
      for (int U = 0; U < Size.X; ++U)
        *C->Seek(U, V + 1) = Mode == cmAlphaChannel ? Biased({0, 1, 126, 127, 128, 129, 254, 255})
                                                    : static_cast<Byte>(Random());
    // Palette bytes lean towards 0 and 255, the ends of the range, where rounding in a blend shows
    // most easily.
    for (std::size_t I = 0; I < PaletteBytes; ++I)
      C->Palette()[I] = Biased({0, 255});
    return C;
  };
  const char* const Names[] = {"WhiteAlphaChannel", "ColorAlphaChannel", "ColorChannel",
                               "AlphaColorChannel"};
  for (int Trial = 0; Trial < 400; ++Trial) {
    const int W = 1 + Below(80), H = 1 + Below(6);
    auto S = MakeSurface(W, H, Grey);
    // Fills the 3 * W pixel bytes of each row and leaves the padding as MakeSurface set it.
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < 3 * W; ++X)
        S->Seek(0, Y + 1)[X] = static_cast<Byte>(Random());
    const TPoint Size{1 + Below(70), 1 + Below(5)};
    // x runs from -Size.X - 2 to W + 1 and y from -Size.Y - 1 to H, so channels fall wholly
    // outside, across an edge or inside. With W 10 and a channel 4 wide, x goes from -6 to 11.
    const TPoint Pos{Below(W + Size.X + 4) - Size.X - 2, Below(H + Size.Y + 2) - Size.Y - 1};
    // One trial in three does not limit anything. The other clips draw each edge on its own, so
    // right may fall at or before left; such a clip holds no pixel and nothing may change.
    const TRect Clip = Below(3) == 0
                           ? Rect(-10, -10, 200, 200)
                           : Rect(Below(W + 2) - 1, Below(H + 2) - 1, Below(W + 4), Below(H + 3));
    auto Mask = RandomChannel(cmAlphaChannel, Size);
    auto Glyph = RandomChannel(cmColorChannel, Size);
    const Byte Power = Biased({0, 1, 128, 254, 255});
    const TColor Colour = static_cast<TColor>(Random() & 0xFFFFFF);
    // A second surface of the same size instead of a plain byte copy, since ExpectedPlaced also
    // needs Seek and the dimensions.
    const auto Before = MakeSurface(W, H, Grey);
    std::memcpy(Before->Bits(), S->Bits(), static_cast<std::size_t>(S->DataSize()));
    // The operations take turns, which gives each of the four 100 trials.
    const int Op = Trial % 4;
    TPixelRule Rule;
    switch (Op) {
    case 0:
      S->WhiteAlphaChannel(Clip, Pos, Mask.get());
      Rule = WhiteAlphaRule(*Mask);
      break;
    case 1:
      S->ColorAlphaChannel(Clip, Pos, Colour, Mask.get(), Power);
      Rule = TintRule(Colour, *Mask, Power);
      break;
    case 2:
      S->ColorChannel(Clip, Pos, Glyph.get(), Power);
      Rule = GlyphRule(*Glyph, Power);
      break;
    default:
      S->AlphaColorChannel(Clip, Pos, Glyph.get(), Mask.get(), Power);
      Rule = MaskedGlyphRule(*Glyph, *Mask, Power);
    }
    ASSERT_EQ(Snapshot(*S), ExpectedPlaced(*Before, Clip, Pos, Size, Rule))
        << Names[Op] << " trial " << Trial << ": " << Size.X << "x" << Size.Y << " at " << Pos.X
        << "," << Pos.Y << " on " << W << "x" << H << ", power " << int(Power);
  }
}

// A surface stored top row first (a window's) is viewed with its rows the other way round: every
// operation must change the same image pixels as on a surface stored bottom row first.
TEST(Compositing, ATopDownSurfaceGetsTheSameImage) {
  namespace Op = Channels::Compositing;
  using Channels::TChannelView;
  std::mt19937 Random(5);
  const auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  auto Glyph = std::make_unique<TChannel>(cmColorChannel);
  Glyph->SetSize({7, 5});
  Glyph->SetActive(true);
  for (int V = 1; V <= 5; ++V)
    for (int U = 0; U < 7; ++U)
      *Glyph->Seek(U, V) = static_cast<Byte>(Random());
  for (std::size_t I = 0; I < PaletteBytes; ++I)
    Glyph->Palette()[I] = static_cast<Byte>(Random());
  const auto Mask = CodedMask(9, 6);
  using TOp = std::function<void(const TChannelView&, const TRect& Clip)>;
  std::vector<std::pair<std::string, TOp>> Ops;
  // Walks the alignments by value, from aFrame to aTile. Align and Colour are captured by copy
  // because the lambdas run after these loops have ended.
  for (int Align = aFrame; Align <= aTile; ++Align)
    for (const TColor Colour : {Platform::clNone, TColor(0x3080C0)})
      Ops.emplace_back("align " + std::to_string(Align) +
                           (Colour == Platform::clNone ? "" : " tinted"),
                       [&, Align, Colour](const TChannelView& S, const TRect& Clip) {
                         Op::AlphaChannelAlign(S, Clip, Rect(2, 1, S.Width - 1, S.Height), Colour,
                                               Mask->View(), static_cast<TAligns>(Align));
                       });
  Ops.emplace_back("luminosity", [](const TChannelView& S, const TRect& Clip) {
    Op::LuminosityRect(S, Clip, -40);
  });
  // At y -2 the glyph's first two rows lie above the surface, so picking the wrong end of the
  // image for them would show.
  Ops.emplace_back("glyph", [&](const TChannelView& S, const TRect& Clip) {
    Op::ColorChannel(S, Clip, {3, -2}, Glyph->View(), Glyph->Palette(), 200);
  });
  for (int Trial = 0; Trial < 60; ++Trial) {
    // The smallest surface, 14 x 12, leaves a Dest of 11 x 11, which still holds the 9 x 6 mask,
    // so the frame alignment is not refused for its size.
    const int W = 14 + Below(40), H = 12 + Below(20);
    const TRect Clip = Below(3) == 0 ? Rect(0, 0, W, H)
                                     : Rect(Below(W) - 2, Below(H) - 2, Below(W + 4), Below(H + 4));
    // Inside this loop Op is the stored callable and hides the namespace alias of the same name.
    for (const auto& [Name, Op] : Ops) {
      auto BottomUp = MakeSurface(W, H, Grey);
      for (std::size_t I = 0; I < static_cast<std::size_t>(BottomUp->DataSize()); ++I)
        BottomUp->Bits()[I] = static_cast<Byte>(Random());
      // The same image with its rows stored top row first.
      const std::size_t Stride = static_cast<std::size_t>(BottomUp->View().Stride());
      std::vector<Byte> TopDown(Stride * static_cast<std::size_t>(H));
      // Seek finds image row Y wherever the bottom-up block stores it, and the copy puts it at Y *
      // Stride, which makes row 0 the first in memory.
      for (int Y = 0; Y < H; ++Y)
        std::memcpy(&TopDown[Stride * static_cast<std::size_t>(Y)], BottomUp->Seek(0, Y + 1),
                    Stride);
      Op(BottomUp->View(), Clip);
      // The last argument marks the rows as stored top first; size and clip match the call above,
      // so the same image pixels must change.
      Op({TopDown.data(), W, H, 3, true}, Clip);
      // Compares whole strides, so the padding, filled with the same random bytes on both sides,
      // must agree as well.
      for (int Y = 0; Y < H; ++Y)
        ASSERT_EQ(std::memcmp(&TopDown[Stride * static_cast<std::size_t>(Y)],
                              BottomUp->Seek(0, Y + 1), Stride),
                  0)
            << Name << ", trial " << Trial << ", image row " << Y;
    }
  }
}
