// The enhanced metafile player: records of 32-bit sizes and coordinates, objects in the slots
// the records name, the picture's device space being the reference device's pixels (which the
// fixed mapping modes scale by too). EMF+ records ride in comments, which are passed over, so
// dual files play their EMF records.
//
// Every record type of the format is in one table: its name, the least size it has, and how it
// is played or why it is passed over. A record shorter than its fields, or whose counts run
// past it, is skipped and playback goes on; only a record size that cannot be true ends it.
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Metafiles/MetafileBitmaps.h"
#include "Platform/Graphics/Metafiles/MetafileObjects.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Platform {

namespace {

// With the top bit set, a slot number names a stock object instead of one the picture made:
// 0x80000005 is stock object 5.
constexpr DWORD StockFlag = 0x80000000;
constexpr DWORD StockDefaultPalette = 15;
// Type and size, a DWORD each. Handlers get the whole record, so their offsets count from the type
// and the first field is at 8.
constexpr std::size_t RecordHead = 8;

// The numbers as files store them. Poly and Short rely on their order: the 16-bit kinds stand
// together from 85 to 92, and 85 to 89 follow the order of 2 to 6. The gaps at 69, 107 and 117
// have no row in the table below, so such records are passed over.
enum : DWORD {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_SETBRUSHORGEX = 13,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETMAPPERFLAGS = 16,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETCOLORADJUSTMENT = 23,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_OFFSETCLIPRGN = 26,
  EMR_MOVETOEX = 27,
  EMR_SETMETARGN = 28,
  EMR_EXCLUDECLIPRECT = 29,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SCALEVIEWPORTEXTEX = 31,
  EMR_SCALEWINDOWEXTEX = 32,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ANGLEARC = 41,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_ARC = 45,
  EMR_CHORD = 46,
  EMR_PIE = 47,
  EMR_SELECTPALETTE = 48,
  EMR_CREATEPALETTE = 49,
  EMR_SETPALETTEENTRIES = 50,
  EMR_RESIZEPALETTE = 51,
  EMR_REALIZEPALETTE = 52,
  EMR_EXTFLOODFILL = 53,
  EMR_LINETO = 54,
  EMR_ARCTO = 55,
  EMR_POLYDRAW = 56,
  EMR_SETARCDIRECTION = 57,
  EMR_SETMITERLIMIT = 58,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_FLATTENPATH = 65,
  EMR_WIDENPATH = 66,
  EMR_SELECTCLIPPATH = 67,
  EMR_ABORTPATH = 68,
  EMR_GDICOMMENT = 70,
  EMR_FILLRGN = 71,
  EMR_FRAMERGN = 72,
  EMR_INVERTRGN = 73,
  EMR_PAINTRGN = 74,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_BITBLT = 76,
  EMR_STRETCHBLT = 77,
  EMR_MASKBLT = 78,
  EMR_PLGBLT = 79,
  EMR_SETDIBITSTODEVICE = 80,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTA = 83,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_POLYDRAW16 = 92,
  EMR_CREATEMONOBRUSH = 93,
  EMR_CREATEDIBPATTERNBRUSHPT = 94,
  EMR_EXTCREATEPEN = 95,
  EMR_POLYTEXTOUTA = 96,
  EMR_POLYTEXTOUTW = 97,
  EMR_SETICMMODE = 98,
  EMR_CREATECOLORSPACE = 99,
  EMR_SETCOLORSPACE = 100,
  EMR_DELETECOLORSPACE = 101,
  EMR_GLSRECORD = 102,
  EMR_GLSBOUNDEDRECORD = 103,
  EMR_PIXELFORMAT = 104,
  EMR_DRAWESCAPE = 105,
  EMR_EXTESCAPE = 106,
  EMR_SMALLTEXTOUT = 108,
  EMR_FORCEUFIMAPPING = 109,
  EMR_NAMEDESCAPE = 110,
  EMR_COLORCORRECTPALETTE = 111,
  EMR_SETICMPROFILEA = 112,
  EMR_SETICMPROFILEW = 113,
  EMR_ALPHABLEND = 114,
  EMR_SETLAYOUT = 115,
  EMR_TRANSPARENTBLT = 116,
  EMR_GRADIENTFILL = 118,
  EMR_SETLINKEDUFIS = 119,
  EMR_SETTEXTJUSTIFICATION = 120,
  EMR_COLORMATCHTOTARGETW = 121,
  EMR_CREATECOLORSPACEW = 122,
};

// The bitmap records' shared layout: the destination, a raster operation, the source origin,
// the source's transform and background colour, then the bitmap's colour usage, info header
// and pixels (offsets and sizes from the record's start), and for the stretching ones the
// source size.
namespace BlitAt {
// Byte offsets; the 24 before Dest are type, size and the bounds. Bitmap is the first of four
// DWORDs: header offset, header size, pixel offset and pixel size.
constexpr std::size_t Dest = 24, Rop = 40, Source = 44, Usage = 80, Bitmap = 84, SourceSize = 100;
// BITBLT ends with the bitmap's four DWORDs, 84 + 16 = 100; the stretching kinds add two for the
// source size, which makes 108.
constexpr std::size_t Least = 100, StretchLeast = 108;
// MASKBLT: the mask's origin, colour usage, info header and pixels follow the bitmap.
constexpr std::size_t MaskOrigin = 100, MaskBitmap = 112, MaskLeast = 128;
} // namespace BlitAt
// STRETCHDIBITS and SETDIBITSTODEVICE: destination origin, source rectangle, info header and
// pixels, colour usage, then the raster operation and destination size (stretching) or the
// scan range.
namespace DibitsAt {
// Unlike in BlitAt, the colour usage follows the bitmap's four DWORDs. Offset 72 is a destination
// size only in the stretching kind; the other one has part of its scan range there.
constexpr std::size_t Dest = 24, Source = 32, Bitmap = 48, Usage = 64, Rop = 68, DestSize = 72;
constexpr std::size_t Least = 76, StretchLeast = 80;
} // namespace DibitsAt

// Sizes are kept as edges, and DrawBitmap takes them back as differences. A part with no raster
// operation of its own is copied.
struct TBitmapPart {
  TRect Dest, Source; // origins and sizes as Bounds gives them
  DWORD Rop = SRCCOPY;
};

// The state of one playback, which the handlers in the record table work on: the device context,
// the objects by slot, the picture's own saved states and its palette. A handler leaves a damaged
// record by throwing EDamagedRecord, which PlayRecord catches. What must be freed by hand is
// therefore made only once the reads that can fail are over.
class TEmfPlayer {
public:
  TEmfPlayer(HDC DC, const TMetafileHeader& Header) : FDC(DC), FObjects(Header.Handles) {}

  HDC DC() const { return FDC; }
  TMetafileObjects& Objects() { return FObjects; }
  // Only a save that worked is counted, so FSaved stays equal to what the picture may restore.
  void Save() {
    if (SaveDC(FDC) > 0) ++FSaved;
  }
  // Takes relative levels only. With FSaved at 2, level -2 undoes both saves and leaves 0, while
  // -3, zero or a positive level is ignored. The level is negated in 64 bits, because the smallest
  // Integer has no positive counterpart in its own type.
  void Restore(Integer Level) {
    // Only states the picture saved itself: the player's own are out of its reach.
    if (Level < 0 && -Int64(Level) <= FSaved && RestoreDC(FDC, Level)) FSaved += Level;
  }
  void DeleteSlot(DWORD Index) {
    // FPalette points at an object of the table, so it is let go before that object is deleted;
    // Bitmap then uses the default palette instead of freed colours.
    if (FObjects.At(Index) == FPalette) FPalette = nullptr;
    FObjects.Delete(Index);
  }

  // Arc, Chord, Pie and ArcTo: the bounds, then the start and end points.
  template <class F> void ArcCall(F Draw, const TRecord& R) {
    const TRect B = Rect(R.I32(8), R.I32(12), R.I32(16), R.I32(20));
    Draw(FDC, B.Left, B.Top, B.Right, B.Bottom, R.I32(24), R.I32(28), R.I32(32), R.I32(36));
  }
  void Poly(DWORD Type, const TRecord& R);
  void PolyPoly(DWORD Type, const TRecord& R);
  void PolyDraw(DWORD Type, const TRecord& R);
  void Select(DWORD Index);
  void SelectPalette(DWORD Index);
  void CreatePen(const TRecord& R);
  void CreateExtPen(const TRecord& R);
  void CreateBrush(const TRecord& R);
  void CreatePatternBrush(const TRecord& R);
  void CreatePalette(const TRecord& R);
  void Text(const TRecord& R, bool Wide);
  void SmallText(const TRecord& R);
  void ClipRegion(const TRecord& R);
  void RegionCall(DWORD Type, const TRecord& R);
  void Blit(DWORD Type, const TRecord& R);
  void MaskBlit(const TRecord& R);
  void Dibits(DWORD Type, const TRecord& R);
  void GradientFill(const TRecord& R);

private:
  std::vector<TPoint> Points(const TRecord& R, std::size_t At, DWORD Count, bool Short) const;
  std::unique_ptr<TDibSection> Bitmap(const TRecord& R, std::size_t At, DWORD Usage,
                                      bool KeepAlpha = false) const;
  void DrawBitmap(const TDibSection& Image, const TBitmapPart& Part);
  TRegion DeviceRegion(const TRecord& Data) const;
  template <class F> void InDeviceSpace(F&& Fn);

  HDC FDC;
  TMetafileObjects FObjects;
  // States the picture saved and has not restored yet.
  Int64 FSaved = 0;
  // The palette the picture selected, owned by FObjects; null stands for the default one.
  TMetafilePalette* FPalette = nullptr;
};

TRect RectAt(const TRecord& R, std::size_t At) {
  return Rect(R.I32(At), R.I32(At + 4), R.I32(At + 8), R.I32(At + 12));
}

TPoint PointAt(const TRecord& R, std::size_t At) {
  return {R.I32(At), R.I32(At + 4)};
}

// Origin and size, as the records store them, to a rectangle.
TRect SizedAt(const TRecord& R, std::size_t Origin, std::size_t Size) {
  const TPoint O = PointAt(R, Origin), S = PointAt(R, Size);
  return Bounds(O.X, O.Y, S.X, S.Y);
}

XFORM XformAt(const TRecord& R, std::size_t At) {
  return {R.F32(At), R.F32(At + 4), R.F32(At + 8), R.F32(At + 12), R.F32(At + 16), R.F32(At + 20)};
}

// True for the kinds whose points are pairs of signed 16-bit numbers.
bool Short(DWORD Type) {
  return Type >= EMR_POLYBEZIER16 && Type <= EMR_POLYDRAW16;
}

std::vector<TPoint> TEmfPlayer::Points(const TRecord& R, std::size_t At, DWORD Count,
                                       bool Short) const {
  const std::size_t Each = Short ? 4 : 8;
  // Checked before the vector is made, so a false count cannot claim more memory than the record
  // has bytes to account for: 1000 short points need 4000 bytes from At on.
  R.Require(At, Count, Each);
  std::vector<TPoint> P(Count);
  for (DWORD I = 0; I < Count; ++I, At += Each)
    P[I] = Short ? TPoint{R.I16(At), R.I16(At + 2)} : PointAt(R, At);
  return P;
}

void TEmfPlayer::Poly(DWORD Type, const TRecord& R) {
  // Bounds, count, points.
  const DWORD Count = R.U32(24);
  const auto P = Points(R, 28, Count, Short(Type));
  const int N = static_cast<int>(P.size());
  // A 16-bit kind is 83 above its 32-bit twin, so 86 becomes 3 and both polygons share a case. The
  // points are already widened by then, and nothing below depends on how they were stored.
  switch (Short(Type) ? Type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : Type) {
  case EMR_POLYBEZIER:
    PolyBezier(FDC, P.data(), Count);
    break;
  case EMR_POLYGON:
    Polygon(FDC, P.data(), N);
    break;
  case EMR_POLYLINE:
    Polyline(FDC, P.data(), N);
    break;
  case EMR_POLYBEZIERTO:
    PolyBezierTo(FDC, P.data(), Count);
    break;
  default: // EMR_POLYLINETO
    PolylineTo(FDC, P.data(), N);
    break;
  }
}

void TEmfPlayer::PolyPoly(DWORD Type, const TRecord& R) {
  // Bounds, polygon count, point count, the polygons' counts, the points.
  const DWORD Polys = R.U32(24), Total = R.U32(28);
  // Makes sure of the counts before the vector is sized by Polys.
  R.Require(32, Polys, 4);
  std::vector<DWORD> Counts(Polys);
  // Summed in 64 bits: in 32, huge counts could wrap round to the stated total. The drawing calls
  // walk the points by these counts, so a sum above Total would take them past the end of P.
  Int64 Sum = 0;
  for (DWORD I = 0; I < Polys; ++I)
    Sum += Counts[I] = R.U32(32 + std::size_t(I) * 4);
  if (Sum != Total) throw EDamagedRecord("a poly-polygon's counts do not add up");
  // The points begin behind the counts: with two polygons at 32 + 2 * 4 = 40.
  const auto P = Points(R, 32 + std::size_t(Polys) * 4, Total, Short(Type));
  if (Type == EMR_POLYPOLYGON || Type == EMR_POLYPOLYGON16) {
    // PolyPolygon takes signed counts and PolyPolyline unsigned ones, hence the copy for one of
    // them.
    const std::vector<int> Ints(Counts.begin(), Counts.end());
    PolyPolygon(FDC, P.data(), Ints.data(), static_cast<int>(Polys));
  } else {
    PolyPolyline(FDC, P.data(), Counts.data(), Polys);
  }
}

void TEmfPlayer::PolyDraw(DWORD Type, const TRecord& R) {
  // Bounds, count, points, then a type byte a point: move, line or Bézier, with a flag that
  // closes the figure.
  constexpr Byte PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6;
  const DWORD Count = R.U32(24);
  const auto P = Points(R, 28, Count, Short(Type));
  // Five short points end at 28 + 5 * 4 = 48, five long ones at 68, and the type bytes start
  // there.
  const std::size_t TypesAt = 28 + std::size_t(Count) * (Short(Type) ? 4 : 8);
  R.Require(TypesAt, Count);
  TPoint Start;
  // Moving is the way to learn the current position, which comes back as the old one; the second
  // call restores it. A list that opens with a line instead of a move then closes to where drawing
  // stood before the record.
  MoveToEx(FDC, 0, 0, &Start);
  MoveToEx(FDC, Start.X, Start.Y, nullptr);
  for (DWORD I = 0; I < Count; ++I) {
    const Byte Kind = R.U8(TypesAt + I);
    // The closing flag is masked off before the kind is compared, so 3 is a line that closes its
    // figure and 5 a Bézier point that does.
    if ((Kind & ~PT_CLOSEFIGURE) == PT_MOVETO) {
      MoveToEx(FDC, P[I].X, P[I].Y, nullptr);
      Start = P[I];
      continue;
    }
    if ((Kind & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
      // A curve takes this point and the two after it. PolyBezierTo reads all three at once, so
      // they must exist before the call.
      if (I + 2 >= Count) throw EDamagedRecord("a Bezier in a point list is cut short");
      PolyBezierTo(FDC, &P[I], 3);
      // Two are skipped here and the third by the loop's own step.
      I += 2;
    } else if ((Kind & ~PT_CLOSEFIGURE) == PT_LINETO) {
      LineTo(FDC, P[I].X, P[I].Y);
    } else {
      throw EDamagedRecord("a point list names an unknown point type");
    }
    if (R.U8(TypesAt + I) & PT_CLOSEFIGURE) {
      // The line draws the closing side and brings the position back to the start. CloseFigure
      // matters inside a path, where it joins the two ends instead of leaving them as separate
      // line ends.
      LineTo(FDC, Start.X, Start.Y);
      CloseFigure(FDC);
    }
  }
}

void TEmfPlayer::Select(DWORD Index) {
  if (Index & StockFlag) {
    // A number that names no stock object leaves the current selection as it is.
    if (HGDIOBJ Stock = GetStockObject(static_cast<int>(Index & ~StockFlag)))
      SelectObject(FDC, Stock);
    return;
  }
  // An empty slot changes nothing either, which is why the creating handlers below put a
  // substitute into the slot when the real object cannot be made.
  if (HGDIOBJ Object = FObjects.At(Index)) SelectObject(FDC, Object);
}

void TEmfPlayer::SelectPalette(DWORD Index) {
  // The palette is remembered here and not selected into the device context; Bitmap uses it for
  // pictures whose colours are palette entries. A slot that holds something other than a palette
  // leaves the choice as it was.
  if (Index == (StockFlag | StockDefaultPalette)) FPalette = nullptr;
  if (auto* P = GdiObjectAs<TMetafilePalette>(FObjects.At(Index))) FPalette = P;
}

void TEmfPlayer::CreatePen(const TRecord& R) {
  // Slot, style, width (x and an unused y), colour.
  LOGPEN P;
  P.lopnStyle = R.U32(12);
  P.lopnWidth = {R.I32(16), R.I32(20)};
  P.lopnColor = R.U32(24);
  // The pen's type and end bits count too: keep them as an extended pen would.
  const DWORD Width = static_cast<DWORD>(std::max(P.lopnWidth.X, 0));
  // Widths 0 and 1 give a cosmetic pen, one device pixel wide at any scale; from 2 on the pen is
  // geometric and scales with the picture. A negative width was raised to 0 above.
  const DWORD Type = Width > 1 ? PS_GEOMETRIC : PS_COSMETIC;
  // The type bits of the record's style are cleared first, so they cannot contradict the type just
  // chosen from the width.
  FObjects.Put(R.U32(8), ExtCreatePen((P.lopnStyle & ~PS_TYPE_MASK) | Type, Width,
                                      {BS_SOLID, P.lopnColor, 0}, 0, nullptr));
}

void TEmfPlayer::CreateExtPen(const TRecord& R) {
  // Slot, a bitmap's place (unused), style, width, brush, dash count and dashes.
  const DWORD Style = R.U32(28), Width = R.U32(32);
  const LOGBRUSH Brush{R.U32(36), R.U32(40), R.U32(44)};
  const DWORD Count = R.U32(48);
  std::vector<DWORD> Dashes;
  // Only a user style has dashes. For other styles the count is not looked at, so a stray number
  // there does not make the record damaged.
  if ((Style & PS_STYLE_MASK) == PS_USERSTYLE) {
    R.Require(52, Count, 4);
    for (DWORD I = 0; I < Count; ++I)
      Dashes.push_back(R.U32(52 + std::size_t(I) * 4));
  }
  // Hatched and patterned pens are drawn in their plain colour. A null brush stays null, so that
  // an invisible pen does not turn visible.
  const LOGBRUSH Solid{Brush.lbStyle == BS_NULL ? BS_NULL : BS_SOLID, Brush.lbColor, 0};
  HPEN Pen = ExtCreatePen(Style, Width, Solid, static_cast<DWORD>(Dashes.size()),
                          Dashes.empty() ? nullptr : Dashes.data());
  // A combination that ExtCreatePen refuses becomes a solid pen of width 1 in the same colour. The
  // slot is filled either way, and a later select does not keep the pen before it.
  FObjects.Put(R.U32(8), Pen != nullptr ? Pen : ExtCreatePen(PS_SOLID, 1, Solid, 0, nullptr));
}

void TEmfPlayer::CreateBrush(const TRecord& R) {
  // Slot, style, colour, hatch.
  const LOGBRUSH B{R.U32(12), R.U32(16), R.U32(20)};
  HBRUSH Brush = CreateBrushIndirect(B);
  // When the style cannot be made, the record's colour as a solid brush is the nearest thing, and
  // the slot is not left empty.
  FObjects.Put(R.U32(8), Brush != nullptr ? Brush : CreateSolidBrush(B.lbColor));
}

void TEmfPlayer::CreatePatternBrush(const TRecord& R) {
  // Slot, colour usage, then the bitmap's info header and pixels.
  const DWORD Index = R.U32(8);
  auto Dib = Bitmap(R, 16, R.U32(12));
  // Qualified because the member function of the same name hides the drawing library's.
  HBRUSH Brush = Dib ? Platform::CreatePatternBrush(Dib.get()) : nullptr;
  // A bitmap that cannot be decoded leaves a mid-grey brush in the slot; shapes that should carry
  // the pattern are then still filled, and not with whatever brush was selected earlier.
  FObjects.Put(Index, Brush != nullptr ? Brush : CreateSolidBrush(0x808080));
}

void TEmfPlayer::CreatePalette(const TRecord& R) {
  // Slot, version, entry count, entries of red, green, blue and flags.
  const DWORD Index = R.U32(8);
  // The version takes the 16 bits at 12, so the count is at 14 and the entries start at 16.
  const Word Count = R.U16(14);
  R.Require(16, Count, 4);
  // Made after Require has vouched for all the entries, so damage cannot end the loop and lose the
  // bare pointer before Put takes it over.
  auto* Palette = new TMetafilePalette;
  for (Word I = 0; I < Count; ++I) {
    const std::size_t At = 16 + std::size_t(I) * 4;
    // The record has red first and a DIB's colour table blue first, so the order is turned round.
    // The entry's flags are dropped.
    Palette->Colours.push_back({R.U8(At + 2), R.U8(At + 1), R.U8(At), 0});
  }
  FObjects.Put(Index, Palette);
}

void TEmfPlayer::Text(const TRecord& R, bool Wide) {
  // Bounds, graphics mode, two scales, then the text: reference point, character count,
  // string offset, options, rectangle, advances offset.
  constexpr DWORD ETO_NO_RECT = 0x100;
  const TPoint Ref = PointAt(R, 36);
  const DWORD Chars = R.U32(44), StringAt = R.U32(48), Options = R.U32(52);
  const TRect Box = RectAt(R, 56);
  const DWORD DxAt = R.U32(72);
  const std::size_t CharSize = Wide ? 2 : 1;
  // StringAt counts from the start of the record. This check covers the reads of the characters
  // below, for wide and narrow text alike.
  R.Require(StringAt, Chars, CharSize);
  // Advances across, and with ETO_PDY down too, in pairs.
  const bool Pairs = Options & ETO_PDY;
  std::vector<Integer> Dx, Dy;
  // Advances are optional: with offset 0, or an array that does not fit the record, Dx stays
  // empty, the text is spaced by its font and the record still counts as sound.
  if (DxAt != 0 && R.Holds(DxAt, Chars, Pairs ? 8 : 4)) {
    Dx.resize(Chars);
    Dy.resize(Chars);
    for (DWORD I = 0; I < Chars; ++I) {
      // In pairs, character 3 has its entry at DxAt + 24: the advance across first, the one down 4
      // bytes later.
      Dx[I] = R.I32(DxAt + std::size_t(I) * (Pairs ? 8 : 4));
      Dy[I] = Pairs ? R.I32(DxAt + std::size_t(I) * 8 + 4) : 0;
    }
  }
  // The rectangle is handed on only when an option makes use of it and the record does not say
  // that it has none. Drawn keeps those two options alone; the others in the record are not passed
  // to the drawing call.
  const bool HasRect = (Options & (ETO_OPAQUE | ETO_CLIPPED)) && !(Options & ETO_NO_RECT);
  UINT Drawn = Options & (ETO_OPAQUE | ETO_CLIPPED);
  std::u16string S;
  if (Wide) {
    S.resize(Chars);
    for (DWORD I = 0; I < Chars; ++I)
      S[I] = static_cast<char16_t>(R.U16(StringAt + std::size_t(I) * 2));
  }
  const char* Bytes = reinterpret_cast<const char*>(R.Span(StringAt, Chars));
  // Draws Count characters from First on at a given point. Text and advances are shifted together,
  // so each character keeps its own advance. Drawn is changed through the reference: if a later
  // run filled the rectangle again, it would cover the runs already drawn.
  auto Run = [&](std::size_t First, std::size_t Count, Integer X, Integer Y) {
    const Integer* Advances = Dx.empty() ? nullptr : Dx.data() + First;
    if (Wide)
      ExtTextOutW(FDC, X, Y, Drawn, HasRect ? &Box : nullptr, S.data() + First, UINT(Count),
                  Advances);
    else
      ExtTextOutA(FDC, X, Y, Drawn, HasRect ? &Box : nullptr, Bytes + First, UINT(Count), Advances);
    Drawn &= ~ETO_OPAQUE; // the rectangle is filled once
  };
  // Characters raised or lowered by their vertical advances are drawn in runs on one line each;
  // text aligned other than from its left or moving the current position stays on one line.
  const bool Moves = std::any_of(Dy.begin(), Dy.end(), [](Integer V) { return V != 0; });
  // TA_CENTER is 6 and includes the bit of TA_RIGHT, 2, so one mask finds both alignments. Each
  // separate run would be centred or right-aligned by itself, and would end up in the wrong place.
  if (!Moves || (GetTextAlign(FDC) & (TA_CENTER | TA_UPDATECP)) != 0) {
    Run(0, Chars, Ref.X, Ref.Y);
    return;
  }
  // The position is summed in 64 bits and clamped only where it is handed on, so large advances
  // cannot overflow it.
  Int64 X = Ref.X, Y = Ref.Y;
  for (std::size_t First = 0; First < Chars;) {
    std::size_t End = First + 1;
    Int64 RunWidth = Dx[First];
    // A run ends with the first character that has a vertical advance, since that moves whatever
    // comes after it. With Dy of 0, 5 and 0 the runs are characters 0 and 1, then 2; the second
    // starts at X + Dx[0] + Dx[1] and Y + 5.
    while (End < Chars && Dy[End - 1] == 0)
      RunWidth += Dx[End++];
    Run(First, End - First, static_cast<Integer>(std::clamp<Int64>(X, INT32_MIN, INT32_MAX)),
        static_cast<Integer>(std::clamp<Int64>(Y, INT32_MIN, INT32_MAX)));
    X += RunWidth;
    Y += Dy[End - 1];
    First = End;
  }
}

void TEmfPlayer::SmallText(const TRecord& R) {
  // Reference point, count, options, graphics mode, two scales, the rectangle (unless
  // NoRect), the characters (bytes with SmallChars).
  constexpr DWORD NoRect = 0x100, SmallChars = 0x200;
  const TPoint Ref = PointAt(R, 8);
  const DWORD Chars = R.U32(16), Options = R.U32(20);
  // The fixed fields end at 36. The rectangle, when there is one, takes 16 bytes more, so the
  // characters begin at 36 or at 52.
  std::size_t At = 36;
  TRect Box;
  if (!(Options & NoRect)) {
    Box = RectAt(R, At);
    At += 16;
  }
  const TRect* Rect = (Options & NoRect) ? nullptr : &Box;
  const UINT Drawn = Options & (ETO_OPAQUE | ETO_CLIPPED);
  if (Options & SmallChars) {
    ExtTextOutA(FDC, Ref.X, Ref.Y, Drawn, Rect, reinterpret_cast<const char*>(R.Span(At, Chars)),
                Chars, nullptr);
    return;
  }
  // As in Text, the count is checked before the string is sized by it.
  R.Require(At, Chars, 2);
  std::u16string S(Chars, u'\0');
  for (DWORD I = 0; I < Chars; ++I)
    S[I] = static_cast<char16_t>(R.U16(At + std::size_t(I) * 2));
  ExtTextOutW(FDC, Ref.X, Ref.Y, Drawn, Rect, S.data(), Chars, nullptr);
}

// Region rectangles are in the picture's device pixels; the DC keeps its clip in its own.
TRegion TEmfPlayer::DeviceRegion(const TRecord& Data) const {
  const TRegion Picture = RecordRegion(Data);
  TAffine Placement;
  GetPicturePlacement(FDC, Placement);
  TRegion Result;
  for (const TRect& R : Picture.Rects()) {
    // The corners are placed one by one and sorted afterwards, because a mirrored placement puts
    // the picture's left edge on the right or its top at the bottom.
    const TPointF A = Placement.Apply(R.Left, R.Top), B = Placement.Apply(R.Right, R.Bottom);
    auto Whole = [](double V) {
      // Rounds to the nearest whole number, halves upwards: 10.5 gives 11 and -10.5 gives -10.
      // Rectangles that share an edge get the same number for it, so no gap opens between them.
      // The clamp keeps the value within what an Integer can hold.
      return static_cast<Integer>(std::clamp(std::floor(V + 0.5), -1e9, 1e9));
    };
    Result.Combine(Result,
                   TRegion(Rect(Whole(std::min(A.X, B.X)), Whole(std::min(A.Y, B.Y)),
                                Whole(std::max(A.X, B.X)), Whole(std::max(A.Y, B.Y)))),
                   RGN_OR);
  }
  return Result;
}

void TEmfPlayer::ClipRegion(const TRecord& R) {
  // Region size, mode, region.
  const DWORD Size = R.U32(8);
  const int Mode = static_cast<int>(R.U32(12));
  // Size 0 means that no region follows. In copy mode this takes the clip away; in the other modes
  // there is nothing to combine with, and the clip stays.
  if (Size == 0) {
    if (Mode == RGN_COPY) SelectClipRgn(FDC, nullptr);
    return;
  }
  // The region is read before its handle is made: a damaged one must leave nothing behind.
  TRegion Area = DeviceRegion(R.Sub(16, Size));
  // The handle exists only to carry Area into the call below and is deleted straight after it.
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  ExtSelectClipRgn(FDC, Region, Mode);
  Platform::DeleteObject(Region);
}

// Fn with the page mapping undone: region records are in the picture's device pixels.
template <class F> void TEmfPlayer::InDeviceSpace(F&& Fn) {
  // The guard brings the picture's own mapping back when Fn is done, also when it leaves by an
  // exception.
  TDCStateGuard Guard(FDC);
  ModifyWorldTransform(FDC, nullptr, MWT_IDENTITY);
  // MM_TEXT makes a unit one pixel but leaves the origins as the picture set them, so both are
  // zeroed after it. The world transform has to go separately, as it applies on top of the mapping
  // mode.
  SetMapMode(FDC, MM_TEXT);
  SetWindowOrgEx(FDC, 0, 0, nullptr);
  SetViewportOrgEx(FDC, 0, 0, nullptr);
  Fn();
}

void TEmfPlayer::RegionCall(DWORD Type, const TRecord& R) {
  // Bounds, region size, then the brush (filling and framing), the frame's size (framing), the
  // region.
  const DWORD Size = R.U32(24);
  // FILLRGN has a brush slot at 28, which puts its region at 32. FRAMERGN also has the frame's
  // width and height at 32 and 36, so its region is at 40. The other two go straight on at 28.
  const std::size_t DataAt = Type == EMR_FILLRGN ? 32 : Type == EMR_FRAMERGN ? 40 : 28;
  // Not sent through DeviceRegion as a clip is: this region is drawn through the context in the
  // picture's device space, where its coordinates hold as they are.
  TRegion Area = RecordRegion(R.Sub(DataAt, Size));
  // PAINTRGN names no brush and fills with the current one, so it can share the FillRgn branch
  // below.
  HBRUSH Brush = Type == EMR_FILLRGN || Type == EMR_FRAMERGN
                     ? static_cast<HBRUSH>(GdiObjectAs<TGdiBrush>(FObjects.At(R.U32(28))))
                     : GetCurrentBrush(FDC);
  const TPoint Frame = Type == EMR_FRAMERGN ? PointAt(R, 32) : TPoint{};
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  InDeviceSpace([&] {
    if (Type == EMR_FRAMERGN)
      FrameRgn(FDC, Region, Brush, Frame.X, Frame.Y);
    else if (Type == EMR_INVERTRGN)
      InvertRgn(FDC, Region);
    else
      FillRgn(FDC, Region, Brush);
  });
  Platform::DeleteObject(Region);
}

std::unique_ptr<TDibSection> TEmfPlayer::Bitmap(const TRecord& R, std::size_t At, DWORD Usage,
                                                bool KeepAlpha) const {
  // Offset and size of the info header, then of the pixels.
  const DWORD BmiAt = R.U32(At), BmiSize = R.U32(At + 4);
  const DWORD BitsAt = R.U32(At + 8), BitsSize = R.U32(At + 12);
  // Usage tells whether the bitmap's colour table holds colours or indices into a palette; for
  // indices the picture's selected palette supplies the colours, or the default one if none is
  // selected.
  const TDibColours Colours{Usage, FPalette ? &FPalette->Colours : &DefaultLogicalPalette()};
  // Both offsets count from the start of the record. The result is null when the bitmap cannot be
  // decoded, and each caller must check for that.
  return RecordDib(R.Sub(BmiAt, BmiSize), R.Sub(BitsAt, BitsSize), Colours, KeepAlpha);
}

void TEmfPlayer::DrawBitmap(const TDibSection& Image, const TBitmapPart& P) {
  const TRect &D = P.Dest, &S = P.Source;
  StretchDIBSection(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top,
                    const_cast<TDibSection*>(&Image), S.Left, S.Top, S.Right - S.Left,
                    S.Bottom - S.Top, P.Rop);
}

// A 32-bit premultiplied copy of Image whose pixels Keep(X, Y, Pixel) refuses are transparent.
template <class F> std::unique_ptr<TDibSection> Keyed(const TDibSection& Image, F&& Keep) {
  auto Out = ConvertDib(Image, 32);
  for (Integer Y = 0; Y < Out->Height(); ++Y) {
    Byte* P = Out->ScanLine(Y);
    for (Integer X = 0; X < Out->Width(); ++X, P += 4) {
      // Keep is asked before the pixel is changed, and sees its bytes as blue, green, red.
      const bool Shown = Keep(X, Y, P);
      P[3] = Shown ? 0xFF : 0;
      // With premultiplied alpha a colour is added to the destination as it stands, so a
      // transparent pixel must be black; any colour left in it would shine through.
      if (!Shown) P[0] = P[1] = P[2] = 0;
    }
  }
  return Out;
}

void TEmfPlayer::Blit(DWORD Type, const TRecord& R) {
  // BITBLT alone has no source size. It copies one to one, so its source takes the destination's
  // width and height.
  const bool Stretch = Type != EMR_BITBLT;
  TBitmapPart Part;
  Part.Dest = SizedAt(R, BlitAt::Dest, BlitAt::Dest + 8);
  Part.Rop = R.U32(BlitAt::Rop);
  const TPoint Origin = PointAt(R, BlitAt::Source);
  const TPoint Size =
      Stretch ? PointAt(R, BlitAt::SourceSize)
              : TPoint{Part.Dest.Right - Part.Dest.Left, Part.Dest.Bottom - Part.Dest.Top};
  Part.Source = Bounds(Origin.X, Origin.Y, Size.X, Size.Y);
  const TRect& D = Part.Dest;
  // Without a bitmap a blit is a raster operation with the brush.
  if (R.U32(BlitAt::Bitmap + 4) == 0) {
    // The two remaining kinds need a bitmap. Their Rop place holds a blend or a colour, which must
    // not reach PatBlt as a raster operation.
    if (Type == EMR_BITBLT || Type == EMR_STRETCHBLT)
      PatBlt(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Part.Rop);
    return;
  }
  const DWORD Usage = R.U32(BlitAt::Usage);
  if (Type == EMR_ALPHABLEND) {
    // The raster operation's place holds the blend: operation, flags, constant alpha, format.
    BLENDFUNCTION Blend{R.U8(BlitAt::Rop), 0, R.U8(BlitAt::Rop + 2), R.U8(BlitAt::Rop + 3)};
    // The fourth byte is asked for only when the blend uses per-pixel alpha.
    auto Image = Bitmap(R, BlitAt::Bitmap, Usage, (Blend.AlphaFormat & AC_SRC_ALPHA) != 0);
    if (!Image) return;
    // Per-pixel alpha needs 32-bit pixels; others blend by the constant alone.
    if (Image->BitCount() != 32) Blend.AlphaFormat = 0;
    AlphaBlendDIBSection(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Image.get(),
                         Part.Source.Left, Part.Source.Top, Size.X, Size.Y, Blend);
    return;
  }
  auto Image = Bitmap(R, BlitAt::Bitmap, Usage);
  // An undecodable bitmap is left out without an exception, so the record still counts as played.
  if (!Image) return;
  if (Type == EMR_TRANSPARENTBLT) {
    // The raster operation's place holds the colour that is not drawn.
    const COLORREF Key = Part.Rop;
    auto Shown = Keyed(*Image, [Key](Integer, Integer, const Byte* P) {
      // A COLORREF has red in its low byte while the pixel starts with blue: the bytes 00 80 FF
      // become 0x0080FF before the comparison. The key's top byte is no part of the colour and is
      // masked off.
      return (P[2] | (P[1] << 8) | (DWORD(P[0]) << 16)) != (Key & 0xFFFFFF);
    });
    // With the constant alpha at 255, the copy's own alpha alone decides what shows: pixels in the
    // key colour leave the destination as it was.
    AlphaBlendDIBSection(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Shown.get(),
                         Part.Source.Left, Part.Source.Top, Size.X, Size.Y,
                         {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    return;
  }
  DrawBitmap(*Image, Part);
}

void TEmfPlayer::MaskBlit(const TRecord& R) {
  // As a blit, with a monochrome mask choosing, pixel by pixel, the foreground raster operation
  // (mask 1, the low three bytes) or the background one (mask 0, the high byte's).
  constexpr DWORD DstCopyIndex = 0xAA;
  TBitmapPart Part;
  Part.Dest = SizedAt(R, BlitAt::Dest, BlitAt::Dest + 8);
  // 0xAACC0020, the usual masked copy, splits into the background AA, which keeps the destination,
  // and the foreground CC0020, which is SRCCOPY.
  const DWORD Rop4 = R.U32(BlitAt::Rop);
  Part.Rop = Rop4 & 0xFFFFFF;
  const TPoint Origin = PointAt(R, BlitAt::Source);
  Part.Source = Bounds(Origin.X, Origin.Y, Part.Dest.Right - Part.Dest.Left,
                       Part.Dest.Bottom - Part.Dest.Top);
  const TRect& D = Part.Dest;
  // Without a bitmap the foreground operation is done with the brush over the whole destination,
  // and a mask is not looked at.
  if (R.U32(BlitAt::Bitmap + 4) == 0) {
    PatBlt(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Part.Rop);
    return;
  }
  auto Image = Bitmap(R, BlitAt::Bitmap, R.U32(BlitAt::Usage));
  if (!Image) return;
  // The mask's colour usage is the DWORD just before its bitmap fields, at 108. A header size of 0
  // means that there is no mask.
  auto Mask = R.U32(BlitAt::MaskBitmap + 4) != 0
                  ? Bitmap(R, BlitAt::MaskBitmap, R.U32(BlitAt::MaskBitmap - 4))
                  : nullptr;
  // The mask counts where the background leaves the destination alone and the foreground
  // copies; any other pair is drawn by its foreground operation.
  if (!Mask || Mask->BitCount() != 8 || (Rop4 >> 24) != DstCopyIndex || Part.Rop != SRCCOPY) {
    DrawBitmap(*Image, Part);
    return;
  }
  const TPoint At = PointAt(R, BlitAt::MaskOrigin);
  // Only an 8-bit mask gets this far, so a pixel is one byte and a column number indexes the row
  // directly. Any value but 0 counts as mask 1.
  const TDibSection& M = *Mask;
  auto Shown = Keyed(*Image, [&](Integer X, Integer Y, const Byte*) {
    // The mask's origin lies on the source's origin: with a source from 10 and a mask from 2,
    // image column 13 looks at mask column 13 - 10 + 2 = 5. The sums are taken in 64 bits against
    // overflow, and pixels that fall outside the mask are not drawn.
    const Int64 MX = Int64(X) - Origin.X + At.X, MY = Int64(Y) - Origin.Y + At.Y;
    return MX >= 0 && MY >= 0 && MX < M.Width() && MY < M.Height() &&
           M.ScanLine(static_cast<Integer>(MY))[MX] != 0;
  });
  AlphaBlendDIBSection(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Shown.get(),
                       Part.Source.Left, Part.Source.Top, Part.Source.Right - Part.Source.Left,
                       Part.Source.Bottom - Part.Source.Top, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
}

void TEmfPlayer::Dibits(DWORD Type, const TRecord& R) {
  const bool Stretch = Type == EMR_STRETCHDIBITS;
  TBitmapPart Part;
  Part.Source = SizedAt(R, DibitsAt::Source, DibitsAt::Source + 8);
  const TPoint Origin = PointAt(R, DibitsAt::Dest);
  // SETDIBITSTODEVICE has neither a destination size nor a raster operation; it copies its source
  // rectangle one to one.
  const TPoint Size =
      Stretch ? PointAt(R, DibitsAt::DestSize)
              : TPoint{Part.Source.Right - Part.Source.Left, Part.Source.Bottom - Part.Source.Top};
  Part.Dest = Bounds(Origin.X, Origin.Y, Size.X, Size.Y);
  Part.Rop = Stretch ? R.U32(DibitsAt::Rop) : SRCCOPY;
  const TRect& D = Part.Dest;
  if (R.U32(DibitsAt::Bitmap + 4) == 0) {
    PatBlt(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Part.Rop);
    return;
  }
  auto Image = Bitmap(R, DibitsAt::Bitmap, R.U32(DibitsAt::Usage));
  if (!Image) return;
  // Source rows count from the bottom of a bottom-up bitmap.
  const TRecord Info = R.Sub(R.U32(DibitsAt::Bitmap), R.U32(DibitsAt::Bitmap + 4));
  TRect& S = Part.Source;
  // Only a header of 40 bytes or more has a 32-bit height at offset 8, and a positive one means
  // bottom-up. The decoded section counts its rows from the top, so the rectangle is turned over:
  // of 100 rows, 10 to 30 becomes 70 to 90.
  if (Info.Holds(8, 4) && Info.U32(0) >= 40 && Info.I32(8) > 0)
    S = {S.Left, Image->Height() - S.Bottom, S.Right, Image->Height() - S.Top};
  DrawBitmap(*Image, Part);
}

void TEmfPlayer::GradientFill(const TRecord& R) {
  constexpr DWORD GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1;
  const DWORD Vertices = R.U32(24), Parts = R.U32(28), Mode = R.U32(32);
  // A vertex takes 16 bytes: two coordinates, then red, green, blue and alpha of 16 bits each. The
  // alpha is not read.
  R.Require(36, Vertices, 16);
  struct TVertex {
    Integer X, Y;
    double Rgb[3];
  };
  std::vector<TVertex> V(Vertices);
  for (DWORD I = 0; I < Vertices; ++I) {
    const std::size_t At = 36 + std::size_t(I) * 16;
    // The colour is in the high byte of each channel, so 0xFF00 / 256 gives 255. Fractions are
    // kept, which makes the blend between two vertices finer.
    V[I] = {R.I32(At),
            R.I32(At + 4),
            {R.U16(At + 8) / 256.0, R.U16(At + 10) / 256.0, R.U16(At + 12) / 256.0}};
  }
  // Modes other than the two rectangle ones, triangles among them, are passed over and count as
  // played.
  if (Mode != GRADIENT_FILL_RECT_H && Mode != GRADIENT_FILL_RECT_V) return;
  const std::size_t MeshAt = 36 + std::size_t(Vertices) * 16;
  R.Require(MeshAt, Parts, 8);
  // A missing vertex throws in the middle of the loop below. The guard then still puts the context
  // back, while rectangles already filled stay drawn.
  TDCStateGuard Guard(FDC);
  SelectObject(FDC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  for (DWORD I = 0; I < Parts; ++I) {
    const DWORD A = R.U32(MeshAt + std::size_t(I) * 8), B = R.U32(MeshAt + std::size_t(I) * 8 + 4);
    if (A >= Vertices || B >= Vertices) throw EDamagedRecord("a gradient names a missing vertex");
    const TVertex& P = V[A];
    const TVertex& Q = V[B];
    const bool Across = Mode == GRADIENT_FILL_RECT_H;
    const Integer From = Across ? P.X : P.Y, To = Across ? Q.X : Q.Y;
    // A band for each unit of length, but no more than 256, since an 8-bit channel has no more
    // levels to show. At least one keeps the divisions below from dividing by zero when both
    // vertices share the coordinate.
    const Integer Steps = std::clamp(std::abs(To - From), 1, 256);
    for (Integer S = 0; S < Steps; ++S) {
      // Takes the colour at the middle of the band: with 4 bands T is 0.125, 0.375, 0.625 and
      // 0.875.
      const double T = (S + 0.5) / Steps;
      COLORREF C = 0;
      for (int K = 0; K < 3; ++K)
        C |= static_cast<COLORREF>(std::clamp(P.Rgb[K] + (Q.Rgb[K] - P.Rgb[K]) * T, 0.0, 255.0))
             << (8 * K);
      HBRUSH Band = CreateSolidBrush(C);
      HBRUSH Old = SelectObject(FDC, Band);
      // Both edges come from one formula, so each band ends exactly where the next begins. A
      // length of 1000 gives 256 bands with edges at 0, 3, 7, 11 and so on. Multiplying in 64 bits
      // before dividing keeps the product from overflowing.
      const Integer Lo = From + static_cast<Integer>(Int64(To - From) * S / Steps);
      const Integer Hi = From + static_cast<Integer>(Int64(To - From) * (S + 1) / Steps);
      if (Across)
        PatBlt(FDC, Lo, P.Y, Hi - Lo, Q.Y - P.Y, PATCOPY);
      else
        PatBlt(FDC, P.X, Lo, Q.X - P.X, Hi - Lo, PATCOPY);
      // The old brush goes back first, because a brush must not be deleted while it is selected.
      SelectObject(FDC, Old);
      Platform::DeleteObject(Band);
    }
  }
}

using THandler = void (*)(TEmfPlayer&, DWORD, const TRecord&);

// A row of the table that playback and EnhancedRecordKinds both read, so the list given out agrees
// with what is played. Each row has either a handler or a reason. PlayRecord compares Least before
// it calls Play, so handlers read their fixed fields without checks of their own; only the parts
// sized by counts need Require.
struct TEmfRecordType {
  DWORD Type;
  const char* Name;
  std::size_t Least; // bytes, the type and size included
  THandler Play;     // nullptr: passed over, for the reason Skipped gives
  const char* Skipped;
};

// A handler written in place: P the player, T the record type, R the whole record.
#define EMF_PLAY(...)                                                                              \
  [](TEmfPlayer& P, DWORD T, const TRecord& R) {                                                   \
    (void)P, (void)T, (void)R;                                                                     \
    __VA_ARGS__;                                                                                   \
  }

constexpr const char* NoColourManagement = "colours are drawn as given, without colour management";
constexpr const char* NoPaletteAnimation = "palette animation is not drawn";
constexpr const char* NotDrawn = "barely occurs in real files and is not drawn";

// Rows stand in the order of their numbers for the reader's sake, as FindType compares each in
// turn. A new type needs its number in the enum, its least size and either a handler or a reason
// here.
const TEmfRecordType EmfRecordTypes[] = {
    {EMR_HEADER, "EMR_HEADER", 88, nullptr, "read before playback"},
    {EMR_POLYBEZIER, "EMR_POLYBEZIER", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYGON, "EMR_POLYGON", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYLINE, "EMR_POLYLINE", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYBEZIERTO, "EMR_POLYBEZIERTO", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYLINETO, "EMR_POLYLINETO", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYPOLYLINE, "EMR_POLYPOLYLINE", 32, EMF_PLAY(P.PolyPoly(T, R)), nullptr},
    {EMR_POLYPOLYGON, "EMR_POLYPOLYGON", 32, EMF_PLAY(P.PolyPoly(T, R)), nullptr},
    {EMR_SETWINDOWEXTEX, "EMR_SETWINDOWEXTEX", 16,
     EMF_PLAY(SetWindowExtEx(P.DC(), R.I32(8), R.I32(12), nullptr)), nullptr},
    {EMR_SETWINDOWORGEX, "EMR_SETWINDOWORGEX", 16,
     EMF_PLAY(SetWindowOrgEx(P.DC(), R.I32(8), R.I32(12), nullptr)), nullptr},
    {EMR_SETVIEWPORTEXTEX, "EMR_SETVIEWPORTEXTEX", 16,
     EMF_PLAY(SetViewportExtEx(P.DC(), R.I32(8), R.I32(12), nullptr)), nullptr},
    {EMR_SETVIEWPORTORGEX, "EMR_SETVIEWPORTORGEX", 16,
     EMF_PLAY(SetViewportOrgEx(P.DC(), R.I32(8), R.I32(12), nullptr)), nullptr},
    {EMR_SETBRUSHORGEX, "EMR_SETBRUSHORGEX", 16,
     EMF_PLAY(SetBrushOrgEx(P.DC(), R.I32(8), R.I32(12), nullptr)), nullptr},
    {EMR_EOF, "EMR_EOF", 8, nullptr, "ends the picture"},
    {EMR_SETPIXELV, "EMR_SETPIXELV", 20, EMF_PLAY(SetPixel(P.DC(), R.I32(8), R.I32(12), R.U32(16))),
     nullptr},
    {EMR_SETMAPPERFLAGS, "EMR_SETMAPPERFLAGS", 12, nullptr,
     "fonts are matched by name and charset alone"},
    {EMR_SETMAPMODE, "EMR_SETMAPMODE", 12, EMF_PLAY(SetMapMode(P.DC(), R.I32(8))), nullptr},
    {EMR_SETBKMODE, "EMR_SETBKMODE", 12, EMF_PLAY(SetBkMode(P.DC(), R.I32(8))), nullptr},
    {EMR_SETPOLYFILLMODE, "EMR_SETPOLYFILLMODE", 12, EMF_PLAY(SetPolyFillMode(P.DC(), R.I32(8))),
     nullptr},
    {EMR_SETROP2, "EMR_SETROP2", 12, EMF_PLAY(SetROP2(P.DC(), R.I32(8))), nullptr},
    {EMR_SETSTRETCHBLTMODE, "EMR_SETSTRETCHBLTMODE", 12,
     EMF_PLAY(SetStretchBltMode(P.DC(), R.I32(8))), nullptr},
    {EMR_SETTEXTALIGN, "EMR_SETTEXTALIGN", 12, EMF_PLAY(SetTextAlign(P.DC(), R.U32(8))), nullptr},
    {EMR_SETCOLORADJUSTMENT, "EMR_SETCOLORADJUSTMENT", 8, nullptr, NoColourManagement},
    {EMR_SETTEXTCOLOR, "EMR_SETTEXTCOLOR", 12, EMF_PLAY(SetTextColor(P.DC(), R.U32(8))), nullptr},
    {EMR_SETBKCOLOR, "EMR_SETBKCOLOR", 12, EMF_PLAY(SetBkColor(P.DC(), R.U32(8))), nullptr},
    {EMR_OFFSETCLIPRGN, "EMR_OFFSETCLIPRGN", 16,
     EMF_PLAY(OffsetClipRgn(P.DC(), R.I32(8), R.I32(12))), nullptr},
    {EMR_MOVETOEX, "EMR_MOVETOEX", 16, EMF_PLAY(MoveToEx(P.DC(), R.I32(8), R.I32(12), nullptr)),
     nullptr},
    {EMR_SETMETARGN, "EMR_SETMETARGN", 8, nullptr, "the clip already bounds the picture"},
    {EMR_EXCLUDECLIPRECT, "EMR_EXCLUDECLIPRECT", 24, EMF_PLAY({
       const TRect C = RectAt(R, 8);
       ExcludeClipRect(P.DC(), C.Left, C.Top, C.Right, C.Bottom);
     }),
     nullptr},
    {EMR_INTERSECTCLIPRECT, "EMR_INTERSECTCLIPRECT", 24, EMF_PLAY({
       const TRect C = RectAt(R, 8);
       IntersectClipRect(P.DC(), C.Left, C.Top, C.Right, C.Bottom);
     }),
     nullptr},
    {EMR_SCALEVIEWPORTEXTEX, "EMR_SCALEVIEWPORTEXTEX", 24,
     EMF_PLAY(ScaleViewportExtEx(P.DC(), R.I32(8), R.I32(12), R.I32(16), R.I32(20), nullptr)),
     nullptr},
    {EMR_SCALEWINDOWEXTEX, "EMR_SCALEWINDOWEXTEX", 24,
     EMF_PLAY(ScaleWindowExtEx(P.DC(), R.I32(8), R.I32(12), R.I32(16), R.I32(20), nullptr)),
     nullptr},
    {EMR_SAVEDC, "EMR_SAVEDC", 8, EMF_PLAY(P.Save()), nullptr},
    {EMR_RESTOREDC, "EMR_RESTOREDC", 12, EMF_PLAY(P.Restore(R.I32(8))), nullptr},
    {EMR_SETWORLDTRANSFORM, "EMR_SETWORLDTRANSFORM", 32,
     EMF_PLAY(SetWorldTransform(P.DC(), XformAt(R, 8))), nullptr},
    {EMR_MODIFYWORLDTRANSFORM, "EMR_MODIFYWORLDTRANSFORM", 36, EMF_PLAY({
       const XFORM X = XformAt(R, 8);
       if (R.U32(32) == MWT_SET)
         SetWorldTransform(P.DC(), X);
       else
         ModifyWorldTransform(P.DC(), &X, R.U32(32));
     }),
     nullptr},
    {EMR_SELECTOBJECT, "EMR_SELECTOBJECT", 12, EMF_PLAY(P.Select(R.U32(8))), nullptr},
    {EMR_CREATEPEN, "EMR_CREATEPEN", 28, EMF_PLAY(P.CreatePen(R)), nullptr},
    {EMR_CREATEBRUSHINDIRECT, "EMR_CREATEBRUSHINDIRECT", 24, EMF_PLAY(P.CreateBrush(R)), nullptr},
    {EMR_DELETEOBJECT, "EMR_DELETEOBJECT", 12, EMF_PLAY(P.DeleteSlot(R.U32(8))), nullptr},
    {EMR_ANGLEARC, "EMR_ANGLEARC", 28,
     EMF_PLAY(AngleArc(P.DC(), R.I32(8), R.I32(12), R.U32(16), R.F32(20), R.F32(24))), nullptr},
    {EMR_ELLIPSE, "EMR_ELLIPSE", 24, EMF_PLAY({
       const TRect B = RectAt(R, 8);
       Ellipse(P.DC(), B.Left, B.Top, B.Right, B.Bottom);
     }),
     nullptr},
    {EMR_RECTANGLE, "EMR_RECTANGLE", 24, EMF_PLAY({
       const TRect B = RectAt(R, 8);
       Rectangle(P.DC(), B.Left, B.Top, B.Right, B.Bottom);
     }),
     nullptr},
    {EMR_ROUNDRECT, "EMR_ROUNDRECT", 32, EMF_PLAY({
       const TRect B = RectAt(R, 8);
       RoundRect(P.DC(), B.Left, B.Top, B.Right, B.Bottom, R.I32(24), R.I32(28));
     }),
     nullptr},
    {EMR_ARC, "EMR_ARC", 40, EMF_PLAY(P.ArcCall(Arc, R)), nullptr},
    {EMR_CHORD, "EMR_CHORD", 40, EMF_PLAY(P.ArcCall(Chord, R)), nullptr},
    {EMR_PIE, "EMR_PIE", 40, EMF_PLAY(P.ArcCall(Pie, R)), nullptr},
    {EMR_SELECTPALETTE, "EMR_SELECTPALETTE", 12, EMF_PLAY(P.SelectPalette(R.U32(8))), nullptr},
    {EMR_CREATEPALETTE, "EMR_CREATEPALETTE", 16, EMF_PLAY(P.CreatePalette(R)), nullptr},
    {EMR_SETPALETTEENTRIES, "EMR_SETPALETTEENTRIES", 20, nullptr, NoPaletteAnimation},
    {EMR_RESIZEPALETTE, "EMR_RESIZEPALETTE", 16, nullptr, NoPaletteAnimation},
    {EMR_REALIZEPALETTE, "EMR_REALIZEPALETTE", 8, nullptr,
     "the devices here have no hardware palette"},
    {EMR_EXTFLOODFILL, "EMR_EXTFLOODFILL", 24, nullptr,
     "flood fills depend on the device's pixels"},
    {EMR_LINETO, "EMR_LINETO", 16, EMF_PLAY(LineTo(P.DC(), R.I32(8), R.I32(12))), nullptr},
    {EMR_ARCTO, "EMR_ARCTO", 40, EMF_PLAY(P.ArcCall(ArcTo, R)), nullptr},
    {EMR_POLYDRAW, "EMR_POLYDRAW", 28, EMF_PLAY(P.PolyDraw(T, R)), nullptr},
    {EMR_SETARCDIRECTION, "EMR_SETARCDIRECTION", 12, EMF_PLAY(SetArcDirection(P.DC(), R.I32(8))),
     nullptr},
    {EMR_SETMITERLIMIT, "EMR_SETMITERLIMIT", 12,
     EMF_PLAY(SetMiterLimit(P.DC(), static_cast<float>(R.U32(8)), nullptr)), nullptr},
    {EMR_BEGINPATH, "EMR_BEGINPATH", 8, EMF_PLAY(BeginPath(P.DC())), nullptr},
    {EMR_ENDPATH, "EMR_ENDPATH", 8, EMF_PLAY(EndPath(P.DC())), nullptr},
    {EMR_CLOSEFIGURE, "EMR_CLOSEFIGURE", 8, EMF_PLAY(CloseFigure(P.DC())), nullptr},
    {EMR_FILLPATH, "EMR_FILLPATH", 8, EMF_PLAY(FillPath(P.DC())), nullptr},
    {EMR_STROKEANDFILLPATH, "EMR_STROKEANDFILLPATH", 8, EMF_PLAY(StrokeAndFillPath(P.DC())),
     nullptr},
    {EMR_STROKEPATH, "EMR_STROKEPATH", 8, EMF_PLAY(StrokePath(P.DC())), nullptr},
    {EMR_FLATTENPATH, "EMR_FLATTENPATH", 8, EMF_PLAY(FlattenPath(P.DC())), nullptr},
    // Widening is drawn as flattening: the path is then stroked or filled as it is.
    {EMR_WIDENPATH, "EMR_WIDENPATH", 8, EMF_PLAY(FlattenPath(P.DC())), nullptr},
    {EMR_SELECTCLIPPATH, "EMR_SELECTCLIPPATH", 12, EMF_PLAY(SelectClipPath(P.DC(), R.I32(8))),
     nullptr},
    {EMR_ABORTPATH, "EMR_ABORTPATH", 8, EMF_PLAY(AbortPath(P.DC())), nullptr},
    {EMR_GDICOMMENT, "EMR_GDICOMMENT", 12, nullptr,
     "comments, and the EMF+ records in them, carry nothing the EMF records do not draw"},
    {EMR_FILLRGN, "EMR_FILLRGN", 32, EMF_PLAY(P.RegionCall(T, R)), nullptr},
    {EMR_FRAMERGN, "EMR_FRAMERGN", 40, EMF_PLAY(P.RegionCall(T, R)), nullptr},
    {EMR_INVERTRGN, "EMR_INVERTRGN", 28, EMF_PLAY(P.RegionCall(T, R)), nullptr},
    {EMR_PAINTRGN, "EMR_PAINTRGN", 28, EMF_PLAY(P.RegionCall(T, R)), nullptr},
    {EMR_EXTSELECTCLIPRGN, "EMR_EXTSELECTCLIPRGN", 16, EMF_PLAY(P.ClipRegion(R)), nullptr},
    {EMR_BITBLT, "EMR_BITBLT", BlitAt::Least, EMF_PLAY(P.Blit(T, R)), nullptr},
    {EMR_STRETCHBLT, "EMR_STRETCHBLT", BlitAt::StretchLeast, EMF_PLAY(P.Blit(T, R)), nullptr},
    {EMR_MASKBLT, "EMR_MASKBLT", BlitAt::MaskLeast, EMF_PLAY(P.MaskBlit(R)), nullptr},
    {EMR_PLGBLT, "EMR_PLGBLT", 140, nullptr, NotDrawn},
    {EMR_SETDIBITSTODEVICE, "EMR_SETDIBITSTODEVICE", DibitsAt::Least, EMF_PLAY(P.Dibits(T, R)),
     nullptr},
    {EMR_STRETCHDIBITS, "EMR_STRETCHDIBITS", DibitsAt::StretchLeast, EMF_PLAY(P.Dibits(T, R)),
     nullptr},
    {EMR_EXTCREATEFONTINDIRECTW, "EMR_EXTCREATEFONTINDIRECTW", 104,
     EMF_PLAY(P.Objects().Put(R.U32(8), CreateRecordFont(R, {12, 4, 2}))), nullptr},
    {EMR_EXTTEXTOUTA, "EMR_EXTTEXTOUTA", 76, EMF_PLAY(P.Text(R, false)), nullptr},
    {EMR_EXTTEXTOUTW, "EMR_EXTTEXTOUTW", 76, EMF_PLAY(P.Text(R, true)), nullptr},
    {EMR_POLYBEZIER16, "EMR_POLYBEZIER16", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYGON16, "EMR_POLYGON16", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYLINE16, "EMR_POLYLINE16", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYBEZIERTO16, "EMR_POLYBEZIERTO16", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYLINETO16, "EMR_POLYLINETO16", 28, EMF_PLAY(P.Poly(T, R)), nullptr},
    {EMR_POLYPOLYLINE16, "EMR_POLYPOLYLINE16", 32, EMF_PLAY(P.PolyPoly(T, R)), nullptr},
    {EMR_POLYPOLYGON16, "EMR_POLYPOLYGON16", 32, EMF_PLAY(P.PolyPoly(T, R)), nullptr},
    {EMR_POLYDRAW16, "EMR_POLYDRAW16", 28, EMF_PLAY(P.PolyDraw(T, R)), nullptr},
    {EMR_CREATEMONOBRUSH, "EMR_CREATEMONOBRUSH", 32, EMF_PLAY(P.CreatePatternBrush(R)), nullptr},
    {EMR_CREATEDIBPATTERNBRUSHPT, "EMR_CREATEDIBPATTERNBRUSHPT", 32,
     EMF_PLAY(P.CreatePatternBrush(R)), nullptr},
    {EMR_EXTCREATEPEN, "EMR_EXTCREATEPEN", 52, EMF_PLAY(P.CreateExtPen(R)), nullptr},
    {EMR_POLYTEXTOUTA, "EMR_POLYTEXTOUTA", 40, nullptr, NotDrawn},
    {EMR_POLYTEXTOUTW, "EMR_POLYTEXTOUTW", 40, nullptr, NotDrawn},
    {EMR_SETICMMODE, "EMR_SETICMMODE", 12, nullptr, NoColourManagement},
    {EMR_CREATECOLORSPACE, "EMR_CREATECOLORSPACE", 12, nullptr, NoColourManagement},
    {EMR_SETCOLORSPACE, "EMR_SETCOLORSPACE", 12, nullptr, NoColourManagement},
    {EMR_DELETECOLORSPACE, "EMR_DELETECOLORSPACE", 12, nullptr, NoColourManagement},
    {EMR_GLSRECORD, "EMR_GLSRECORD", 12, nullptr, "OpenGL records need an OpenGL device"},
    {EMR_GLSBOUNDEDRECORD, "EMR_GLSBOUNDEDRECORD", 28, nullptr,
     "OpenGL records need an OpenGL device"},
    {EMR_PIXELFORMAT, "EMR_PIXELFORMAT", 48, nullptr, "OpenGL records need an OpenGL device"},
    {EMR_DRAWESCAPE, "EMR_DRAWESCAPE", 16, nullptr, "escapes carry printer data"},
    {EMR_EXTESCAPE, "EMR_EXTESCAPE", 16, nullptr, "escapes carry printer data"},
    {EMR_SMALLTEXTOUT, "EMR_SMALLTEXTOUT", 36, EMF_PLAY(P.SmallText(R)), nullptr},
    {EMR_FORCEUFIMAPPING, "EMR_FORCEUFIMAPPING", 16, nullptr,
     "fonts are matched by name and charset alone"},
    {EMR_NAMEDESCAPE, "EMR_NAMEDESCAPE", 20, nullptr, "escapes carry printer data"},
    {EMR_COLORCORRECTPALETTE, "EMR_COLORCORRECTPALETTE", 24, nullptr, NoColourManagement},
    {EMR_SETICMPROFILEA, "EMR_SETICMPROFILEA", 20, nullptr, NoColourManagement},
    {EMR_SETICMPROFILEW, "EMR_SETICMPROFILEW", 20, nullptr, NoColourManagement},
    {EMR_ALPHABLEND, "EMR_ALPHABLEND", BlitAt::StretchLeast, EMF_PLAY(P.Blit(T, R)), nullptr},
    {EMR_SETLAYOUT, "EMR_SETLAYOUT", 12, nullptr, "right-to-left layouts are not drawn"},
    {EMR_TRANSPARENTBLT, "EMR_TRANSPARENTBLT", BlitAt::StretchLeast, EMF_PLAY(P.Blit(T, R)),
     nullptr},
    {EMR_GRADIENTFILL, "EMR_GRADIENTFILL", 36, EMF_PLAY(P.GradientFill(R)), nullptr},
    {EMR_SETLINKEDUFIS, "EMR_SETLINKEDUFIS", 12, nullptr,
     "fonts are matched by name and charset alone"},
    {EMR_SETTEXTJUSTIFICATION, "EMR_SETTEXTJUSTIFICATION", 16, nullptr,
     "justification spacing is not drawn"},
    {EMR_COLORMATCHTOTARGETW, "EMR_COLORMATCHTOTARGETW", 24, nullptr, NoColourManagement},
    {EMR_CREATECOLORSPACEW, "EMR_CREATECOLORSPACEW", 12, nullptr, NoColourManagement},
};

#undef EMF_PLAY

const TEmfRecordType* FindType(DWORD Type) {
  for (const TEmfRecordType& T : EmfRecordTypes)
    if (T.Type == Type) return &T;
  return nullptr;
}

// Plays one record; false when it was damaged and skipped.
bool PlayRecord(TEmfPlayer& Player, DWORD Type, const TRecord& R) {
  const TEmfRecordType* Kind = FindType(Type);
  // Numbers the format does not define carry nothing to draw.
  if (Kind == nullptr || Kind->Play == nullptr) return true;
  // Only damage to the record is caught. Running out of memory, for one, ends the whole playback.
  // What a record drew before its damage showed remains.
  try {
    if (R.Size() < Kind->Least) throw EDamagedRecord("a record is shorter than its fields");
    Kind->Play(Player, Type, R);
    return true;
  } catch (const EDamagedRecord&) {
    return false;
  }
}

} // namespace

std::vector<TMetafileRecordKind> EnhancedRecordKinds() {
  std::vector<TMetafileRecordKind> Kinds;
  for (const TEmfRecordType& T : EmfRecordTypes)
    Kinds.push_back({T.Name, T.Play != nullptr, T.Skipped != nullptr ? T.Skipped : ""});
  return Kinds;
}

bool PlayEnhancedRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                         const TRect& Dest) {
  // The frame, in the reference device's pixels, onto Dest.
  const double PX = Header.DevicePixels.X / (Header.DeviceMillimeters.X * 100.0);
  // Header.Bounds is in hundredths of a millimetre, and PX and PY are pixels per such unit. A
  // device of 1920 pixels over 480 mm gives 1920 / 48000 = 0.04, so a frame 10000 wide covers 400
  // pixels; onto a Dest 200 wide, SX is then 0.5.
  const double PY = Header.DevicePixels.Y / (Header.DeviceMillimeters.Y * 100.0);
  const double FL = Header.Bounds.Left * PX, FT = Header.Bounds.Top * PY;
  const double FW = (double(Header.Bounds.Right) - Header.Bounds.Left) * PX;
  const double FH = (double(Header.Bounds.Bottom) - Header.Bounds.Top) * PY;
  const double SX = Dest.Width() / FW, SY = Dest.Height() / FH;
  // The offsets bring the frame's corner onto that of Dest. With FL = 40, SX = 0.5 and Dest.Left =
  // 10 the offset is -10, and pixel 40 lands on 20 - 10 = 10.
  BeginPicturePlacement(DC, TAffine::Scale(SX, SY, Dest.Left - FL * SX, Dest.Top - FT * SY), Dest);
  // The fixed mapping modes count in the reference device's pixels too.
  SetMetricResolution(DC, PX * 2540, PY * 2540);
  // World transforms work only in the advanced mode, so it must be set before the first record is
  // played.
  SetGraphicsMode(DC, GM_ADVANCED);
  ResetPlaybackState(DC, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));

  // Must be declared before Guard. Locals are destroyed in reverse, so Guard first takes the
  // picture's objects out of the context, and only then does the player's table free them.
  TEmfPlayer Player(DC, Header);
  // Back to the player's own state before the objects go.
  TDCStateGuard Guard(DC);
  const TRecord File(Data, Size);
  bool Whole = true;
  // Ends when fewer than 8 bytes are left, so a file without an EMR_EOF record plays to its end
  // and can still count as whole.
  for (std::size_t At = 0; File.Holds(At, RecordHead);) {
    const DWORD Type = File.U32(At), Length = File.U32(At + 4);
    // A size that cannot be true leaves no way to the next record.
    if (Length < RecordHead || Length % 4 != 0 || !File.Holds(At, Length)) return false;
    if (Type == EMR_EOF) break;
    if (At > 0 && Type == EMR_HEADER) Whole = false; // a second header is passed over
    // The operator &= evaluates its right side even when Whole is already false, so playback goes
    // on after a damaged record; a short-circuit && would stop drawing there. The record at 0 is
    // the header, which was read before playback.
    if (At > 0) Whole &= PlayRecord(Player, Type, File.Sub(At, Length));
    At += Length;
  }
  return Whole;
}

} // namespace Platform
