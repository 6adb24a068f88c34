// The enhanced metafile player: records of 32-bit sizes and coordinates, objects in the slots
// the records name, the picture's device space being the reference device's pixels. EMF+
// records ride in comments, which are skipped, so dual files play their EMF records.
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/MetafileBitmaps.h"
#include "Platform/Graphics/MetafileObjects.h"
#include "Platform/Graphics/MetafilePlayer.h"
#include "Platform/Graphics/MetafileRecords.h"

#include <cstring>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr DWORD StockFlag = 0x80000000;
// Each record opens with its type and byte length, four bytes apiece. Records are handed on with
// this head included, so the offsets below count from the record's start and its own fields begin
// at 8.
constexpr std::size_t RecordHead = 8;

// Members without a value count on from the one before, so adding, dropping or moving one shifts
// the types after it up to the next explicit value. Poly also relies on the 16-bit records keeping
// the order of the 32-bit ones.
enum : DWORD {
  EMR_HEADER = 1,
  EMR_POLYBEZIER,
  EMR_POLYGON,
  EMR_POLYLINE,
  EMR_POLYBEZIERTO,
  EMR_POLYLINETO,
  EMR_POLYPOLYLINE,
  EMR_POLYPOLYGON,
  EMR_SETWINDOWEXTEX,
  EMR_SETWINDOWORGEX,
  EMR_SETVIEWPORTEXTEX,
  EMR_SETVIEWPORTORGEX,
  EMR_SETBRUSHORGEX,
  EMR_EOF,
  EMR_SETPIXELV,
  EMR_SETMAPPERFLAGS,
  EMR_SETMAPMODE,
  EMR_SETBKMODE,
  EMR_SETPOLYFILLMODE,
  EMR_SETROP2,
  EMR_SETSTRETCHBLTMODE,
  EMR_SETTEXTALIGN,
  EMR_SETCOLORADJUSTMENT,
  EMR_SETTEXTCOLOR,
  EMR_SETBKCOLOR,
  EMR_OFFSETCLIPRGN,
  EMR_MOVETOEX,
  EMR_SETMETARGN,
  EMR_EXCLUDECLIPRECT,
  EMR_INTERSECTCLIPRECT,
  EMR_SCALEVIEWPORTEXTEX,
  EMR_SCALEWINDOWEXTEX,
  EMR_SAVEDC,
  EMR_RESTOREDC,
  EMR_SETWORLDTRANSFORM,
  EMR_MODIFYWORLDTRANSFORM,
  EMR_SELECTOBJECT,
  EMR_CREATEPEN,
  EMR_CREATEBRUSHINDIRECT,
  EMR_DELETEOBJECT,
  EMR_ANGLEARC,
  EMR_ELLIPSE,
  EMR_RECTANGLE,
  EMR_ROUNDRECT,
  EMR_ARC,
  EMR_CHORD,
  EMR_PIE,
  EMR_SELECTPALETTE,
  EMR_CREATEPALETTE,
  EMR_SETPALETTEENTRIES,
  EMR_RESIZEPALETTE,
  EMR_REALIZEPALETTE,
  EMR_EXTFLOODFILL,
  EMR_LINETO,
  EMR_ARCTO,
  EMR_POLYDRAW,
  EMR_SETARCDIRECTION,
  EMR_SETMITERLIMIT,
  EMR_BEGINPATH,
  EMR_ENDPATH,
  EMR_CLOSEFIGURE,
  EMR_FILLPATH,
  EMR_STROKEANDFILLPATH,
  EMR_STROKEPATH,
  EMR_FLATTENPATH,
  EMR_WIDENPATH,
  EMR_SELECTCLIPPATH,
  EMR_ABORTPATH,
  EMR_GDICOMMENT = 70,
  EMR_FILLRGN,
  EMR_FRAMERGN,
  EMR_INVERTRGN,
  EMR_PAINTRGN,
  EMR_EXTSELECTCLIPRGN,
  EMR_BITBLT,
  EMR_STRETCHBLT,
  EMR_MASKBLT,
  EMR_PLGBLT,
  EMR_SETDIBITSTODEVICE,
  EMR_STRETCHDIBITS,
  EMR_EXTCREATEFONTINDIRECTW,
  EMR_EXTTEXTOUTA,
  EMR_EXTTEXTOUTW,
  EMR_POLYBEZIER16,
  EMR_POLYGON16,
  EMR_POLYLINE16,
  EMR_POLYBEZIERTO16,
  EMR_POLYLINETO16,
  EMR_POLYPOLYLINE16,
  EMR_POLYPOLYGON16,
  EMR_POLYDRAW16,
  EMR_CREATEMONOBRUSH,
  EMR_CREATEDIBPATTERNBRUSHPT,
  EMR_EXTCREATEPEN,
  EMR_POLYTEXTOUTA,
  EMR_POLYTEXTOUTW,
  EMR_SMALLTEXTOUT = 108,
  EMR_ALPHABLEND = 114,
  EMR_GRADIENTFILL = 118,
};

// Replays records one at a time on a DC that PlayEnhancedRecords has already placed and reset.
// Between records, state lives in the DC, the slot table and the count of open saves. A damaged
// record raises EDamagedRecord, which passes out through Play and ends the picture.
class TEmfPlayer {
public:
  TEmfPlayer(HDC DC, const TMetafileHeader& Header) : FDC(DC), FObjects(Header.Handles) {}

  // Plays one record; false at the end of the picture.
  bool Play(DWORD Type, const TRecord& R);

private:
  std::vector<TPoint> Points(const TRecord& R, std::size_t At, DWORD Count, bool Short) const;
  void Poly(DWORD Type, const TRecord& R, bool Short);
  void PolyPoly(DWORD Type, const TRecord& R, bool Short);
  void Select(DWORD Index);
  void CreatePen(const TRecord& R);
  void CreateExtPen(const TRecord& R);
  void CreateBrush(const TRecord& R);
  void CreatePatternBrush(const TRecord& R);
  void CreateFont(const TRecord& R);
  void Text(const TRecord& R, bool Wide);
  void SmallText(const TRecord& R);
  void ClipRegion(const TRecord& R);
  void FillRegion(const TRecord& R, std::size_t DataAt, HGDIOBJ Brush);
  void Blit(DWORD Type, const TRecord& R);
  void DibitsToDevice(const TRecord& R, bool Stretch);
  void GradientFill(const TRecord& R);
  void DrawDib(const TRecord& R, std::size_t Bmi, std::size_t Bits, Integer X, Integer Y, Integer W,
               Integer H, Integer SX, Integer SY, Integer SW, Integer SH, DWORD Rop);
  TRegion DeviceRegion(const TRecord& Data) const;

  HDC FDC;
  // Create records fill the slot they name, and select and delete records refer to it by the same
  // index, so an index means whatever was put there last.
  TMetafileObjects FObjects;
  // Saves the picture has made and not yet restored. It cannot fall below zero, because only a
  // restore that fits within it is let through.
  Int64 FSaved = 0;
};

TRect RectAt(const TRecord& R, std::size_t At) {
  return Rect(R.I32(At), R.I32(At + 4), R.I32(At + 8), R.I32(At + 12));
}

TPoint PointAt(const TRecord& R, std::size_t At) {
  return {R.I32(At), R.I32(At + 4)};
}

XFORM XformAt(const TRecord& R, std::size_t At) {
  return {R.F32(At), R.F32(At + 4), R.F32(At + 8), R.F32(At + 12), R.F32(At + 16), R.F32(At + 20)};
}

std::vector<TPoint> TEmfPlayer::Points(const TRecord& R, std::size_t At, DWORD Count,
                                       bool Short) const {
  const std::size_t Each = Short ? 4 : 8;
  // The count comes from the file, so it is checked against the record's bytes before the vector
  // is sized: 1000 short points need 4000 bytes from At, and a record without them is refused
  // instead of costing an allocation.
  R.Require(At, Count, Each);
  std::vector<TPoint> P(Count);
  for (DWORD I = 0; I < Count; ++I, At += Each)
    P[I] = Short ? TPoint{R.I16(At), R.I16(At + 2)} : PointAt(R, At);
  return P;
}

void TEmfPlayer::Poly(DWORD Type, const TRecord& R, bool Short) {
  const DWORD Count = R.U32(24);
  const auto P = Points(R, 28, Count, Short);
  const int N = static_cast<int>(P.size());
  // The 16-bit types run in the same order 83 places higher: EMR_POLYBEZIER16, 85, becomes
  // EMR_POLYBEZIER, 2. Play sends only these five kinds here, so the default is reached by
  // EMR_POLYLINETO alone.
  switch (Short ? Type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : Type) {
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

void TEmfPlayer::PolyPoly(DWORD Type, const TRecord& R, bool Short) {
  // The record holds the number of shapes, the total of points, one count per shape and then all
  // the points run together. Two shapes of 3 and 4 points have Total 7, counts at 32 and 36 and
  // points from 40.
  const DWORD Polys = R.U32(24), Total = R.U32(28);
  R.Require(32, Polys, 4);
  std::vector<DWORD> Counts(Polys);
  // Summed in 64 bits, because a 32-bit sum could wrap round to Total and pass the test. The GDI
  // calls below walk the points by these counts, so a sum above Total would take them past the end
  // of P.
  Int64 Sum = 0;
  for (DWORD I = 0; I < Polys; ++I)
    Sum += Counts[I] = R.U32(32 + std::size_t(I) * 4);
  if (Sum != Total) throw EDamagedRecord("a poly-polygon's counts do not add up");
  const auto P = Points(R, 32 + std::size_t(Polys) * 4, Total, Short);
  if (Type == EMR_POLYPOLYGON || Type == EMR_POLYPOLYGON16) {
    const std::vector<int> Ints(Counts.begin(), Counts.end());
    PolyPolygon(FDC, P.data(), Ints.data(), static_cast<int>(Polys));
  } else {
    PolyPolyline(FDC, P.data(), Counts.data(), Polys);
  }
}

void TEmfPlayer::Select(DWORD Index) {
  if (Index & StockFlag) {
    if (HGDIOBJ Stock = GetStockObject(static_cast<int>(Index & ~StockFlag)))
      SelectObject(FDC, Stock);
    return;
  }
  if (HGDIOBJ Object = FObjects.At(Index)) SelectObject(FDC, Object);
}

void TEmfPlayer::CreatePen(const TRecord& R) {
  LOGPEN P;
  P.lopnStyle = R.U32(12);
  P.lopnWidth = {R.I32(16), R.I32(20)};
  P.lopnColor = R.U32(24);
  // The pen's type and end bits count too: keep them as an extended pen would.
  const DWORD Width = static_cast<DWORD>(std::max(P.lopnWidth.X, 0));
  // Widths 0 and 1 give a cosmetic pen and anything wider a geometric one; a negative width counts
  // as 0. The style's own type bits are cleared first, so the width alone decides.
  const DWORD Type = Width > 1 ? PS_GEOMETRIC : PS_COSMETIC;
  FObjects.Put(R.U32(8), ExtCreatePen((P.lopnStyle & ~PS_TYPE_MASK) | Type, Width,
                                      {BS_SOLID, P.lopnColor, 0}, 0, nullptr));
}

void TEmfPlayer::CreateExtPen(const TRecord& R) {
  const DWORD Style = R.U32(28), Width = R.U32(32);
  const LOGBRUSH Brush{R.U32(36), R.U32(40), R.U32(44)};
  const DWORD Count = R.U32(48);
  std::vector<DWORD> Dashes;
  if ((Style & PS_STYLE_MASK) == PS_USERSTYLE) {
    R.Require(52, Count, 4);
    for (DWORD I = 0; I < Count; ++I)
      Dashes.push_back(R.U32(52 + std::size_t(I) * 4));
  }
  const LOGBRUSH Solid{Brush.lbStyle == BS_NULL ? BS_NULL : BS_SOLID, Brush.lbColor, 0};
  HPEN Pen = ExtCreatePen(Style, Width, Solid, static_cast<DWORD>(Dashes.size()),
                          Dashes.empty() ? nullptr : Dashes.data());
  // When the pen cannot be made, a solid one of width 1 takes the slot, so later selects by this
  // index still find a pen.
  FObjects.Put(R.U32(8), Pen != nullptr ? Pen : ExtCreatePen(PS_SOLID, 1, Solid, 0, nullptr));
}

void TEmfPlayer::CreateBrush(const TRecord& R) {
  const LOGBRUSH B{R.U32(12), R.U32(16), R.U32(20)};
  HBRUSH Brush = CreateBrushIndirect(B);
  FObjects.Put(R.U32(8), Brush != nullptr ? Brush : CreateSolidBrush(B.lbColor));
}

void TEmfPlayer::CreatePatternBrush(const TRecord& R) {
  const DWORD Index = R.U32(8);
  const DWORD BmiAt = R.U32(16), BmiSize = R.U32(20), BitsAt = R.U32(24), BitsSize = R.U32(28);
  auto Dib = RecordDib(R.Sub(BmiAt, BmiSize), R.Sub(BitsAt, BitsSize));
  // The namespace is needed because the member of the same name hides the GDI function. A bitmap
  // that cannot be read or made into a brush gives a solid mid grey instead.
  HBRUSH Brush = Dib ? Platform::CreatePatternBrush(Dib.get()) : nullptr;
  FObjects.Put(Index, Brush != nullptr ? Brush : CreateSolidBrush(0x808080));
}

void TEmfPlayer::CreateFont(const TRecord& R) {
  LOGFONTA F;
  F.lfHeight = R.I32(12);
  F.lfWidth = R.I32(16);
  F.lfEscapement = R.I32(20);
  F.lfOrientation = R.I32(24);
  F.lfWeight = R.I32(28);
  F.lfItalic = R.U8(32);
  F.lfUnderline = R.U8(33);
  F.lfStrikeOut = R.U8(34);
  F.lfCharSet = R.U8(35);
  F.lfQuality = R.U8(38);
  F.lfPitchAndFamily = R.U8(39);
  // The face name is UTF-16; the font engine maps names by their ASCII spelling.
  for (std::size_t I = 0; I + 1 < LF_FACESIZE && R.Holds(40 + I * 2, 2); ++I) {
    // At most LF_FACESIZE - 1 characters are taken, which leaves the array's last place alone. The
    // name may also end at a zero or with the record.
    const Word C = R.U16(40 + I * 2);
    if (C == 0) break;
    F.lfFaceName[I] = C < 0x80 ? static_cast<char>(C) : '?';
  }
  FObjects.Put(R.U32(8), CreateFontIndirectA(F));
}

void TEmfPlayer::Text(const TRecord& R, bool Wide) {
  // EMRTEXT follows the bounds, the graphics mode and the two scales.
  const TPoint Ref = PointAt(R, 36);
  const DWORD Chars = R.U32(44), StringAt = R.U32(48), Options = R.U32(52);
  const TRect Box = RectAt(R, 56);
  const DWORD DxAt = R.U32(72);
  const std::size_t CharSize = Wide ? 2 : 1;
  R.Require(StringAt, Chars, CharSize);
  std::vector<Integer> Dx;
  const std::size_t DxStep = (Options & ETO_PDY) ? 8 : 4;
  // Advances are optional: a zero offset, or an array that runs past the record, leaves Dx empty,
  // and the null pointer then has the text spaced by the font's own widths.
  if (DxAt != 0 && R.Holds(DxAt, Chars, DxStep)) {
    Dx.resize(Chars);
    for (DWORD I = 0; I < Chars; ++I)
      Dx[I] = R.I32(DxAt + std::size_t(I) * DxStep);
  }
  const TRect* Rect = (Options & (ETO_OPAQUE | ETO_CLIPPED)) ? &Box : nullptr;
  const Integer* Advances = Dx.empty() ? nullptr : Dx.data();
  if (Wide) {
    std::u16string S(Chars, u'\0');
    for (DWORD I = 0; I < Chars; ++I)
      S[I] = static_cast<char16_t>(R.U16(StringAt + std::size_t(I) * 2));
    ExtTextOutW(FDC, Ref.X, Ref.Y, Options, Rect, S.data(), Chars, Advances);
  } else {
    ExtTextOutA(FDC, Ref.X, Ref.Y, Options, Rect,
                reinterpret_cast<const char*>(R.Span(StringAt, Chars)), Chars, Advances);
  }
}

void TEmfPlayer::SmallText(const TRecord& R) {
  constexpr DWORD NoRect = 0x100, SmallChars = 0x200;
  const TPoint Ref = PointAt(R, 8);
  const DWORD Chars = R.U32(16), Options = R.U32(20);
  // The text begins at 36 when NoRect is set, and at 52 when a rectangle comes first. NoRect and
  // SmallChars describe the record's layout, not the drawing, so they are masked out of the
  // options passed on.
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
  R.Require(At, Chars, 2);
  std::u16string S(Chars, u'\0');
  for (DWORD I = 0; I < Chars; ++I)
    S[I] = static_cast<char16_t>(R.U16(At + std::size_t(I) * 2));
  ExtTextOutW(FDC, Ref.X, Ref.Y, Drawn, Rect, S.data(), Chars, nullptr);
}

// Region rectangles are in the picture's device pixels; the DC keeps its clip in its own.
TRegion TEmfPlayer::DeviceRegion(const TRecord& Data) const {
  // Each rectangle goes through the picture's placement and the results are joined. All edges are
  // rounded alike, so neighbours still meet: at half size, 0 to 3 and 3 to 6 become 0 to 2 and 2
  // to 3.
  const TRegion Picture = RecordRegion(Data);
  TAffine Placement;
  GetPicturePlacement(FDC, Placement);
  TRegion Result;
  for (const TRect& R : Picture.Rects()) {
    // Two opposite corners are mapped and then sorted again below, since a placement that mirrors
    // the picture would swap left with right or top with bottom.
    const TPointF A = Placement.Apply(R.Left, R.Top), B = Placement.Apply(R.Right, R.Bottom);
    auto Whole = [](double V) {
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
  const DWORD Size = R.U32(8);
  const int Mode = static_cast<int>(R.U32(12));
  // No region data with RGN_COPY means no clipping at all; with another mode there is nothing to
  // combine, so the record is ignored.
  if (Size == 0) {
    if (Mode == RGN_COPY) SelectClipRgn(FDC, nullptr);
    return;
  }
  // The region is read before its handle is made: a damaged one must leave nothing behind.
  TRegion Area = DeviceRegion(R.Sub(16, Size));
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  ExtSelectClipRgn(FDC, Region, Mode);
  DeleteObject(Region);
}

void TEmfPlayer::FillRegion(const TRecord& R, std::size_t DataAt, HGDIOBJ Brush) {
  // The size stands at 24 in both records that come here, but EMR_FILLRGN has a brush index at 28
  // and its data at 32, while EMR_PAINTRGN starts its data at 28 and uses the selected brush.
  TRegion Area = RecordRegion(R.Sub(DataAt, R.U32(24)));
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  {
    // The region is in the picture's device pixels: fill it with the page mapping undone.
    TDCStateGuard Guard(FDC);
    // Unlike DeviceRegion, nothing here applies the placement: only the picture's transform, map
    // mode and origins are reset. The guard's scope ends with the fill, so the records that follow
    // find their mapping again.
    ModifyWorldTransform(FDC, nullptr, MWT_IDENTITY);
    SetMapMode(FDC, MM_TEXT);
    SetWindowOrgEx(FDC, 0, 0, nullptr);
    SetViewportOrgEx(FDC, 0, 0, nullptr);
    FillRgn(FDC, Region, static_cast<HBRUSH>(GdiObjectAs<TGdiBrush>(Brush)));
  }
  DeleteObject(Region);
}

// The shared end of the blit and DIB records. Bmi and Bits say where in the record an offset and
// size pair stands for the bitmap header and for the pixels; they are not the offsets of the data
// itself.
void TEmfPlayer::DrawDib(const TRecord& R, std::size_t Bmi, std::size_t Bits, Integer X, Integer Y,
                         Integer W, Integer H, Integer SX, Integer SY, Integer SW, Integer SH,
                         DWORD Rop) {
  const DWORD BmiAt = R.U32(Bmi), BmiSize = R.U32(Bmi + 4);
  const DWORD BitsAt = R.U32(Bits), BitsSize = R.U32(Bits + 4);
  // Without a bitmap the operation involves just the brush and the destination, as when PATCOPY
  // fills a rectangle.
  if (BmiSize == 0) {
    PatBlt(FDC, X, Y, W, H, Rop);
    return;
  }
  const TRecord Info = R.Sub(BmiAt, BmiSize);
  auto Dib = RecordDib(Info, R.Sub(BitsAt, BitsSize));
  if (!Dib) return;
  // Source rows count from the bottom of a bottom-up bitmap.
  if (Info.Holds(8, 4) && Info.U32(0) >= 40 && Info.I32(8) > 0) SY = Dib->Height() - SY - SH;
  StretchDIBSection(FDC, X, Y, W, H, Dib.get(), SX, SY, SW, SH, Rop);
}

void TEmfPlayer::Blit(DWORD Type, const TRecord& R) {
  const Integer X = R.I32(24), Y = R.I32(28), W = R.I32(32), H = R.I32(36);
  const DWORD Rop = R.U32(40);
  const Integer SX = R.I32(44), SY = R.I32(48);
  const bool Stretch = Type == EMR_STRETCHBLT || Type == EMR_ALPHABLEND;
  // EMR_BITBLT carries no source size and copies one to one, so the destination's size serves. Its
  // fixed fields end at 100, where the stretching records keep theirs, so reading there would pick
  // up bitmap data or fail.
  const Integer SW = Stretch ? R.I32(100) : W, SH = Stretch ? R.I32(104) : H;
  // Blending is drawn as a plain copy of the source: the files that use it blend opaque pixels.
  const DWORD Drawn = Type == EMR_ALPHABLEND ? SRCCOPY : Rop;
  DrawDib(R, 84, 92, X, Y, W, H, SX, SY, SW, SH, Drawn);
}

void TEmfPlayer::DibitsToDevice(const TRecord& R, bool Stretch) {
  const Integer X = R.I32(24), Y = R.I32(28), SX = R.I32(32), SY = R.I32(36);
  const Integer SW = R.I32(40), SH = R.I32(44);
  // Offsets 68 to 79 hold the raster operation and the destination size in a stretch record only,
  // so they are read on this branch alone; the other record is drawn at its source size.
  if (Stretch) {
    DrawDib(R, 48, 56, X, Y, R.I32(72), R.I32(76), SX, SY, SW, SH, R.U32(68));
  } else {
    DrawDib(R, 48, 56, X, Y, SW, SH, SX, SY, SW, SH, SRCCOPY);
  }
}

void TEmfPlayer::GradientFill(const TRecord& R) {
  constexpr DWORD GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1;
  const DWORD Vertices = R.U32(24), Parts = R.U32(28), Mode = R.U32(32);
  R.Require(36, Vertices, 16);
  struct TVertex {
    Integer X, Y;
    double Rgb[3];
  };
  std::vector<TVertex> V(Vertices);
  for (DWORD I = 0; I < Vertices; ++I) {
    const std::size_t At = 36 + std::size_t(I) * 16;
    // A vertex takes 16 bytes: two coordinates and four 16-bit channels, of which the last, alpha,
    // is not read. Dividing by 256 brings a channel to the 0 to 255 scale, 0xFF00 giving 255.
    V[I] = {R.I32(At),
            R.I32(At + 4),
            {R.U16(At + 8) / 256.0, R.U16(At + 10) / 256.0, R.U16(At + 12) / 256.0}};
  }
  if (Mode != GRADIENT_FILL_RECT_H && Mode != GRADIENT_FILL_RECT_V) return;
  const std::size_t MeshAt = 36 + std::size_t(Vertices) * 16;
  R.Require(MeshAt, Parts, 8);
  TDCStateGuard Guard(FDC);
  SelectObject(FDC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  for (DWORD I = 0; I < Parts; ++I) {
    const DWORD A = R.U32(MeshAt + std::size_t(I) * 8), B = R.U32(MeshAt + std::size_t(I) * 8 + 4);
    if (A >= Vertices || B >= Vertices) throw EDamagedRecord("a gradient names a missing vertex");
    const TVertex& P = V[A];
    const TVertex& Q = V[B];
    const bool Across = Mode == GRADIENT_FILL_RECT_H;
    const Integer From = Across ? P.X : P.Y, To = Across ? Q.X : Q.Y;
    // One band per pixel up to 256, and at least one, so that a part of no extent does not divide
    // by zero below.
    const Integer Steps = std::clamp(std::abs(To - From), 1, 256);
    for (Integer S = 0; S < Steps; ++S) {
      const double T = (S + 0.5) / Steps;
      COLORREF C = 0;
      for (int K = 0; K < 3; ++K)
        C |= static_cast<COLORREF>(std::clamp(P.Rgb[K] + (Q.Rgb[K] - P.Rgb[K]) * T, 0.0, 255.0))
             << (8 * K);
      HBRUSH Band = CreateSolidBrush(C);
      HBRUSH Old = SelectObject(FDC, Band);
      // A band ends exactly where the next begins, as both edges come from the same formula, and
      // the last ends on To. From 0 to 1000 in 256 bands, the first covers 0 to 3 and the second 3
      // to 7.
      const Integer Lo = From + static_cast<Integer>(Int64(To - From) * S / Steps);
      const Integer Hi = From + static_cast<Integer>(Int64(To - From) * (S + 1) / Steps);
      if (Across)
        PatBlt(FDC, Lo, P.Y, Hi - Lo, Q.Y - P.Y, PATCOPY);
      else
        PatBlt(FDC, P.X, Lo, Q.X - P.X, Hi - Lo, PATCOPY);
      // The old brush goes back first: DeleteObject refuses an object that is still selected, and
      // each band would leave its brush behind.
      SelectObject(FDC, Old);
      DeleteObject(Band);
    }
  }
}

// Records without a case return true and are skipped, so EMR_EOF is the one type that stops the
// picture. A GDI call that fails does not stop it either, as those results are not passed on.
bool TEmfPlayer::Play(DWORD Type, const TRecord& R) {
  auto U = [&](std::size_t At) { return R.U32(At); };
  auto I = [&](std::size_t At) { return R.I32(At); };
  switch (Type) {
  case EMR_EOF:
    return false;
  case EMR_POLYBEZIER:
  case EMR_POLYGON:
  case EMR_POLYLINE:
  case EMR_POLYBEZIERTO:
  case EMR_POLYLINETO:
    Poly(Type, R, false);
    break;
  case EMR_POLYBEZIER16:
  case EMR_POLYGON16:
  case EMR_POLYLINE16:
  case EMR_POLYBEZIERTO16:
  case EMR_POLYLINETO16:
    Poly(Type, R, true);
    break;
  case EMR_POLYPOLYLINE:
  case EMR_POLYPOLYGON:
    PolyPoly(Type, R, false);
    break;
  case EMR_POLYPOLYLINE16:
  case EMR_POLYPOLYGON16:
    PolyPoly(Type, R, true);
    break;
  case EMR_SETWINDOWEXTEX:
    SetWindowExtEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_SETWINDOWORGEX:
    SetWindowOrgEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_SETVIEWPORTEXTEX:
    SetViewportExtEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_SETVIEWPORTORGEX:
    SetViewportOrgEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_SETBRUSHORGEX:
    SetBrushOrgEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_SETPIXELV:
    SetPixel(FDC, I(8), I(12), U(16));
    break;
  case EMR_SETMAPMODE:
    SetMapMode(FDC, I(8));
    break;
  case EMR_SETBKMODE:
    SetBkMode(FDC, I(8));
    break;
  case EMR_SETPOLYFILLMODE:
    SetPolyFillMode(FDC, I(8));
    break;
  case EMR_SETROP2:
    SetROP2(FDC, I(8));
    break;
  case EMR_SETSTRETCHBLTMODE:
    SetStretchBltMode(FDC, I(8));
    break;
  case EMR_SETTEXTALIGN:
    SetTextAlign(FDC, U(8));
    break;
  case EMR_SETTEXTCOLOR:
    SetTextColor(FDC, U(8));
    break;
  case EMR_SETBKCOLOR:
    SetBkColor(FDC, U(8));
    break;
  case EMR_OFFSETCLIPRGN:
    OffsetClipRgn(FDC, I(8), I(12));
    break;
  case EMR_MOVETOEX:
    MoveToEx(FDC, I(8), I(12), nullptr);
    break;
  case EMR_EXCLUDECLIPRECT:
    ExcludeClipRect(FDC, I(8), I(12), I(16), I(20));
    break;
  case EMR_INTERSECTCLIPRECT:
    IntersectClipRect(FDC, I(8), I(12), I(16), I(20));
    break;
  case EMR_SCALEVIEWPORTEXTEX:
    ScaleViewportExtEx(FDC, I(8), I(12), I(16), I(20), nullptr);
    break;
  case EMR_SCALEWINDOWEXTEX:
    ScaleWindowExtEx(FDC, I(8), I(12), I(16), I(20), nullptr);
    break;
  case EMR_SAVEDC:
    if (SaveDC(FDC) > 0) ++FSaved;
    break;
  // With 3 saves open, -2 restores and leaves 1, while -4 is ignored. Positive values, which name
  // an absolute level, are ignored too, since the DC's stack also holds the player's saves. The
  // negation is done in 64 bits because the lowest Integer has no positive counterpart.
  case EMR_RESTOREDC:
    // Only states the picture saved itself: the player's own are out of its reach.
    if (I(8) < 0 && -Int64(I(8)) <= FSaved && RestoreDC(FDC, I(8))) FSaved += I(8);
    break;
  case EMR_SETWORLDTRANSFORM:
    SetWorldTransform(FDC, XformAt(R, 8));
    break;
  case EMR_MODIFYWORLDTRANSFORM: {
    const XFORM X = XformAt(R, 8);
    if (U(32) == MWT_SET)
      SetWorldTransform(FDC, X);
    else
      ModifyWorldTransform(FDC, &X, U(32));
    break;
  }
  case EMR_SELECTOBJECT:
    Select(U(8));
    break;
  case EMR_CREATEPEN:
    CreatePen(R);
    break;
  case EMR_EXTCREATEPEN:
    CreateExtPen(R);
    break;
  case EMR_CREATEBRUSHINDIRECT:
    CreateBrush(R);
    break;
  case EMR_CREATEMONOBRUSH:
  case EMR_CREATEDIBPATTERNBRUSHPT:
    CreatePatternBrush(R);
    break;
  case EMR_EXTCREATEFONTINDIRECTW:
    CreateFont(R);
    break;
  case EMR_CREATEPALETTE: {
    const DWORD Index = U(8); // read before the object is made, so a short record leaks nothing
    FObjects.Put(Index, new TPlaceholderObject);
    break;
  }
  case EMR_DELETEOBJECT:
    FObjects.Delete(U(8));
    break;
  case EMR_ANGLEARC:
    AngleArc(FDC, I(8), I(12), U(16), R.F32(20), R.F32(24));
    break;
  case EMR_ELLIPSE:
    Ellipse(FDC, I(8), I(12), I(16), I(20));
    break;
  case EMR_RECTANGLE:
    Rectangle(FDC, I(8), I(12), I(16), I(20));
    break;
  case EMR_ROUNDRECT:
    RoundRect(FDC, I(8), I(12), I(16), I(20), I(24), I(28));
    break;
  case EMR_ARC:
  case EMR_CHORD:
  case EMR_PIE:
  case EMR_ARCTO: {
    const auto Draw = Type == EMR_ARC     ? Arc
                      : Type == EMR_CHORD ? Chord
                      : Type == EMR_PIE   ? Pie
                                          : ArcTo;
    Draw(FDC, I(8), I(12), I(16), I(20), I(24), I(28), I(32), I(36));
    break;
  }
  case EMR_LINETO:
    LineTo(FDC, I(8), I(12));
    break;
  case EMR_SETARCDIRECTION:
    SetArcDirection(FDC, I(8));
    break;
  case EMR_SETMITERLIMIT:
    SetMiterLimit(FDC, static_cast<float>(U(8)), nullptr);
    break;
  case EMR_BEGINPATH:
    BeginPath(FDC);
    break;
  case EMR_ENDPATH:
    EndPath(FDC);
    break;
  case EMR_CLOSEFIGURE:
    CloseFigure(FDC);
    break;
  case EMR_FILLPATH:
    FillPath(FDC);
    break;
  case EMR_STROKEANDFILLPATH:
    StrokeAndFillPath(FDC);
    break;
  case EMR_STROKEPATH:
    StrokePath(FDC);
    break;
  case EMR_FLATTENPATH:
  case EMR_WIDENPATH:
    FlattenPath(FDC);
    break;
  case EMR_SELECTCLIPPATH:
    SelectClipPath(FDC, I(8));
    break;
  case EMR_ABORTPATH:
    AbortPath(FDC);
    break;
  case EMR_EXTSELECTCLIPRGN:
    ClipRegion(R);
    break;
  case EMR_FILLRGN:
    FillRegion(R, 32, FObjects.At(U(28)));
    break;
  case EMR_PAINTRGN:
    FillRegion(R, 28, GetCurrentBrush(FDC));
    break;
  case EMR_BITBLT:
  case EMR_STRETCHBLT:
  case EMR_ALPHABLEND:
    Blit(Type, R);
    break;
  case EMR_SETDIBITSTODEVICE:
    DibitsToDevice(R, false);
    break;
  case EMR_STRETCHDIBITS:
    DibitsToDevice(R, true);
    break;
  case EMR_EXTTEXTOUTA:
  case EMR_EXTTEXTOUTW:
    Text(R, Type == EMR_EXTTEXTOUTW);
    break;
  case EMR_SMALLTEXTOUT:
    SmallText(R);
    break;
  case EMR_GRADIENTFILL:
    GradientFill(R);
    break;
  default:
    // Comments (and the EMF+ records in them), palettes, colour management, layout and the
    // records drawing nothing here are passed over.
    break;
  }
  return true;
}

} // namespace

// Maps the frame onto Dest, sets up the DC and walks the records in order. False means damaged
// data, and whatever was drawn before the damage stays. Exceptions other than EDamagedRecord pass
// through to the caller.
bool PlayEnhancedRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                         const TRect& Dest) {
  // The frame, in the reference device's pixels, onto Dest.
  const double PX = Header.DevicePixels.X / (Header.DeviceMillimeters.X * 100.0);
  const double PY = Header.DevicePixels.Y / (Header.DeviceMillimeters.Y * 100.0);
  // Header.Bounds is in hundredths of a millimetre, hence the 100 above. With 1920 pixels over 480
  // mm, PX is 0.04 and a frame 10000 units wide becomes 400 pixels. The millimetres and the
  // frame's sides are divisors, so they must not be zero.
  const double FL = Header.Bounds.Left * PX, FT = Header.Bounds.Top * PY;
  const double FW = (double(Header.Bounds.Right) - Header.Bounds.Left) * PX;
  const double FH = (double(Header.Bounds.Bottom) - Header.Bounds.Top) * PY;
  const double SX = Dest.Width() / FW, SY = Dest.Height() / FH;
  // The offsets bring the frame's corner, not the device's origin, to Dest's corner. A frame
  // starting at pixel 100, drawn at half size onto a Dest at 20, gets the offset 20 - 50 = -30,
  // and 100 * 0.5 - 30 is 20 again.
  BeginPicturePlacement(DC, TAffine::Scale(SX, SY, Dest.Left - FL * SX, Dest.Top - FT * SY), Dest);
  // GDI accepts world transforms only in the advanced mode, so it is set before the first record
  // plays.
  SetGraphicsMode(DC, GM_ADVANCED);
  ResetPlaybackState(DC, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));

  // Must be declared before Guard: locals are destroyed in reverse order, so the DC is restored
  // first and the slot objects are no longer selected when they are freed.
  TEmfPlayer Player(DC, Header);
  // Back to the player's own state before the objects go.
  TDCStateGuard Guard(DC);
  const TRecord File(Data, Size);
  try {
    // The walk ends at EMR_EOF or when fewer than 8 bytes are left, so data without an end record,
    // or with a few stray bytes behind it, still counts as played.
    for (std::size_t At = 0; File.Holds(At, RecordHead);) {
      const DWORD Type = File.U32(At), Length = File.U32(At + 4);
      // A length of 0 would keep At in place for ever, and one below 8 would land inside the head
      // just read. Lengths are also whole 32-bit words, and the record must lie within the data.
      if (Length < RecordHead || Length % 4 != 0 || !File.Holds(At, Length))
        throw EDamagedRecord("a record's size is damaged");
      if (At > 0 && Type == EMR_HEADER) throw EDamagedRecord("a second header");
      // The record at 0 is stepped over without being played; what playback needs from it arrives
      // as Header.
      if (At > 0 && !Player.Play(Type, File.Sub(At, Length))) break;
      At += Length;
    }
  } catch (const EDamagedRecord&) {
    return false;
  }
  return true;
}

} // namespace Platform
