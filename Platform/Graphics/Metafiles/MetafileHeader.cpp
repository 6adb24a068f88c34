#include "Platform/Graphics/Metafiles/MetafileHeader.h"

#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"
#include "Platform/Graphics/Metafiles/WmfRecords.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr const char* Kind = "Metafile";
constexpr DWORD PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t WmfHeaderSize = 18;
constexpr std::size_t EmfHeaderLeast = 88;
constexpr DWORD EmfSignature = 0x464D4520; // " EMF"
constexpr DWORD MaxHandles = 0xFFFF;
Integer ToPixels(Int64 Units, double PerInch) {
  const double Pixels =
      std::fabs(static_cast<double>(Units)) * ScreenDescription().PixelsPerInch / PerInch;
  return static_cast<Integer>(std::min(std::floor(Pixels + 0.5), 1e9));
}

Integer ToHundredthsMM(Int64 Units, double PerInch) {
  return static_cast<Integer>(
      std::min(std::floor(std::fabs(double(Units)) * 2540 / PerInch + 0.5), 1e9));
}

void CheckPictureSize(Integer Width, Integer Height) {
  // The natural size is what the decoded picture has: it counts against the decoding budget as
  // any picture's does.
  CheckDecodeSize(Kind, std::max(Width, 1), std::max(Height, 1));
}

// The extent of what a plain file without a window extent draws, in its (pixel) units: the
// points its shapes, lines and blits name, text taken as its characters at half the font's
// height wide and the font's height tall. Empty when nothing is drawn.
TRect DrawnExtent(const TRecord& File, std::size_t Start) {
  TRect Extent;
  Integer FontHeight = 16;
  auto Take = [&](Integer X, Integer Y, Integer W, Integer H) {
    UnionRect(Extent, Extent,
              Rect(std::min(X, X + W), std::min(Y, Y + H), std::max(X, X + W) + 1,
                   std::max(Y, Y + H) + 1));
  };
  for (std::size_t At = Start; File.Holds(At, 6);) {
    const DWORD Words = File.U32(At);
    const Word Function = File.U16(At + 4);
    if (Words < 3 || !File.Holds(At, Words, 2) || Function == META_EOF) break;
    const TRecord R = File.Sub(At + 6, std::size_t(Words) * 2 - 6);
    auto W = [&](std::size_t I) { return Integer(R.Holds(I * 2, 2) ? R.I16(I * 2) : 0); };
    // Points in the record's reverse order: Y at word I, X at word I + 1.
    auto Corners = [&](std::size_t First, std::size_t Count) {
      for (std::size_t I = 0; I < Count; ++I)
        Take(W(First + 2 * I + 1), W(First + 2 * I), 0, 0);
    };
    // Points in (x, y) order from word First on, as many as the record holds.
    auto Points = [&](std::size_t First, std::size_t Count) {
      for (std::size_t I = 0; I < Count && R.Holds((First + 2 * I) * 2, 4); ++I)
        Take(W(First + 2 * I), W(First + 2 * I + 1), 0, 0);
    };
    switch (Function) {
    case META_CREATEFONTINDIRECT:
      FontHeight = std::max(1, std::abs(W(0)));
      break;
    case META_MOVETO:
    case META_LINETO:
      Corners(0, 1);
      break;
    case META_SETPIXEL:
      Corners(2, 1);
      break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_FRAMEREGION:
      Corners(0, 2);
      break;
    case META_ROUNDRECT:
      Corners(2, 2);
      break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
      Corners(4, 2);
      break;
    case META_PATBLT:
      Take(W(5), W(4), W(3), W(2));
      break;
    case META_POLYGON:
    case META_POLYLINE:
      Points(1, static_cast<Word>(W(0)));
      break;
    case META_POLYPOLYGON: {
      const std::size_t Polys = static_cast<Word>(W(0));
      std::size_t Total = 0;
      for (std::size_t I = 0; I < Polys; ++I)
        Total += static_cast<Word>(W(1 + I));
      Points(1 + Polys, Total);
      break;
    }
    case META_TEXTOUT: {
      const Integer Count = W(0), Padded = (Count + 1) / 2;
      Take(W(2 + Padded), W(1 + Padded), Count * FontHeight / 2, FontHeight);
      break;
    }
    case META_EXTTEXTOUT:
      Take(W(1), W(0), W(2) * FontHeight / 2, FontHeight);
      break;
    default:
      if (IsWmfBlit(Function) && R.Holds(0, 18)) {
        const TRect D = ReadWmfBlit(Function, R).Dest;
        Take(D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top);
      }
      break;
    }
    At += static_cast<std::size_t>(Words) * 2;
  }
  return Extent;
}

// A plain file's picture: its first window origin and extent or, without them, what it draws.
// The window's units are device pixels unless a fixed mapping mode set before it names others.
TRect PlainBounds(const TRecord& File, std::size_t Start, Word& Inch) {
  TPoint Org, Ext;
  double Units = 0;
  for (std::size_t At = Start; File.Holds(At, 6);) {
    const DWORD Words = File.U32(At);
    const Word Function = File.U16(At + 4);
    if (Words < 3 || !File.Holds(At, Words, 2) || Function == META_EOF) break;
    if (Function == META_SETMAPMODE && Words >= 4) Units = MetricUnitsPerInch(File.I16(At + 6));
    if (Function == META_SETWINDOWORG && Words >= 5) Org = {File.I16(At + 8), File.I16(At + 6)};
    if (Function == META_SETWINDOWEXT && Words >= 5) {
      Ext = {File.I16(At + 8), File.I16(At + 6)};
      break;
    }
    At += static_cast<std::size_t>(Words) * 2;
  }
  Inch = static_cast<Word>(Units > 0 ? Units : ScreenDescription().PixelsPerInch);
  if (Ext.X != 0 && Ext.Y != 0) return Rect(Org.X, Org.Y, Org.X + Ext.X, Org.Y + Ext.Y);
  const TRect Drawn = DrawnExtent(File, Start);
  if (IsRectEmpty(Drawn)) InvalidGraphic(Kind, "the metafile has no picture size");
  return Rect(0, 0, Drawn.Right, Drawn.Bottom);
}

TMetafileHeader ReadWmf(const TRecord& File) {
  TMetafileHeader H;
  H.Format = TMetafileFormat::Wmf;
  std::size_t At = 0;
  if (File.Holds(0, 4) && File.U32(0) == PlaceableKey) {
    if (!File.Holds(0, PlaceableSize)) InvalidGraphic(Kind, "the placeable header is cut short");
    Word Sum = 0;
    for (std::size_t I = 0; I < 20; I += 2)
      Sum ^= File.U16(I);
    // Many writers leave the checksum 0; only a wrong one that was filled in is refused.
    if (File.U16(20) != 0 && Sum != File.U16(20))
      InvalidGraphic(Kind, "the placeable header's checksum is wrong");
    H.Placeable = true;
    H.Bounds = Rect(File.I16(6), File.I16(8), File.I16(10), File.I16(12));
    H.Inch = File.U16(14);
    if (H.Inch == 0) InvalidGraphic(Kind, "the placeable header gives no units per inch");
    At = PlaceableSize;
  }
  if (!File.Holds(At, WmfHeaderSize)) InvalidGraphic(Kind, "the metafile header is cut short");
  const Word Type = File.U16(At), HeaderWords = File.U16(At + 2), Version = File.U16(At + 4);
  if ((Type != 1 && Type != 2) || HeaderWords != 9 || (Version != 0x0100 && Version != 0x0300))
    InvalidGraphic(Kind, "the metafile header is damaged");
  H.Objects = File.U16(At + 10);
  H.Records = At + WmfHeaderSize;
  if (!H.Placeable) H.Bounds = PlainBounds(File, H.Records, H.Inch);
  const Int64 W = Int64(H.Bounds.Right) - H.Bounds.Left, Ht = Int64(H.Bounds.Bottom) - H.Bounds.Top;
  if (W == 0 || Ht == 0) InvalidGraphic(Kind, "the picture's bounds are empty");
  H.Width = ToPixels(W, H.Inch);
  H.Height = ToPixels(Ht, H.Inch);
  H.MMWidth = ToHundredthsMM(W, H.Inch);
  H.MMHeight = ToHundredthsMM(Ht, H.Inch);
  CheckPictureSize(H.Width, H.Height);
  return H;
}

TMetafileHeader ReadEmf(const TRecord& File) {
  TMetafileHeader H;
  H.Format = TMetafileFormat::Emf;
  if (!File.Holds(0, EmfHeaderLeast)) InvalidGraphic(Kind, "the header is cut short");
  const DWORD HeaderSize = File.U32(4);
  if (File.U32(0) != 1 || File.U32(40) != EmfSignature || HeaderSize < EmfHeaderLeast ||
      HeaderSize % 4 != 0 || !File.Holds(0, HeaderSize))
    InvalidGraphic(Kind, "the header is damaged");
  // A size beyond the file is a file cut short: its records play as far as they are there.
  if (File.U32(48) < HeaderSize)
    InvalidGraphic(Kind, "the header's file size does not match the file");
  H.Bounds = Rect(File.I32(24), File.I32(28), File.I32(32), File.I32(36));
  H.Handles = File.U16(56);
  H.DevicePixels = {File.I32(72), File.I32(76)};
  H.DeviceMillimeters = {File.I32(80), File.I32(84)};
  if (H.Handles == 0 || H.Handles > MaxHandles) InvalidGraphic(Kind, "the object table is damaged");
  if (H.DevicePixels.X <= 0 || H.DevicePixels.Y <= 0 || H.DeviceMillimeters.X <= 0 ||
      H.DeviceMillimeters.Y <= 0)
    InvalidGraphic(Kind, "the reference device has no size");
  const Int64 W = Int64(H.Bounds.Right) - H.Bounds.Left, Ht = Int64(H.Bounds.Bottom) - H.Bounds.Top;
  if (W <= 0 || Ht <= 0) InvalidGraphic(Kind, "the frame is empty");
  H.MMWidth = static_cast<Integer>(std::min<Int64>(W, INT32_MAX));
  H.MMHeight = static_cast<Integer>(std::min<Int64>(Ht, INT32_MAX));
  H.Width = ToPixels(W, 2540);
  H.Height = ToPixels(Ht, 2540);
  CheckPictureSize(H.Width, H.Height);
  return H;
}

} // namespace

TMetafileHeader ReadMetafileHeader(const Byte* Data, std::size_t Size) {
  const TRecord File(Data, Size);
  if (File.Holds(0, 44) && File.U32(0) == 1 && File.U32(40) == EmfSignature) return ReadEmf(File);
  return ReadWmf(File);
}

} // namespace Platform
