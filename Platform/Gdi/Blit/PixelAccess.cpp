#include "Platform/Gdi/Blit/PixelAccess.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

Byte IndexAt(const Byte* Row, Word BitCount, Integer X) {
  switch (BitCount) {
  case 8:
    return Row[X];
  case 4:
    return (X & 1) ? Row[X >> 1] & 0x0F : Row[X >> 1] >> 4;
  default: // 1
    return (Row[X >> 3] >> (7 - (X & 7))) & 1;
  }
}

void SetIndexAt(Byte* Row, Word BitCount, Integer X, Byte Index) {
  switch (BitCount) {
  case 8:
    Row[X] = Index;
    break;
  case 4: {
    Byte& B = Row[X >> 1];
    B = (X & 1) ? static_cast<Byte>((B & 0xF0) | (Index & 0x0F))
                : static_cast<Byte>((B & 0x0F) | (Index << 4));
    break;
  }
  default: {
    Byte& B = Row[X >> 3];
    const Byte Bit = static_cast<Byte>(0x80 >> (X & 7));
    B = (Index & 1) ? static_cast<Byte>(B | Bit) : static_cast<Byte>(B & ~Bit);
  }
  }
}

// Fills Bytes bytes with the repeating blue, green, red of C: one block of whole pixels is laid
// out once and then copied, so the row is written in wide stores.
void FillPattern(Byte* Out, std::size_t Bytes, const TPixel& C) {
  constexpr std::size_t Block = 3 * 64;
  Byte Pattern[Block];
  // Short runs (between the rectangles of a complex clip) lay out no more than they need.
  const std::size_t Laid = std::min(Block, (Bytes + 2) / 3 * 3);
  for (std::size_t I = 0; I < Laid; I += 3) {
    Pattern[I] = C.B;
    Pattern[I + 1] = C.G;
    Pattern[I + 2] = C.R;
  }
  for (; Bytes >= Block; Bytes -= Block, Out += Block)
    std::memcpy(Out, Pattern, Block);
  std::memcpy(Out, Pattern, Bytes);
}

Byte Mix(Byte Dest, Byte Source, unsigned Coverage) {
  return static_cast<Byte>((Dest * (255 - Coverage) + Source * Coverage + 127) / 255);
}

std::uint64_t EightCoverages(const Byte* Coverage) {
  std::uint64_t V;
  std::memcpy(&V, Coverage, 8);
  return V;
}

// Sets Count pixels of Step (3 or 4) bytes from P to C, keeping a 4-byte pixel's fourth byte.
void SetColour(Byte* P, int Step, Integer Count, const TPixel& C) {
  if (Step == 3) {
    FillPattern(P, 3 * static_cast<std::size_t>(Count), C);
    return;
  }
  const std::uint32_t Colour = C.B | (C.G << 8) | (C.R << 16);
  for (Byte* End = P + 4 * static_cast<std::size_t>(Count); P != End; P += 4) {
    std::uint32_t V;
    std::memcpy(&V, P, 4);
    V = (V & 0xFF000000u) | Colour;
    std::memcpy(P, &V, 4);
  }
}

// Blends C over Count pixels of Step (3 or 4) bytes from First. Masks are mostly runs of nothing
// (outlines, large glyphs) or of everything (fills): eight pixels of nothing are passed at once,
// runs of everything set at once.
void BlendDirectRow(Byte* First, int Step, Integer Count, const Byte* Coverage, const TPixel& C) {
  constexpr std::uint64_t All = ~std::uint64_t{0};
  for (Integer I = 0; I < Count;) {
    if (Count - I >= 8) {
      const std::uint64_t Eight = EightCoverages(Coverage + I);
      if (Eight == 0) {
        I += 8;
        continue;
      }
      if (Eight == All) {
        Integer Run = 8;
        while (Count - I - Run >= 8 && EightCoverages(Coverage + I + Run) == All)
          Run += 8;
        SetColour(First + Step * I, Step, Run, C);
        I += Run;
        continue;
      }
    }
    for (const Integer End = std::min<Integer>(Count, I + 8); I < End; ++I) {
      const unsigned A = Coverage[I];
      if (A == 0) continue;
      Byte* P = First + Step * I;
      P[0] = Mix(P[0], C.B, A);
      P[1] = Mix(P[1], C.G, A);
      P[2] = Mix(P[2], C.R, A);
    }
  }
}

} // namespace

Byte TPaletteMatcher::Nearest(const TPixel& P) {
  const std::uint32_t Key = P.B | (P.G << 8) | (P.R << 16);
  if (auto It = FCache.find(Key); It != FCache.end()) return It->second;
  Byte Best = 0;
  int BestDistance = 1 << 30;
  for (std::size_t I = 0; I < FColors.size() && I < 256; ++I) {
    const RGBQUAD& C = FColors[I];
    const int DB = C.rgbBlue - P.B, DG = C.rgbGreen - P.G, DR = C.rgbRed - P.R;
    const int D = DB * DB + DG * DG + DR * DR;
    if (D < BestDistance) {
      BestDistance = D;
      Best = static_cast<Byte>(I);
    }
  }
  FCache.emplace(Key, Best);
  return Best;
}

bool IsPaletted(const TDibSection& Section) {
  return Section.BitCount() <= 8;
}

TSolid SolidFor(const TDibSection& Section, COLORREF Color) {
  TSolid S{PixelOf(Color), 0};
  if (IsPaletted(Section)) S.Index = TPaletteMatcher(Section.Colors()).Nearest(S.Pixel);
  return S;
}

void ReadRow(const TDibSection& Section, Integer Y, Integer X, Integer Count, TPixel* Out) {
  const Byte* Row = Section.ScanLine(Y);
  switch (Section.BitCount()) {
  case 32:
    std::memcpy(Out, Row + 4 * X, 4 * static_cast<std::size_t>(Count));
    return;
  case 24: {
    // Four bytes at a time, the fourth cleared; the last pixel alone, so as not to read past
    // the row.
    const Byte* P = Row + 3 * X;
    for (; Count > 1; --Count, P += 3, ++Out) {
      std::uint32_t V;
      std::memcpy(&V, P, 4);
      V &= 0x00FFFFFFu;
      std::memcpy(static_cast<void*>(Out), &V, 4);
    }
    if (Count == 1) *Out = {P[0], P[1], P[2], 0};
    return;
  }
  default: {
    const std::vector<RGBQUAD>& Colors = Section.Colors();
    for (Integer I = 0; I < Count; ++I) {
      const RGBQUAD& C = Colors[IndexAt(Row, Section.BitCount(), X + I)];
      Out[I] = {C.rgbBlue, C.rgbGreen, C.rgbRed, 0};
    }
  }
  }
}

void WriteRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const TPixel* In,
              TPaletteMatcher* Matcher) {
  Byte* Row = Section.ScanLine(Y);
  switch (Section.BitCount()) {
  case 32:
    std::memcpy(Row + 4 * X, In, 4 * static_cast<std::size_t>(Count));
    return;
  case 24: {
    // Four bytes at a time: each store's fourth byte is overwritten by the next pixel's blue.
    Byte* P = Row + 3 * X;
    for (; Count > 1; --Count, P += 3, ++In)
      std::memcpy(P, In, 4);
    if (Count == 1) std::memcpy(P, In, 3);
    return;
  }
  default:
    for (Integer I = 0; I < Count; ++I)
      SetIndexAt(Row, Section.BitCount(), X + I, Matcher->Nearest(In[I]));
  }
}

void FillRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const TSolid& Color) {
  Byte* Row = Section.ScanLine(Y);
  const TPixel& C = Color.Pixel;
  switch (Section.BitCount()) {
  case 32:
    for (Byte* P = Row + 4 * X; Count > 0; --Count, P += 4)
      std::memcpy(P, &C, 4);
    return;
  case 24:
    FillPattern(Row + 3 * X, 3 * static_cast<std::size_t>(Count), C);
    return;
  case 8:
    std::memset(Row + X, Color.Index, static_cast<std::size_t>(Count));
    return;
  default:
    for (Integer I = 0; I < Count; ++I)
      SetIndexAt(Row, Section.BitCount(), X + I, Color.Index);
  }
}

void BlendRow(TDibSection& Section, Integer Y, Integer X, Integer Count, const Byte* Coverage,
              const TSolid& Color) {
  Byte* Row = Section.ScanLine(Y);
  const Word Bits = Section.BitCount();
  if (Bits == 24 || Bits == 32) {
    BlendDirectRow(Row + Bits / 8 * X, Bits / 8, Count, Coverage, Color.Pixel);
    return;
  }
  for (Integer I = 0; I < Count; ++I)
    if (Coverage[I] >= 128) SetIndexAt(Row, Bits, X + I, Color.Index);
}

} // namespace Platform
