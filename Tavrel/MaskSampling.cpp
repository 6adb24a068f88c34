#include "Tavrel/MaskSampling.h"

namespace Tavrel {

using Channels::TAligns;
using Platform::TPoint;
using Platform::TRect;

std::optional<Platform::Byte> MaskPixelAt(const Channels::TChannel& Mask, const TRect& ClientRect,
                                          TAligns Align, const TPoint& Point) {
  const TPoint Size = Mask.Size();
  if (!Mask.Active() || Size.X <= 0 || Size.Y <= 0) return std::nullopt;
  const TRect A = Channels::AlignRect(ClientRect, Size, Align);
  if (!Platform::PtInRect(A, Point)) return std::nullopt;
  TPoint Q{Point.X - A.Left, Point.Y - A.Top};
  if (Channels::IsFrameAlign(Align)) {
    // A frame smaller than its mask gets no mask at all.
    if (A.Width() < Size.X || A.Height() < Size.Y) return std::nullopt;
    Q = Channels::FrameMaskPixel(A.Width(), A.Height(), Size, Q);
  } else if (Q.X >= Size.X || Q.Y >= Size.Y) {
    // The tiling placements give a rectangle larger than the mask, which repeats across it.
    Q = {Q.X % Size.X, Q.Y % Size.Y};
  }
  return *Mask.Seek(Q.X, Q.Y + 1);
}

} // namespace Tavrel
