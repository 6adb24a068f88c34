#include "Platform/Gdi/Blit/Blit.h"

#include "Platform/Gdi/Blit/PixelAccess.h"
#include "Platform/Gdi/DeviceContext/DeviceContextData.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Platform {

namespace {

bool UsesSource(DWORD Rop) {
  return Rop == SRCCOPY || Rop == SRCPAINT || Rop == SRCAND || Rop == SRCINVERT;
}
bool UsesDest(DWORD Rop) {
  return Rop != SRCCOPY && Rop != BLACKNESS && Rop != WHITENESS;
}
bool KnownRop(DWORD Rop) {
  return UsesSource(Rop) || Rop == DSTINVERT || Rop == BLACKNESS || Rop == WHITENESS;
}

template <class Op> void EachColorByte(TPixel* Pixels, const TPixel* Dest, Integer Count, Op Fn) {
  for (Integer I = 0; I < Count; ++I) {
    TPixel& P = Pixels[I];
    P.B = static_cast<Byte>(Fn(P.B, Dest[I].B));
    P.G = static_cast<Byte>(Fn(P.G, Dest[I].G));
    P.R = static_cast<Byte>(Fn(P.R, Dest[I].R));
  }
}

// Pixels := Rop(Pixels as the source, Dest) on the colour bytes; Dest is given where the Rop
// uses it. SRCCOPY leaves the row as it is.
void ApplyRop(DWORD Rop, TPixel* Pixels, const TPixel* Dest, Integer Count) {
  switch (Rop) {
  case SRCPAINT:
    EachColorByte(Pixels, Dest, Count, [](Byte S, Byte D) { return S | D; });
    break;
  case SRCAND:
    EachColorByte(Pixels, Dest, Count, [](Byte S, Byte D) { return S & D; });
    break;
  case SRCINVERT:
    EachColorByte(Pixels, Dest, Count, [](Byte S, Byte D) { return S ^ D; });
    break;
  case DSTINVERT:
    EachColorByte(Pixels, Dest, Count, [](Byte, Byte D) { return ~D; });
    break;
  case BLACKNESS:
    std::fill_n(Pixels, Count, TPixel{0, 0, 0, 0});
    break;
  case WHITENESS:
    std::fill_n(Pixels, Count, TPixel{255, 255, 255, 0});
    break;
  default: // SRCCOPY
    break;
  }
}

// The two ends of a copy: the destination DC with its pixels, the source section.
struct TBlitEnds {
  TDeviceContext* Dest = nullptr;
  TDibSection* Target = nullptr;
  TDeviceContext* SourceDC = nullptr;
  TDibSection* Source = nullptr;
};

// False for a bad DC or a needed source that is missing.
bool ResolveEnds(HDC Dest, HDC Source, bool NeedSource, TBlitEnds& Ends) {
  Ends.Dest = DeviceContextOf(Dest);
  if (Ends.Dest == nullptr) return false;
  Ends.Target = Ends.Dest->Target();
  if (!NeedSource) return true;
  Ends.SourceDC = DeviceContextOf(Source);
  if (Ends.SourceDC == nullptr) return false;
  Ends.Source = Ends.SourceDC->Target();
  return true;
}

bool SamePalette(const TDibSection& A, const TDibSection& B) {
  return A.Colors().size() == B.Colors().size() &&
         std::memcmp(A.Colors().data(), B.Colors().data(), A.Colors().size() * sizeof(RGBQUAD)) ==
             0;
}

// Whole-byte rows of equal layout copy as bytes.
bool CopiesAsBytes(const TDibSection& Dest, const TDibSection& Source) {
  if (Dest.BitCount() != Source.BitCount()) return false;
  if (Dest.BitCount() == 24 || Dest.BitCount() == 32) return true;
  return Dest.BitCount() == 8 && SamePalette(Dest, Source);
}

// Walks the destination rows of R in an order that is safe when source and destination are
// one section: rows whose source lies above are written bottom first.
template <class F> void WalkRows(const TRect& R, Integer SourceDY, F&& Fn) {
  if (SourceDY < 0)
    for (Integer Y = R.Bottom - 1; Y >= R.Top; --Y)
      Fn(Y);
  else
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      Fn(Y);
}

// One axis of a stretch: destination index I (0 = the normalised destination's first pixel)
// takes the source pixels [First, Last) of its share.
struct TStretchAxis {
  Integer DestCount;
  Integer SourceStart; // section coordinate of the normalised source's first pixel
  Integer SourceCount;
  bool Mirror;
  Integer Limit; // the section's width or height

  // The share of I clamped to the section; false if nothing of it lies inside.
  bool Range(Integer I, Integer& First, Integer& Last) const {
    const Int64 J = Mirror ? DestCount - 1 - I : I;
    const Int64 A = J * SourceCount / DestCount;
    const Int64 B = std::max<Int64>((J + 1) * SourceCount / DestCount, A + 1);
    First = static_cast<Integer>(std::clamp<Int64>(SourceStart + A, 0, Limit));
    Last = static_cast<Integer>(std::clamp<Int64>(SourceStart + B, 0, Limit));
    return First < Last;
  }
};

// Merges the source pixels of each destination pixel as Mode says (BLACKONWHITE, WHITEONBLACK
// or HALFTONE; a mode that keeps one pixel picks it instead).
class TMerger {
public:
  TMerger(int Mode, Integer Count) : FMode(Mode), FAcc(static_cast<std::size_t>(Count) * 4) {}

  void Start(Integer Count) {
    const Int64 Init = FMode == BLACKONWHITE ? 0xFF : 0;
    std::fill(FAcc.begin(), FAcc.begin() + 4 * Count, Init);
  }
  // Source pixels [First, Last) of one source row into accumulator I.
  void Add(Integer I, const TPixel* First, const TPixel* Last) {
    Int64* A = &FAcc[4 * static_cast<std::size_t>(I)];
    for (const TPixel* P = First; P != Last; ++P) {
      const Byte V[4] = {P->B, P->G, P->R, P->A};
      for (int K = 0; K < 4; ++K) {
        if (FMode == BLACKONWHITE)
          A[K] &= V[K];
        else if (FMode == WHITEONBLACK)
          A[K] |= V[K];
        else
          A[K] += V[K];
      }
    }
  }
  void Finish(Integer I, Int64 PixelsMerged, TPixel& Out) const {
    const Int64* A = &FAcc[4 * static_cast<std::size_t>(I)];
    Int64 V[4];
    for (int K = 0; K < 4; ++K)
      V[K] =
          FMode == HALFTONE ? (A[K] + PixelsMerged / 2) / std::max<Int64>(PixelsMerged, 1) : A[K];
    Out = {static_cast<Byte>(V[0]), static_cast<Byte>(V[1]), static_cast<Byte>(V[2]),
           static_cast<Byte>(V[3])};
  }

private:
  int FMode;
  std::vector<Int64> FAcc;
};

// Merges source rows [RowFirst, RowLast) into the destination pixels [I0, I1) of one row, each
// from its column share [First[I], Last[I]); Row holds the read part of a source row.
void MergeRow(TMerger& Merger, const TDibSection& Source, Integer RowFirst, Integer RowLast,
              Integer I0, Integer I1, Integer ReadFirst, Integer ReadCount, const Integer* First,
              const Integer* Last, TPixel* Row, TPixel* Out) {
  Merger.Start(I1 - I0);
  Integer Rows = 0;
  for (Integer SY = RowFirst; SY < RowLast; ++SY, ++Rows) {
    ReadRow(Source, SY, ReadFirst, ReadCount, Row);
    for (Integer I = I0; I < I1; ++I)
      Merger.Add(I - I0, &Row[First[I] - ReadFirst], &Row[Last[I] - ReadFirst]);
  }
  for (Integer I = I0; I < I1; ++I)
    Merger.Finish(I - I0, Int64{Last[I] - First[I]} * Rows, Out[I - I0]);
}

// Maps Source (section coordinates, normalised) onto Dest (surface coordinates, normalised),
// clipped by the destination DC, and hands each destination row part to Fn(Y, X, Count, Pixels)
// with the merged source pixels.
template <class F>
void StretchWalk(TDeviceContext& DestDC, const TRect& Dest, const TDibSection& Source,
                 const TRect& Src, bool MirrorX, bool MirrorY, int Mode, F&& Fn) {
  const bool Fast = DestDC.State().RenderPath == TRenderPath::Fast;
  const TStretchAxis AX{Dest.Width(), Src.Left, Src.Width(), MirrorX, Source.Width()};
  const TStretchAxis AY{Dest.Height(), Src.Top, Src.Height(), MirrorY, Source.Height()};
  TRect Box;
  if (!IntersectRect(Box, DestDC.ClipBounds(), Dest)) return;

  // Column shares over the clip box; columns whose share misses the section are cut off the
  // box (shares are monotonic, so those lie at its ends).
  const Integer N = Box.Width();
  std::vector<Integer> First(N), Last(N);
  Integer Lo = N, Hi = -1;
  for (Integer I = 0; I < N; ++I)
    if (AX.Range(Box.Left - Dest.Left + I, First[I], Last[I])) {
      Lo = std::min(Lo, I);
      Hi = I;
    }
  if (Hi < Lo) return;

  // Every share is one source pixel where COLORONCOLOR keeps the first of it, or where both
  // axes enlarge; a share of one pixel merges to itself in every mode, so the fast path picks
  // those rows.
  const bool Picks = Mode == COLORONCOLOR ||
                     (Fast && Dest.Width() >= Src.Width() && Dest.Height() >= Src.Height());
  std::vector<TPixel> Row(Source.Width()), Out(N);
  TMerger Merger(Mode, Picks ? 0 : N);
  for (const TRect& C : DestDC.ClipRects()) {
    TRect R;
    if (!IntersectRect(R, C, Rect(Box.Left + Lo, Box.Top, Box.Left + Hi + 1, Box.Bottom))) continue;
    const Integer I0 = R.Left - Box.Left, I1 = R.Right - Box.Left;
    const Integer ReadFirst = std::min(First[I0], First[I1 - 1]);
    const Integer ReadLast = std::max(Last[I0], Last[I1 - 1]);
    Integer PickedRow = -1;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      Integer RowFirst, RowLast;
      if (!AY.Range(Y - Dest.Top, RowFirst, RowLast)) continue;
      if (Picks) {
        // Destination rows that share a source row share its picked pixels.
        if (RowFirst != PickedRow) {
          ReadRow(Source, RowFirst, ReadFirst, ReadLast - ReadFirst, Row.data());
          for (Integer I = I0; I < I1; ++I)
            Out[I - I0] = Row[First[I] - ReadFirst];
          PickedRow = RowFirst;
        }
      } else {
        MergeRow(Merger, Source, RowFirst, RowLast, I0, I1, ReadFirst, ReadLast - ReadFirst,
                 First.data(), Last.data(), Row.data(), Out.data());
      }
      Fn(Y, R.Left, I1 - I0, static_cast<const TPixel*>(Out.data()));
    }
  }
}

TRect Normalised(Integer X, Integer Y, Integer W, Integer H) {
  return Rect(W < 0 ? X + W : X, H < 0 ? Y + H : Y, W < 0 ? X : X + W, H < 0 ? Y : Y + H);
}

// Writes rows of working pixels into a section, through the nearest entry of its palette if it
// has one.
class TRowWriter {
public:
  explicit TRowWriter(TDibSection& Target) : FTarget(Target) {
    if (IsPaletted(Target)) FMatcher.emplace(Target.Colors());
  }
  void Write(Integer Y, Integer X, Integer Count, const TPixel* Pixels) {
    WriteRow(FTarget, Y, X, Count, Pixels, FMatcher ? &*FMatcher : nullptr);
  }
  // The destination row part as working pixels, in a buffer of the writer's.
  const TPixel* Read(Integer Y, Integer X, Integer Count) {
    FRead.resize(static_cast<std::size_t>(Count));
    ReadRow(FTarget, Y, X, Count, FRead.data());
    return FRead.data();
  }

private:
  TDibSection& FTarget;
  std::optional<TPaletteMatcher> FMatcher;
  std::vector<TPixel> FRead;
};

// The opening steps that the stretching calls share, once both ends are resolved: nothing is
// drawn for an empty rectangle on either side or a missing bitmap (false); otherwise Dest and
// Source (normalised logical rectangles) come back in surface coordinates.
bool StretchRects(const TBlitEnds& E, TRect& Dest, TRect& Source) {
  if (IsRectEmpty(Dest) || IsRectEmpty(Source)) return false;
  if (E.Target == nullptr || E.Source == nullptr) return false;
  Dest = Translated(Dest, E.Dest->LogicalToSurface());
  Source = Translated(Source, E.SourceDC->LogicalToSurface());
  return true;
}

// The generic copy: each destination row part of D (surface coordinates) is read as working
// pixels from the source at Shift from it (if the Rop uses one), combined with the destination
// and written back.
void BlitRows(const TBlitEnds& E, const TRect& D, const TPoint& Shift, DWORD Rop) {
  std::vector<TPixel> Row;
  TRowWriter Writer(*E.Target);
  ForEachClipped(*E.Dest, D, [&](const TRect& R) {
    const Integer N = R.Width();
    Row.resize(N);
    WalkRows(R, Shift.Y, [&](Integer RowY) {
      if (E.Source != nullptr) ReadRow(*E.Source, RowY + Shift.Y, R.Left + Shift.X, N, Row.data());
      ApplyRop(Rop, Row.data(), UsesDest(Rop) ? Writer.Read(RowY, R.Left, N) : nullptr, N);
      Writer.Write(RowY, R.Left, N, Row.data());
    });
  });
}

// BlitRows for SRCCOPY between sections whose rows copy as bytes (CopiesAsBytes).
void CopyRowBytes(const TBlitEnds& E, const TRect& D, const TPoint& Shift) {
  TDibSection& T = *E.Target;
  const std::size_t PixelBytes = T.BitCount() / 8;
  ForEachClipped(*E.Dest, D, [&](const TRect& R) {
    const std::size_t Count = PixelBytes * static_cast<std::size_t>(R.Width());
    WalkRows(R, Shift.Y, [&](Integer RowY) {
      std::memmove(T.ScanLine(RowY) + PixelBytes * R.Left,
                   E.Source->ScanLine(RowY + Shift.Y) + PixelBytes * (R.Left + Shift.X), Count);
    });
  });
}

} // namespace

BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
            Integer SourceX, Integer SourceY, DWORD Rop) {
  if (!KnownRop(Rop)) return FALSE_;
  TBlitEnds E;
  if (!ResolveEnds(Dest, Source, UsesSource(Rop), E)) return FALSE_;
  if (Width <= 0 || Height <= 0 || E.Target == nullptr) return TRUE_;
  TRect D = Translated(Bounds(X, Y, Width, Height), E.Dest->LogicalToSurface());
  // Destination pixel (x, y) reads source pixel (x + DX, y + DY).
  Integer DX = 0, DY = 0;
  if (E.SourceDC != nullptr) {
    if (E.Source == nullptr) return TRUE_;
    const TPoint S = E.SourceDC->LogicalToSurface();
    DX = SourceX + S.X - D.Left;
    DY = SourceY + S.Y - D.Top;
    const TRect Reach = Bounds(-DX, -DY, E.Source->Width(), E.Source->Height());
    if (!IntersectRect(D, D, Reach)) return TRUE_;
  }
  const bool Fast = E.Dest->State().RenderPath == TRenderPath::Fast;
  if (Fast && E.Source != nullptr && Rop == SRCCOPY && CopiesAsBytes(*E.Target, *E.Source))
    CopyRowBytes(E, D, {DX, DY});
  else
    BlitRows(E, D, {DX, DY}, Rop);
  return TRUE_;
}

BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                DWORD Rop) {
  const bool MirrorX = (Width < 0) != (SourceWidth < 0);
  const bool MirrorY = (Height < 0) != (SourceHeight < 0);
  const bool OneToOne = Width == SourceWidth && Height == SourceHeight && Width > 0 && Height > 0;
  if (!UsesSource(Rop) || OneToOne)
    return BitBlt(Dest, X, Y, Width, Height, Source, SourceX, SourceY, Rop);
  TBlitEnds E;
  if (!ResolveEnds(Dest, Source, true, E)) return FALSE_;
  TRect D = Normalised(X, Y, Width, Height);
  TRect S = Normalised(SourceX, SourceY, SourceWidth, SourceHeight);
  if (!StretchRects(E, D, S)) return TRUE_;
  TRowWriter Writer(*E.Target);
  std::vector<TPixel> Work;
  StretchWalk(*E.Dest, D, *E.Source, S, MirrorX, MirrorY, E.Dest->State().StretchMode,
              [&](Integer RowY, Integer RowX, Integer N, const TPixel* Pixels) {
                if (Rop != SRCCOPY) {
                  Work.assign(Pixels, Pixels + N);
                  ApplyRop(Rop, Work.data(), UsesDest(Rop) ? Writer.Read(RowY, RowX, N) : nullptr,
                           N);
                  Pixels = Work.data();
                }
                Writer.Write(RowY, RowX, N, Pixels);
              });
  return TRUE_;
}

BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                BLENDFUNCTION Blend) {
  TBlitEnds E;
  if (!ResolveEnds(Dest, Source, true, E)) return FALSE_;
  if (Blend.BlendOp != AC_SRC_OVER || Width < 0 || Height < 0 || SourceWidth < 0 ||
      SourceHeight < 0)
    return FALSE_;
  const bool PerPixel = (Blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  if (PerPixel && E.Source != nullptr && E.Source->BitCount() != 32) return FALSE_;
  TRect D = Bounds(X, Y, Width, Height);
  TRect S = Bounds(SourceX, SourceY, SourceWidth, SourceHeight);
  if (!StretchRects(E, D, S)) return TRUE_;
  TRowWriter Writer(*E.Target);
  const unsigned Constant = Blend.SourceConstantAlpha;
  auto Scale = [](unsigned V, unsigned By) { return (V * By + 127) / 255; };
  std::vector<TPixel> Blended;
  StretchWalk(*E.Dest, D, *E.Source, S, false, false, COLORONCOLOR,
              [&](Integer RowY, Integer RowX, Integer N, const TPixel* Pixels) {
                const TPixel* Under = Writer.Read(RowY, RowX, N);
                Blended.resize(static_cast<std::size_t>(N));
                for (Integer I = 0; I < N; ++I) {
                  const TPixel& P = Pixels[I];
                  const TPixel& Q = Under[I];
                  // Premultiplied source over destination: D := S + D * (1 - Sa).
                  const unsigned SA = PerPixel ? Scale(P.A, Constant) : Constant;
                  const unsigned Keep = 255 - SA;
                  const unsigned CB = PerPixel ? Scale(P.B, Constant) : Scale(P.B, SA);
                  const unsigned CG = PerPixel ? Scale(P.G, Constant) : Scale(P.G, SA);
                  const unsigned CR = PerPixel ? Scale(P.R, Constant) : Scale(P.R, SA);
                  Blended[I] = {static_cast<Byte>(std::min(255u, CB + Scale(Q.B, Keep))),
                                static_cast<Byte>(std::min(255u, CG + Scale(Q.G, Keep))),
                                static_cast<Byte>(std::min(255u, CR + Scale(Q.R, Keep))),
                                static_cast<Byte>(std::min(255u, SA + Scale(Q.A, Keep)))};
                }
                Writer.Write(RowY, RowX, N, Blended.data());
              });
  return TRUE_;
}

} // namespace Platform
