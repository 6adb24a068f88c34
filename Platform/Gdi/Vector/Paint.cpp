/*
 * Turns a coverage mask and a paint into pixels on the DC's target, one clipped rectangle at a
 * time. BrushPaint or SolidPaint first describes the source; PaintCoverage then drops calls that
 * would change nothing and picks a route. The fast route folds the raster operation into a single
 * colour and leaves the mask to BlendRow. The other builds a source row, reads the destination
 * row, combines and blends the two per channel, and writes the row back. Both get the operation's
 * result from Rop2Byte.
 */
#include "Platform/Gdi/Vector/Paint.h"

#include "Platform/Gdi/Blit/PixelAccess.h"

#include <vector>

namespace Platform {

namespace {

// Whether hatch HS_* draws its line at (X, Y) of the 8 x 8 tile.
bool HatchBit(UINT Hatch, Integer X, Integer Y) {
  // Y grows downwards, so X == Y falls from the top left to the bottom right, and X + Y == 7 rises
  // from the bottom left to the top right.
  switch (Hatch) {
  case HS_HORIZONTAL:
    return Y == 7;
  case HS_VERTICAL:
    return X == 7;
  case HS_FDIAGONAL:
    return X == Y;
  case HS_BDIAGONAL:
    return X + Y == 7;
  case HS_CROSS:
    return X == 7 || Y == 7;
  default: // HS_DIAGCROSS
    return X == Y || X + Y == 7;
  }
}

Integer Modulo(Integer A, Integer N) {
  // The % operator keeps the sign of A: for A = -3 and N = 8 it gives -3, which becomes 5, so
  // tiles repeat unbroken left of and above the origin. N must be positive.
  const Integer M = A % N;
  return M < 0 ? M + N : M;
}

// The source row: Count pixels from X on row Y; Skip marks the pixels the paint leaves alone.
void SourceRow(const TPaint& P, Integer Y, Integer X, Integer Count, std::vector<TPixel>& Out,
               std::vector<bool>& Skip, std::vector<TPixel>& Tile) {
  Out.resize(Count);
  // The caller reuses these vectors for each row, so old flags have to be cleared; only the gaps
  // of a transparent hatch set them again.
  Skip.assign(Count, false);
  switch (P.Kind) {
  case TPaint::TKind::Solid:
  case TPaint::TKind::None:
    std::fill(Out.begin(), Out.end(), PixelOf(P.Color));
    return;
  case TPaint::TKind::Hatch: {
    const Integer TY = Modulo(Y - P.Origin.Y, 8);
    for (Integer I = 0; I < Count; ++I) {
      const bool Line = HatchBit(P.Hatch, Modulo(X + I - P.Origin.X, 8), TY);
      Out[I] = PixelOf(Line ? P.Color : P.Back);
      Skip[I] = !Line && !P.OpaqueBack;
    }
    return;
  }
  case TPaint::TKind::Pattern: {
    const TDibSection& T = *P.Pattern;
    Tile.resize(T.Width());
    // One tile row serves the whole target row. BrushPaint accepts only patterns with a positive
    // width and height, which keeps Modulo from dividing by zero.
    ReadRow(T, Modulo(Y - P.Origin.Y, T.Height()), 0, T.Width(), Tile.data());
    for (Integer I = 0; I < Count; ++I)
      Out[I] = Tile[Modulo(X + I - P.Origin.X, T.Width())];
    return;
  }
  }
}

Byte Rop2Byte(int Rop2, Byte P, Byte D) {
  // The code less one is a four-bit truth table, one bit for each pairing of P and D. R2_XORPEN is
  // 7, so the table is 6 and the result is (~P & D) | (P & ~D).
  const unsigned Table = static_cast<unsigned>(Rop2 - 1);
  unsigned R = 0;
  if (Table & 1) R |= ~P & ~D;
  if (Table & 2) R |= ~P & D;
  if (Table & 4) R |= P & ~D;
  if (Table & 8) R |= P & D;
  return static_cast<Byte>(R);
}

// Whether the operation's result depends on the source alone (black, white, the source or its
// inverse): then a solid paint puts one colour wherever the mask covers.
bool IgnoresDestination(int Rop2) {
  const unsigned Table = static_cast<unsigned>(Rop2 - 1);
  // Bits 0 and 1 differ only in D, as do bits 2 and 3, so each pair must agree. R2_COPYPEN (table
  // 12) passes; R2_XORPEN (table 6) does not.
  return ((Table & 1) != 0) == ((Table & 2) != 0) && ((Table & 4) != 0) == ((Table & 8) != 0);
}

Byte Mix(Byte Dest, Byte Source, unsigned Coverage) {
  // Adding 127 rounds to nearest: 100 and 200 at coverage 51 give 30727 / 255 = 120.
  return static_cast<Byte>((Dest * (255 - Coverage) + Source * Coverage + 127) / 255);
}

bool DrawsAnything(TDeviceContext& DC, const TCoverage& Coverage, const TPaint& Paint, int Rop2) {
  // The range check also keeps Rop2 - 1 within the 0..15 that Rop2Byte can read as a table.
  return DC.Target() != nullptr && !Coverage.Empty() && Paint.Kind != TPaint::TKind::None &&
         Rop2 != R2_NOP && Rop2 >= R2_BLACK && Rop2 <= R2_WHITE;
}

// The generic path, which every paint and operation takes on the reference path.
void PaintCoverageByPixel(TDeviceContext& DC, const TCoverage& Coverage, const TPaint& Paint,
                          int Rop2) {
  TDibSection* Target = DC.Target();
  TPaletteMatcher Matcher(Target->Colors());
  std::vector<TPixel> Source, Dest, Tile;
  std::vector<bool> Skip;
  ForEachClipped(DC, Coverage.Box, [&](const TRect& R) {
    const Integer N = R.Width();
    Dest.resize(N);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      const Byte* Cover = Coverage.Row(Y) + (R.Left - Coverage.Box.Left);
      SourceRow(Paint, Y, R.Left, N, Source, Skip, Tile);
      ReadRow(*Target, Y, R.Left, N, Dest.data());
      for (Integer I = 0; I < N; ++I) {
        const unsigned C = Cover[I];
        if (C == 0 || Skip[I]) continue;
        TPixel& D = Dest[I];
        const TPixel& S = Source[I];
        const TPixel Out{Rop2Byte(Rop2, S.B, D.B), Rop2Byte(Rop2, S.G, D.G),
                         Rop2Byte(Rop2, S.R, D.R), D.A};
        // Partial coverage blends the operation's result with the old pixel, not the raw source;
        // alpha stays as it was.
        D = C == 255 ? Out
                     : TPixel{Mix(D.B, Out.B, C), Mix(D.G, Out.G, C), Mix(D.R, Out.R, C), D.A};
      }
      WriteRow(*Target, Y, R.Left, N, Dest.data(), IsPaletted(*Target) ? &Matcher : nullptr);
    }
  });
}

} // namespace

TPaint SolidPaint(COLORREF Color) {
  TPaint P;
  P.Color = Color;
  return P;
}

TPaint BrushPaint(TDeviceContext& DC, const TGdiBrush* B) {
  TPaint P;
  if (B == nullptr || B->Style() == BS_NULL) {
    P.Kind = TPaint::TKind::None;
    return P;
  }
  const TDCState& S = DC.State();
  P.Color = B->Color();
  P.Back = S.BkColor;
  P.OpaqueBack = S.BkMode == OPAQUE;
  // The brush origin is relative to the device origin, while the painted rows are in surface
  // coordinates, hence the sum.
  P.Origin = {S.BrushOrg.X + DC.DeviceOrigin().X, S.BrushOrg.Y + DC.DeviceOrigin().Y};
  if (B->Style() == BS_HATCHED) {
    P.Kind = TPaint::TKind::Hatch;
    P.Hatch = B->Hatch();
  } else if (B->Pattern() != nullptr && B->Pattern()->Width() > 0 && B->Pattern()->Height() > 0) {
    P.Kind = TPaint::TKind::Pattern;
    // The paint only borrows the bitmap, so the brush must outlive it. A brush without a usable
    // pattern stays solid in its own colour.
    P.Pattern = B->Pattern();
  }
  return P;
}

TPaint BrushPaint(TDeviceContext& DC) {
  return BrushPaint(DC, DC.State().Brush.Get());
}

void PaintCoverage(TDeviceContext& DC, const TCoverage& Coverage, const TPaint& Paint, int Rop2) {
  TDibSection* Target = DC.Target();
  if (!DrawsAnything(DC, Coverage, Paint, Rop2)) return;
  // A palette section goes pixel by pixel: there every written pixel is matched again.
  if (Paint.Kind != TPaint::TKind::Solid || !IgnoresDestination(Rop2) || IsPaletted(*Target) ||
      DC.State().RenderPath == TRenderPath::Reference) {
    PaintCoverageByPixel(DC, Coverage, Paint, Rop2);
    return;
  }
  const TPixel S = PixelOf(Paint.Color);
  // Any destination value would do here, since the operation ignores it; 0 is passed.
  // R2_NOTCOPYPEN turns a channel of 200 into 55.
  const TSolid Color{{Rop2Byte(Rop2, S.B, 0), Rop2Byte(Rop2, S.G, 0), Rop2Byte(Rop2, S.R, 0), 0}};
  ForEachClipped(DC, Coverage.Box, [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      BlendRow(*Target, Y, R.Left, R.Width(), Coverage.Row(Y) + (R.Left - Coverage.Box.Left),
               Color);
  });
}

} // namespace Platform
