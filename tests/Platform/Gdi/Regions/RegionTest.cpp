/*
 * Checks region arithmetic and the exact data layout regions are handed out in. The main test
 * builds random regions next to plain sets of pixels, applies the same mode to both, and requires
 * the region's rectangles to cover just the pixels the set predicts. Fetch reads a region's data
 * back, and ExpectRegionIs uses it to check the header, the order of the rectangles, the bounds
 * and the coverage. The remaining tests pin down header bytes, error returns, exclusive edges and
 * offsets with fixed numbers.
 */
#include "Support/Surface.h"

#include <cstring>
#include <random>
#include <set>

namespace GdiTest {

using namespace TestSupport;
namespace {

// The region's data as GetRegionData hands it out.
struct TRegionBytes {
  RGNDATAHEADER Header;
  std::vector<TRect> Rects;
};

TRegionBytes Fetch(HRGN R) {
  // The first call, without a buffer, only asks for the size; the second must then report that
  // same size as written.
  const DWORD Size = GetRegionData(R, 0, nullptr);
  std::vector<Byte> Block(Size);
  EXPECT_EQ(GetRegionData(R, Size, reinterpret_cast<RGNDATA*>(Block.data())), Size);
  TRegionBytes Out;
  std::memcpy(&Out.Header, Block.data(), sizeof(RGNDATAHEADER));
  Out.Rects.resize(Out.Header.nCount);
  // An empty region has a header and no rectangles. The copy is skipped then, as an empty vector's
  // data pointer may be null.
  if (!Out.Rects.empty())
    std::memcpy(Out.Rects.data(), Block.data() + 32, Out.Rects.size() * sizeof(TRect));
  return Out;
}

using TPixelSet = std::set<std::pair<Integer, Integer>>;

// Right and bottom edges are exclusive, so a rectangle with no width or height gives an empty set.
TPixelSet PixelsOf(const TRect& R) {
  TPixelSet S;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      S.insert({X, Y});
  return S;
}

// The first loop decides which pixels of A stay, and the second adds those found only in B. With A
// = {1, 2} and B = {2, 3}, RGN_XOR keeps 1 and then adds 3. RGN_COPY returns A whatever B holds.
TPixelSet Model(const TPixelSet& A, const TPixelSet& B, int Mode) {
  TPixelSet Out;
  for (const auto& P : A) {
    const bool InB = B.count(P) != 0;
    if ((Mode == RGN_AND && InB) || Mode == RGN_OR || (Mode == RGN_DIFF && !InB) ||
        (Mode == RGN_XOR && !InB) || Mode == RGN_COPY)
      Out.insert(P);
  }
  if (Mode == RGN_OR || Mode == RGN_XOR)
    for (const auto& P : B)
      if (!A.count(P)) Out.insert(P);
  return Out;
}

// The rectangle list is non-overlapping, banded, bounded by rcBound and covers exactly Expected.
void ExpectRegionIs(HRGN R, const TPixelSet& Expected) {
  const TRegionBytes D = Fetch(R);
  EXPECT_EQ(D.Header.dwSize, 32u);
  EXPECT_EQ(D.Header.iType, RDH_RECTANGLES);
  EXPECT_EQ(D.Header.nRgnSize, 16u * D.Header.nCount);
  TPixelSet Covered;
  std::size_t Area = 0;
  TRect Box;
  for (std::size_t I = 0; I < D.Rects.size(); ++I) {
    const TRect& Q = D.Rects[I];
    ASSERT_FALSE(IsRectEmpty(Q));
    if (I > 0) {
      const TRect& P = D.Rects[I - 1];
      // Neighbours in one band need a real gap: 0-5 followed by 5-9 would fail, since touching
      // pieces belong in one rectangle. A lower band may begin right where the upper one ends.
      const bool SameBand = P.Top == Q.Top && P.Bottom == Q.Bottom;
      EXPECT_TRUE(SameBand ? P.Right < Q.Left : P.Bottom <= Q.Top) << "rect " << I;
    }
    // Area counts a shared pixel once for each rectangle holding it, while Covered holds it once,
    // so the two agree only without overlap.
    Area += static_cast<std::size_t>(Q.Width()) * Q.Height();
    const TPixelSet P = PixelsOf(Q);
    Covered.insert(P.begin(), P.end());
    // UnionRect ignores an empty source, so Box can start empty and grow into the bounds of the
    // whole list.
    UnionRect(Box, Box, Q);
  }
  EXPECT_EQ(Area, Covered.size()) << "rectangles overlap";
  EXPECT_EQ(Covered, Expected);
  EXPECT_EQ(D.Header.rcBound, Box);
  const int Kind = D.Rects.empty()       ? NULLREGION
                   : D.Rects.size() == 1 ? SIMPLEREGION
                                         : COMPLEXREGION;
  TRect Got;
  EXPECT_EQ(GetRgnBox(R, Got), Kind);
  EXPECT_EQ(Got, Box);
}

TEST(Region, CombineMatchesAPixelModelForEveryMode) {
  // The fixed seed repeats the same shapes on each run, so a failing trial can be reproduced.
  std::mt19937 Rng(20240611);
  std::uniform_int_distribution<Integer> Coord(-4, 24);
  auto RandomRect = [&] {
    // Both limits can be drawn, and two equal values make an empty rectangle, so unions with
    // nothing are exercised as well.
    Integer A = Coord(Rng), B = Coord(Rng), C = Coord(Rng), D = Coord(Rng);
    return Rect(std::min(A, B), std::min(C, D), std::max(A, B), std::max(C, D));
  };
  for (int Mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
    for (int Trial = 0; Trial < 40; ++Trial) {
      // Each side is itself a union of a few rectangles, so complex shapes meet.
      HRGN A = CreateRectRgn(0, 0, 0, 0), B = CreateRectRgn(0, 0, 0, 0);
      TPixelSet PA, PB;
      for (int K = 0; K < 3; ++K) {
        const TRect RA = RandomRect(), RB = RandomRect();
        HRGN TA = CreateRectRgnIndirect(RA), TB = CreateRectRgnIndirect(RB);
        CombineRgn(A, A, TA, RGN_OR);
        CombineRgn(B, B, TB, RGN_OR);
        DeleteObject(TA);
        DeleteObject(TB);
        const TPixelSet SA = PixelsOf(RA), SB = PixelsOf(RB);
        PA.insert(SA.begin(), SA.end());
        PB.insert(SB.begin(), SB.end());
      }
      HRGN Dest = CreateRectRgn(0, 0, 0, 0);
      const int Kind = CombineRgn(Dest, A, B, Mode);
      SCOPED_TRACE(testing::Message() << "mode " << Mode << " trial " << Trial);
      ExpectRegionIs(Dest, Model(PA, PB, Mode));
      EXPECT_EQ(Kind, Fetch(Dest).Rects.empty()       ? NULLREGION
                      : Fetch(Dest).Rects.size() == 1 ? SIMPLEREGION
                                                      : COMPLEXREGION);
      // The destination may be a source.
      CombineRgn(A, A, B, Mode);
      // Dest was computed from the untouched A, so it is the reference for the in-place result.
      EXPECT_TRUE(EqualRgn(A, Dest));
      DeleteObject(A);
      DeleteObject(B);
      DeleteObject(Dest);
    }
  }
}

TEST(Region, DataHeaderBytesAndSizeQuery) {
  HRGN R = CreateRectRgn(0, 0, 10, 10);
  HRGN S = CreateRectRgn(20, 5, 30, 8);
  ASSERT_EQ(CombineRgn(R, R, S, RGN_OR), COMPLEXREGION);
  // Bands: (0,0)-(10,5); (0,5)-(10,8) and (20,5)-(30,8); (0,8)-(10,10).
  EXPECT_EQ(GetRegionData(R, 0, nullptr), 32u + 4 * 16);
  // The filler differs from the expected header bytes, so a part of the header left unwritten
  // shows up in the comparison.
  std::vector<Byte> Block(32 + 4 * 16, 0xCC);
  ASSERT_EQ(
      GetRegionData(R, static_cast<DWORD>(Block.size()), reinterpret_cast<RGNDATA*>(Block.data())),
      Block.size());
  // Little-endian fields: header size 32, type 1, 4 rectangles, 4 * 16 = 64 bytes of them, then
  // the bounds (0, 0)-(30, 10).
  const Byte Expected[32] = {32, 0, 0, 0, 1, 0, 0, 0, 4,  0, 0, 0, 64, 0, 0, 0,
                             0,  0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 10, 0, 0, 0};
  EXPECT_EQ(std::memcmp(Block.data(), Expected, 32), 0);
  const TRect Rects[4] = {{0, 0, 10, 5}, {0, 5, 10, 8}, {20, 5, 30, 8}, {0, 8, 10, 10}};
  EXPECT_EQ(std::memcmp(Block.data() + 32, Rects, sizeof(Rects)), 0);
  // A buffer one byte short is refused and left alone.
  std::vector<Byte> Short(32 + 4 * 16 - 1, 0xCC);
  EXPECT_EQ(
      GetRegionData(R, static_cast<DWORD>(Short.size()), reinterpret_cast<RGNDATA*>(Short.data())),
      0u);
  EXPECT_EQ(Short[0], 0xCC);
  DeleteObject(R);
  DeleteObject(S);
}

TEST(Region, EmptyRegionHasAHeaderOnlyAndBadHandlesFail) {
  HRGN E = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetRegionData(E, 0, nullptr), 32u);
  // The box is preset so that the call has to clear it for an empty region.
  TRect Box{1, 2, 3, 4};
  EXPECT_EQ(GetRgnBox(E, Box), NULLREGION);
  EXPECT_EQ(Box, TRect{});
  EXPECT_EQ(GetRegionData(nullptr, 0, nullptr), 0u);
  HRGN Gone = CreateRectRgn(0, 0, 5, 5);
  DeleteObject(Gone);
  EXPECT_EQ(GetRegionData(Gone, 0, nullptr), 0u);
  EXPECT_EQ(CombineRgn(E, E, Gone, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(E, E, E, 99), ERROR);
  // RGN_COPY ignores the second source.
  HRGN Five = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(CombineRgn(E, Five, nullptr, RGN_COPY), SIMPLEREGION);
  DeleteObject(E);
  DeleteObject(Five);
}

TEST(Region, PointsOffsetsEqualityAndNormalisedCorners) {
  HRGN R = CreateRectRgn(10, 20, 0, 5); // corners swapped: (0, 5, 10, 20)
  TRect Box;
  EXPECT_EQ(GetRgnBox(R, Box), SIMPLEREGION);
  EXPECT_EQ(Box, Rect(0, 5, 10, 20));
  EXPECT_TRUE(PtInRegion(R, 0, 5));
  EXPECT_FALSE(PtInRegion(R, 10, 5)) << "right edge is exclusive";
  EXPECT_FALSE(PtInRegion(R, 0, 20)) << "bottom edge is exclusive";
  // Moving (0, 5)-(10, 20) by (-3, 4) gives (-3, 9)-(7, 24), so x = 7 is now the exclusive right
  // edge.
  EXPECT_EQ(OffsetRgn(R, -3, 4), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(R, -3, 9));
  EXPECT_FALSE(PtInRegion(R, 7, 9));
  HRGN Same = CreateRectRgn(-3, 9, 7, 24);
  EXPECT_TRUE(EqualRgn(R, Same));
  // The overlap is the single pixel (6, 23). The next rectangle starts at the exclusive edge 7 and
  // shares nothing.
  EXPECT_TRUE(RectInRegion(R, Rect(6, 23, 50, 50)));
  EXPECT_FALSE(RectInRegion(R, Rect(7, 0, 50, 50)));
  DeleteObject(R);
  DeleteObject(Same);
}

} // namespace
} // namespace GdiTest
