// Painting a coverage mask: the fast path must give exactly the pixels of the reference path, for
// every depth, raster operation, paint, coverage value and clip.
#include "Platform/Gdi/Vector/Paint.h"

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Support/Surface.h"

#include <cstring>
#include <vector>

namespace GdiTest {

using namespace TestSupport;
namespace {

constexpr Integer Width = 48, Height = 14;

// Every coverage value 0..255 appears, with runs of none and of full coverage, over a box that
// starts left of and above the surface.
TCoverage TestCoverage() {
  TCoverage C;
  C.Box = {-3, -2, Width + 2, Height};
  C.Stride = C.Box.Width();
  C.Mask.resize(static_cast<std::size_t>(C.Stride) * C.Box.Height());
  for (Integer Y = 0; Y < C.Box.Height(); ++Y)
    for (Integer X = 0; X < C.Stride; ++X)
      C.Mask[Y * C.Stride + X] = Y % 5 == 1   ? 0
                                 : Y % 5 == 3 ? 255
                                              : static_cast<Byte>((X * 37 + Y * 11) % 256);
  return C;
}

// A background of varied colours (and varied fourth bytes in 32-bit sections, which painting
// keeps), under a clip of several rectangles.
void Prepare(TSurface& S) {
  Byte* Bits = S.Bitmap->Bits();
  for (std::size_t I = 0; I < S.Bitmap->DataSize(); ++I)
    Bits[I] = static_cast<Byte>(I * 29 + I / 7);
  ExcludeClipRect(S.DC, 10, 4, 20, 9);
  ExcludeClipRect(S.DC, 30, 0, 33, Height);
}

std::vector<RGBQUAD> Palette(Word BitCount) {
  std::vector<RGBQUAD> P;
  for (int I = 0; I < (1 << BitCount); ++I) {
    const int K = I % 3 == 2 ? I - 1 : I; // some entries twice, as real tables have
    P.push_back({Byte(K * 53 % 256), Byte(K % 16 * 16), Byte(K * 7 % 256), 0});
  }
  return P;
}

std::vector<Byte> BitsOf(const TSurface& S) {
  const Byte* B = S.Bitmap->Bits();
  return {B, B + S.Bitmap->DataSize()};
}

TEST(PaintCoverage, TheFastPathGivesThePixelsOfTheReferencePath) {
  const TCoverage Coverage = TestCoverage();
  std::vector<TPaint> Paints = {SolidPaint(0x2080F0), SolidPaint(0xFFFFFF), SolidPaint(0)};
  TPaint Hatch = SolidPaint(0x00FF00);
  Hatch.Kind = TPaint::TKind::Hatch;
  Hatch.Hatch = HS_DIAGCROSS;
  Hatch.Back = 0x808080;
  Paints.push_back(Hatch);
  for (const Word BitCount : {Word(32), Word(24), Word(8), Word(1)})
    for (int Rop2 = R2_BLACK; Rop2 <= R2_WHITE; ++Rop2)
      for (std::size_t P = 0; P < Paints.size(); ++P) {
        const auto Colors = BitCount <= 8 ? Palette(BitCount) : std::vector<RGBQUAD>{};
        TSurface Fast(Width, Height, BitCount, Colors), Reference(Width, Height, BitCount, Colors);
        Prepare(Fast);
        Prepare(Reference);
        const std::vector<Byte> Before = BitsOf(Fast);
        SetRenderPath(Reference.DC, TRenderPath::Reference);
        PaintCoverage(*DeviceContextOf(Fast.DC), Coverage, Paints[P], Rop2);
        PaintCoverage(*DeviceContextOf(Reference.DC), Coverage, Paints[P], Rop2);
        const std::vector<Byte> After = BitsOf(Fast);
        ASSERT_EQ(After, BitsOf(Reference))
            << BitCount << " bits, operation " << Rop2 << ", paint " << P;
        if (Rop2 == R2_COPYPEN) {
          EXPECT_NE(After, Before) << BitCount << " bits, paint " << P;
        }
      }
}

} // namespace
} // namespace GdiTest
