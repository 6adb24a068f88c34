#include "Channels/Compositing.h"

#include "Channels/Kernels.h"

#include <algorithm>

namespace Channels::Compositing {

namespace {

using Platform::IntersectRect;

// Where a placed channel meets the surface: Target in surface coordinates, Source the same
// pixels in channel coordinates.
struct TPlacement {
  TRect Target;
  TRect Source;
};

bool Place(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos, Integer Width,
           Integer Height, TPlacement& Out) {
  TRect T;
  if (!IntersectRect(T, Surface.Extents(), Rect)) return false;
  if (!IntersectRect(Out.Target, T, Platform::Bounds(Pos.X, Pos.Y, Width, Height))) return false;
  Out.Source = Out.Target;
  Platform::OffsetRect(Out.Source, -Pos.X, -Pos.Y);
  return true;
}

// Calls Row(SurfaceRun, SourceOffset, Count) for each row of the placement, lowest row first;
// SourceOffset addresses the row's first pixel in every channel of the source's size.
template <class RowFn>
void WalkPlaced(const TChannelView& Surface, const TChannelView& Source, const TPlacement& P,
                RowFn Row) {
  Byte* D = Surface.Seek(P.Target.Left, P.Target.Bottom);
  std::ptrdiff_t K = Source.Seek(P.Source.Left, P.Source.Bottom) - Source.Bits;
  const Integer Count = P.Target.Width();
  for (Integer Rows = P.Target.Height(); Rows > 0; --Rows) {
    Row(D, K, Count);
    D += Surface.RowStep();
    K += Source.RowStep();
  }
}

void WhiteAlphaPlaced(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                      const TChannelView& Mask) {
  TPlacement P;
  if (!Place(Surface, Rect, Pos, Mask.Width, Mask.Height, P)) return;
  WalkPlaced(Surface, Mask, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::WhiteAlphaChannelRow(Count, Mask.Bits + K, D);
  });
}

void ColorAlphaPlaced(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                      const TColorBytes& Color, const TChannelView& Mask, Byte Power) {
  TPlacement P;
  if (!Place(Surface, Rect, Pos, Mask.Width, Mask.Height, P)) return;
  WalkPlaced(Surface, Mask, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::ColorAlphaChannelRow(Power, Count, Color.data(), Mask.Bits + K, D);
  });
}

// The three runs of a frame row that the clip leaves, the same for every row: the left pieces
// (mask columns 0 .. Half - 1), the middle (the one mask column Half) and the right pieces (the
// mask's last Half columns). Column is the run's first surface column, MaskColumn the mask column
// it takes; a run with Count 0 is skipped.
struct TFrameRun {
  Integer Column = 0, Count = 0, MaskColumn = 0;
};

struct TFrameRuns {
  TFrameRun Left, Middle, Right;
};

// Clips the runs once to surface columns [From, To).
TFrameRuns FrameRuns(const TRect& Frame, Integer MaskWidth, Integer From, Integer To) {
  const Integer W = Frame.Width();
  const Integer Half = MaskWidth >> 1;
  // A run in frame offsets [RunFrom, RunTo) whose first offset takes mask column FirstMaskColumn.
  auto Run = [&](Integer RunFrom, Integer RunTo, Integer FirstMaskColumn, bool OneColumn) {
    const Integer Lo = std::max(RunFrom, From - Frame.Left);
    const Integer Hi = std::min(RunTo, To - Frame.Left);
    TFrameRun R;
    if (Lo >= Hi) return R;
    R.Column = Frame.Left + Lo;
    R.Count = Hi - Lo;
    R.MaskColumn = OneColumn ? FirstMaskColumn : FirstMaskColumn + (Lo - RunFrom);
    return R;
  };
  return {Run(0, Half, 0, false), Run(Half, W - Half, Half, true),
          Run(W - Half, W, MaskWidth - Half, false)};
}

void FrameRow(Byte* RowStart, const Byte* MaskRow, const TFrameRuns& Runs) {
  if (Runs.Left.Count > 0)
    Kernels::WhiteAlphaChannelRow(Runs.Left.Count, MaskRow + Runs.Left.MaskColumn,
                                  RowStart + 3 * Runs.Left.Column);
  // The white-alpha rule with one mask value is the luminosity rule, except that 127 is neutral
  // too.
  if (Runs.Middle.Count > 0) {
    const Byte M = MaskRow[Runs.Middle.MaskColumn];
    if (M != 127)
      Kernels::LuminosityBytes(M, 3 * Runs.Middle.Count, RowStart + 3 * Runs.Middle.Column);
  }
  if (Runs.Right.Count > 0)
    Kernels::WhiteAlphaChannelRow(Runs.Right.Count, MaskRow + Runs.Right.MaskColumn,
                                  RowStart + 3 * Runs.Right.Column);
}

} // namespace

TColorBytes ColorBytes(TColor Color) {
  const auto C = static_cast<Platform::Cardinal>(Platform::ColorToRGB(Color));
  return {static_cast<Byte>(C >> 16), static_cast<Byte>(C >> 8), static_cast<Byte>(C)};
}

void Luminosity(const TChannelView& Surface, ShortInt Amount) {
  if (!Surface.Active() || Amount == 0) return;
  Kernels::LuminosityBytes(static_cast<Byte>(Amount + 128), Surface.Stride() * Surface.Height,
                           Surface.Bits);
}

void LuminosityRect(const TChannelView& Surface, const TRect& Rect, ShortInt Amount) {
  TRect T;
  if (!Surface.Active() || !IntersectRect(T, Surface.Extents(), Rect)) return;
  const auto Level = static_cast<Byte>((Amount + 128) & 0xFF);
  Byte* D = Surface.Seek(T.Left, T.Bottom);
  for (Integer Rows = T.Height(); Rows > 0; --Rows, D += Surface.RowStep())
    Kernels::LuminosityBytes(Level, 3 * T.Width(), D);
}

void WhiteAlphaChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       const TChannelView& Mask) {
  if (Surface.Active() && Mask.Active()) WhiteAlphaPlaced(Surface, Rect, Pos, Mask);
}

void ColorAlphaChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       TColor Color, const TChannelView& Mask, Byte Power) {
  if (Surface.Active() && Mask.Active())
    ColorAlphaPlaced(Surface, Rect, Pos, ColorBytes(Color), Mask, Power);
}

void ColorChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                  const TChannelView& Glyph, const Byte* Palette, Byte Power) {
  TPlacement P;
  if (!Surface.Active() || !Glyph.Active() ||
      !Place(Surface, Rect, Pos, Glyph.Width, Glyph.Height, P))
    return;
  WalkPlaced(Surface, Glyph, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::ColorChannelRow(Power, Count, Palette, Glyph.Bits + K, D);
  });
}

void AlphaColorChannel(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                       const TChannelView& Glyph, const Byte* Palette, const TChannelView& Mask,
                       Byte Power) {
  TPlacement P;
  if (!Surface.Active() || !Glyph.Active() || !Mask.Active() || Glyph.Width != Mask.Width ||
      Glyph.Height != Mask.Height || !Place(Surface, Rect, Pos, Glyph.Width, Glyph.Height, P))
    return;
  // Equal sizes give equal strides, so one offset addresses both channels.
  WalkPlaced(Surface, Glyph, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::AlphaColorChannelRow(Power, Count, Palette, Glyph.Bits + K, Mask.Bits + K, D);
  });
}

void ColorPixels(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                 const TChannelView& Colors, Byte Power) {
  TPlacement P;
  if (!Surface.Active() || !Colors.Active() ||
      !Place(Surface, Rect, Pos, Colors.Width, Colors.Height, P))
    return;
  WalkPlaced(Surface, Colors, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::ColorPixelsRow(Power, Count, Colors.Bits + K, D);
  });
}

void AlphaColorPixels(const TChannelView& Surface, const TRect& Rect, const TPoint& Pos,
                      const TChannelView& Colors, const TChannelView& Mask, Byte Power) {
  TPlacement P;
  if (!Surface.Active() || !Colors.Active() || !Mask.Active() || Colors.Width != Mask.Width ||
      Colors.Height != Mask.Height || !Place(Surface, Rect, Pos, Colors.Width, Colors.Height, P))
    return;
  // The colours have a stride of their own; the mask's row follows from the same rows.
  const Byte* MaskRow = Mask.Seek(P.Source.Left, P.Source.Bottom);
  WalkPlaced(Surface, Colors, P, [&](Byte* D, std::ptrdiff_t K, Integer Count) {
    Kernels::AlphaColorPixelsRow(Power, Count, Colors.Bits + K, MaskRow, D);
    MaskRow += Mask.RowStep();
  });
}

void AlphaChannelFrame(const TChannelView& Surface, const TRect& Rect, const TRect& Frame,
                       const TChannelView& Mask) {
  const Integer W = Frame.Width(), H = Frame.Height();
  const Integer MW = Mask.Width, MH = Mask.Height;
  if (W < MW || H < MH || MW == 0 || MH == 0 || !Surface.Active() || !Mask.Active()) return;
  TRect Clip;
  if (!IntersectRect(Clip, Surface.Extents(), Rect) || !IntersectRect(Clip, Clip, Frame)) return;
  const TFrameRuns Runs = FrameRuns(Frame, MW, Clip.Left, Clip.Right);
  Byte* RowStart = Surface.Seek(0, Clip.Bottom);
  for (Integer Y = Clip.Bottom - 1; Y >= Clip.Top; --Y, RowStart += Surface.RowStep()) {
    const Integer V = FrameMaskPixel(W, H, {MW, MH}, {0, Y - Frame.Top}).Y;
    FrameRow(RowStart, Mask.Seek(0, V + 1), Runs);
  }
}

void AlphaChannelAlign(const TChannelView& Surface, const TRect& Rect, const TRect& Dest,
                       TColor Color, const TChannelView& Mask, TAligns Align) {
  if (!Surface.Active() || !Mask.Active() || Mask.Width == 0 || Mask.Height == 0) return;
  const TRect A = AlignRect(Dest, {Mask.Width, Mask.Height}, Align);
  TRect C;
  if (!IntersectRect(C, Surface.Extents(), Rect) || !IntersectRect(C, C, A)) return;
  if (IsFrameAlign(Align)) {
    AlphaChannelFrame(Surface, C, A, Mask);
    return;
  }
  const bool Tint = Color != Platform::clNone;
  const TColorBytes Bytes = ColorBytes(Color);
  auto PlaceAt = [&](const TPoint& Pos) {
    if (Tint)
      ColorAlphaPlaced(Surface, C, Pos, Bytes, Mask, 255);
    else
      WhiteAlphaPlaced(Surface, C, Pos, Mask);
  };
  if (Align <= aRightDown) {
    PlaceAt(A.TopLeft());
    return;
  }
  // Tiles from A's top-left corner; only those that meet the clip can change anything, so the
  // walk starts and ends at them.
  const Integer MW = Mask.Width, MH = Mask.Height;
  const Integer FirstColumn = (C.Left - A.Left) / MW, LastColumn = (C.Right - 1 - A.Left) / MW;
  const Integer FirstRow = (C.Top - A.Top) / MH, LastRow = (C.Bottom - 1 - A.Top) / MH;
  for (Integer J = FirstRow; J <= LastRow; ++J)
    for (Integer I = FirstColumn; I <= LastColumn; ++I)
      PlaceAt({A.Left + I * MW, A.Top + J * MH});
}

} // namespace Channels::Compositing
