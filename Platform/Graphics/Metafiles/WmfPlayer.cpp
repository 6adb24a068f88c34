// The Windows metafile player: records of 16-bit words, parameters mostly in reverse order,
// objects in the lowest free slot. The picture is placed by mapping its bounds (the window)
// onto the destination (the viewport); the records' own window origin and extent refine that
// mapping, while their viewport and mapping-mode records are left out, as they would move the
// picture off its place.
//
// Every record type of the format is in one table: its name, the least parameter bytes it has,
// and how it is played or why it is passed over. A record shorter than its fields, or whose
// counts run past it, is skipped and playback goes on; only a record size that cannot be true
// ends it.
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Metafiles/MetafileBitmaps.h"
#include "Platform/Graphics/Metafiles/MetafileObjects.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"
#include "Platform/Graphics/Metafiles/WmfRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr std::size_t RecordHead = 6;

// Parameter layouts: a point or rectangle stored in reverse order from word Index on.
TPoint ReversedPoint(const TRecord& R, std::size_t Index) {
  return {R.I16(Index * 2 + 2), R.I16(Index * 2)};
}
TRect ReversedRect(const TRecord& R, std::size_t Index) {
  const TPoint BottomRight = ReversedPoint(R, Index), TopLeft = ReversedPoint(R, Index + 2);
  return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}
RGBQUAD Quad(COLORREF C) {
  return {static_cast<Byte>(C >> 16), static_cast<Byte>(C >> 8), static_cast<Byte>(C), 0};
}

class TWmfPlayer {
public:
  TWmfPlayer(HDC DC, const TMetafileHeader& Header) : FDC(DC), FObjects(Header.Objects) {}

  HDC DC() const { return FDC; }
  TMetafileObjects& Objects() { return FObjects; }
  void Add(HGDIOBJ Object) { FObjects.AddToFreeSlot(Object); }
  void Save() {
    if (SaveDC(FDC) > 0) ++FSaved;
  }
  void Restore(Integer Level) {
    // Only states the picture saved itself: the player's own are out of its reach.
    if (Level < 0 && -Int64(Level) <= FSaved && RestoreDC(FDC, Level)) FSaved += Level;
  }
  void SelectPalette(const TRecord& R) {
    if (auto* P = GdiObjectAs<TMetafilePalette>(FObjects.At(R.U16(0)))) FPalette = P;
  }
  void DeleteSlot(const TRecord& R) {
    if (FObjects.At(R.U16(0)) == FPalette) FPalette = nullptr;
    FObjects.Delete(R.U16(0));
  }
  TDibColours Colours(Word Usage) const {
    return {Usage, FPalette ? &FPalette->Colours : &DefaultLogicalPalette()};
  }

  void CreatePen(const TRecord& R);
  void CreateBrush(const TRecord& R);
  void CreatePatternBrush(const TRecord& R);
  void CreateDibPatternBrush(const TRecord& R);
  void CreateRegion(const TRecord& R);
  void CreatePalette(const TRecord& R);
  void Text(const TRecord& R);
  void ExtText(const TRecord& R);
  void PolyPoly(const TRecord& R);
  void Blit(Word Function, const TRecord& R);
  void RegionCall(Word Function, const TRecord& R);

private:
  std::unique_ptr<TDibSection> Bitmap16(const TRecord& R) const;
  void SelectClipRegion(const TGdiRegion& Logical);

  HDC FDC;
  TMetafileObjects FObjects;
  Int64 FSaved = 0;
  TMetafilePalette* FPalette = nullptr;
};

std::vector<TPoint> Points(const TRecord& R, std::size_t At, std::size_t Count) {
  R.Require(At, Count, 4);
  std::vector<TPoint> P(Count);
  for (std::size_t I = 0; I < Count; ++I)
    P[I] = {R.I16(At + I * 4), R.I16(At + I * 4 + 2)};
  return P;
}

void TWmfPlayer::CreatePen(const TRecord& R) {
  // Style, width (x; the y word is unused), colour.
  const Word Style = R.U16(0);
  const Integer Width = R.I16(2);
  const DWORD Type = Width > 1 ? PS_GEOMETRIC : PS_COSMETIC;
  HPEN Pen = ExtCreatePen((Style & ~PS_TYPE_MASK) | Type, static_cast<DWORD>(std::max(Width, 1)),
                          {BS_SOLID, R.U32(6), 0}, 0, nullptr);
  Add(Pen != nullptr ? Pen : Platform::CreatePen(PS_SOLID, 1, R.U32(6)));
}

void TWmfPlayer::CreateBrush(const TRecord& R) {
  // Style, colour, hatch.
  const LOGBRUSH B{R.U16(0), R.U32(2), R.U16(6)};
  HBRUSH Brush = CreateBrushIndirect(B);
  Add(Brush != nullptr ? Brush : CreateSolidBrush(B.lbColor));
}

void TWmfPlayer::CreatePatternBrush(const TRecord& R) {
  // A device-dependent bitmap's header, 18 reserved bytes, then its rows.
  auto Image = RecordBitmap16(R, Quad(0), Quad(0xFFFFFF), *Colours(DIB_RGB_COLORS).Palette, 28);
  HBRUSH Brush = Image ? Platform::CreatePatternBrush(Image.get()) : nullptr;
  Add(Brush != nullptr ? Brush : CreateSolidBrush(0x808080));
}

void TWmfPlayer::CreateDibPatternBrush(const TRecord& R) {
  // Brush style, colour usage, a packed DIB.
  const Word Usage = R.U16(2);
  auto Image = RecordPackedDib(R.Sub(4, R.Size() - 4), Colours(Usage));
  HBRUSH Brush = Image ? Platform::CreatePatternBrush(Image.get()) : nullptr;
  Add(Brush != nullptr ? Brush : CreateSolidBrush(0x808080));
}

void TWmfPlayer::CreateRegion(const TRecord& R) {
  // A header of 10 words, then scans: a count of edges, top, bottom, the edges, the count again.
  TRegion Area;
  const Word Scans = R.U16(10 * 2 - 4);
  std::size_t At = 20;
  for (Word S = 0; S < Scans; ++S) {
    const Word Edges = R.U16(At);
    const Integer Top = R.I16(At + 2), Bottom = R.I16(At + 4);
    R.Require(At + 6, Edges, 2);
    for (Word E = 0; E + 1 < Edges; E += 2) {
      const Integer L = R.I16(At + 6 + E * 2u), Rt = R.I16(At + 8 + E * 2u);
      Area.Combine(Area, TRegion(Rect(L, Top, Rt, Bottom)), RGN_OR);
    }
    At += 6 + std::size_t(Edges) * 2 + 2;
  }
  // The handle is made once the region has been read: a damaged one leaves nothing behind.
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  Add(Region);
}

void TWmfPlayer::CreatePalette(const TRecord& R) {
  // Version, entry count, entries of red, green, blue and flags.
  const Word Count = R.U16(2);
  R.Require(4, Count, 4);
  auto* Palette = new TMetafilePalette;
  for (Word I = 0; I < Count; ++I) {
    const std::size_t At = 4 + std::size_t(I) * 4;
    Palette->Colours.push_back({R.U8(At + 2), R.U8(At + 1), R.U8(At), 0});
  }
  Add(Palette);
}

void TWmfPlayer::Text(const TRecord& R) {
  // Count, the string padded to words, y, x.
  const Word Count = R.U16(0);
  const std::size_t Padded = (Count + 1u) & ~1u;
  const char* S = reinterpret_cast<const char*>(R.Span(2, Count));
  const Integer Y = R.I16(2 + Padded), X = R.I16(4 + Padded);
  ExtTextOutA(FDC, X, Y, 0, nullptr, S, Count, nullptr);
}

void TWmfPlayer::ExtText(const TRecord& R) {
  // Y, x, count, options, the rectangle (with ETO_OPAQUE or ETO_CLIPPED), the string padded to
  // words, the advances (optional).
  const Integer Y = R.I16(0), X = R.I16(2);
  const Word Count = R.U16(4), Options = R.U16(6);
  std::size_t At = 8;
  TRect Box;
  const bool HasRect = Options & (ETO_OPAQUE | ETO_CLIPPED);
  if (HasRect) {
    Box = Rect(R.I16(8), R.I16(10), R.I16(12), R.I16(14));
    At = 16;
  }
  const char* S = reinterpret_cast<const char*>(R.Span(At, Count));
  At += (Count + 1u) & ~1u;
  std::vector<Integer> Dx;
  if (R.Holds(At, Count, 2)) {
    Dx.resize(Count);
    for (Word I = 0; I < Count; ++I)
      Dx[I] = R.I16(At + I * 2u);
  }
  ExtTextOutA(FDC, X, Y, Options & (ETO_OPAQUE | ETO_CLIPPED), HasRect ? &Box : nullptr, S, Count,
              Dx.empty() ? nullptr : Dx.data());
}

void TWmfPlayer::PolyPoly(const TRecord& R) {
  // Polygon count, the point counts, the points.
  const Word Polys = R.U16(0);
  R.Require(2, Polys, 2);
  std::vector<int> Counts(Polys);
  std::size_t Total = 0;
  for (Word I = 0; I < Polys; ++I)
    Total += Counts[I] = R.U16(2 + I * 2u);
  const auto P = Points(R, 2 + std::size_t(Polys) * 2, Total);
  PolyPolygon(FDC, P.data(), Counts.data(), Polys);
}

std::unique_ptr<TDibSection> TWmfPlayer::Bitmap16(const TRecord& R) const {
  // A monochrome bitmap takes the DC's text colour for 0 and background colour for 1.
  return RecordBitmap16(R, Quad(GetTextColor(FDC)), Quad(GetBkColor(FDC)),
                        *Colours(DIB_RGB_COLORS).Palette);
}

void TWmfPlayer::Blit(Word Function, const TRecord& R) {
  const TWmfBlit B = ReadWmfBlit(Function, R);
  const TRect& D = B.Dest;
  if (!B.HasBitmap) {
    PatBlt(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, B.Rop);
    return;
  }
  const TRecord Bitmap = R.Sub(B.BitmapAt, R.Size() - B.BitmapAt);
  const bool Dependent = Function == META_BITBLT || Function == META_STRETCHBLT;
  auto Image = Dependent ? Bitmap16(Bitmap) : RecordPackedDib(Bitmap, Colours(B.Usage));
  if (!Image) return;
  TRect S = B.Source;
  // The source rows of the DIB-to-device records count from the bottom of a bottom-up DIB; the
  // blits take theirs from the top, as from a bitmap selected into a DC.
  const bool FromBottom = Function == META_STRETCHDIB || Function == META_SETDIBTODEV;
  if (FromBottom && Bitmap.Holds(8, 4) && Bitmap.U32(0) >= 40 && Bitmap.I32(8) > 0)
    S = {S.Left, Image->Height() - S.Bottom, S.Right, Image->Height() - S.Top};
  StretchDIBSection(FDC, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, Image.get(), S.Left,
                    S.Top, S.Right - S.Left, S.Bottom - S.Top, B.Rop);
}

void TWmfPlayer::RegionCall(Word Function, const TRecord& R) {
  const Word Index = R.U16(0);
  // Selecting region 0 takes the clip away, as converters write it.
  if (Function == META_SELECTCLIPREGION && Index == 0) {
    SelectClipRgn(FDC, nullptr);
    return;
  }
  HGDIOBJ Region = FObjects.At(Index);
  if (!GdiObjectAs<TGdiRegion>(Region)) return;
  HRGN Area = static_cast<HRGN>(Region);
  switch (Function) {
  case META_FILLREGION:
    FillRgn(FDC, Area, static_cast<HBRUSH>(GdiObjectAs<TGdiBrush>(FObjects.At(R.U16(2)))));
    break;
  case META_FRAMEREGION:
    // Region, brush, the frame's height and width.
    FrameRgn(FDC, Area, static_cast<HBRUSH>(GdiObjectAs<TGdiBrush>(FObjects.At(R.U16(2)))),
             R.I16(6), R.I16(4));
    break;
  case META_INVERTREGION:
    InvertRgn(FDC, Area);
    break;
  case META_PAINTREGION:
    FillRgn(FDC, Area, GetCurrentBrush(FDC));
    break;
  default: // META_SELECTCLIPREGION
    SelectClipRegion(*static_cast<TGdiRegion*>(Region));
    break;
  }
}

void TWmfPlayer::SelectClipRegion(const TGdiRegion& Logical) {
  // The records' regions are in logical units; the DC keeps its clip in device pixels.
  auto* Device = new TGdiRegion;
  for (const TRect& R : Logical.Region.Rects()) {
    TPoint Corners[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
    LPtoDP(FDC, Corners, 2);
    Device->Region.Combine(
        Device->Region,
        TRegion(Rect(std::min(Corners[0].X, Corners[1].X), std::min(Corners[0].Y, Corners[1].Y),
                     std::max(Corners[0].X, Corners[1].X), std::max(Corners[0].Y, Corners[1].Y))),
        RGN_OR);
  }
  SelectClipRgn(FDC, Device);
  Platform::DeleteObject(Device);
}

using THandler = void (*)(TWmfPlayer&, Word, const TRecord&);

struct TWmfRecordType {
  Word Function;
  const char* Name;
  std::size_t Least; // parameter bytes
  THandler Play;     // nullptr: passed over, for the reason Skipped gives
  const char* Skipped;
  bool MakesObject = false; // takes an object slot, even when it is damaged
};

// A handler written in place: P the player, F the function number, R the parameters.
#define WMF_PLAY(...)                                                                              \
  [](TWmfPlayer& P, Word F, const TRecord& R) {                                                    \
    (void)P, (void)F, (void)R;                                                                     \
    __VA_ARGS__;                                                                                   \
  }

const TWmfRecordType WmfRecordTypes[] = {
    {META_EOF, "META_EOF", 0, nullptr, "ends the picture"},
    {META_SAVEDC, "META_SAVEDC", 0, WMF_PLAY(P.Save()), nullptr},
    {META_RESTOREDC, "META_RESTOREDC", 2, WMF_PLAY(P.Restore(R.I16(0))), nullptr},
    {META_SETBKMODE, "META_SETBKMODE", 2, WMF_PLAY(SetBkMode(P.DC(), R.I16(0))), nullptr},
    {META_SETMAPMODE, "META_SETMAPMODE", 2, nullptr,
     "the picture keeps the placement of its bounds on the destination"},
    {META_SETROP2, "META_SETROP2", 2, WMF_PLAY(SetROP2(P.DC(), R.I16(0))), nullptr},
    {META_SETRELABS, "META_SETRELABS", 0, nullptr, "has no effect on any device"},
    {META_SETPOLYFILLMODE, "META_SETPOLYFILLMODE", 2, WMF_PLAY(SetPolyFillMode(P.DC(), R.I16(0))),
     nullptr},
    {META_SETSTRETCHBLTMODE, "META_SETSTRETCHBLTMODE", 2,
     WMF_PLAY(SetStretchBltMode(P.DC(), R.I16(0))), nullptr},
    {META_SETTEXTCHAREXTRA, "META_SETTEXTCHAREXTRA", 2, nullptr,
     "extra character spacing is not drawn"},
    {META_SETTEXTALIGN, "META_SETTEXTALIGN", 2, WMF_PLAY(SetTextAlign(P.DC(), R.U16(0))), nullptr},
    {META_SETBKCOLOR, "META_SETBKCOLOR", 4, WMF_PLAY(SetBkColor(P.DC(), R.U32(0))), nullptr},
    {META_SETTEXTCOLOR, "META_SETTEXTCOLOR", 4, WMF_PLAY(SetTextColor(P.DC(), R.U32(0))), nullptr},
    {META_SETTEXTJUSTIFICATION, "META_SETTEXTJUSTIFICATION", 4, nullptr,
     "justification spacing is not drawn"},
    {META_SETWINDOWORG, "META_SETWINDOWORG", 4,
     WMF_PLAY(SetWindowOrgEx(P.DC(), R.I16(2), R.I16(0), nullptr)), nullptr},
    {META_SETWINDOWEXT, "META_SETWINDOWEXT", 4,
     WMF_PLAY(SetWindowExtEx(P.DC(), R.I16(2), R.I16(0), nullptr)), nullptr},
    {META_SETVIEWPORTORG, "META_SETVIEWPORTORG", 4, nullptr,
     "the picture keeps the placement of its bounds on the destination"},
    {META_SETVIEWPORTEXT, "META_SETVIEWPORTEXT", 4, nullptr,
     "the picture keeps the placement of its bounds on the destination"},
    {META_OFFSETWINDOWORG, "META_OFFSETWINDOWORG", 4,
     WMF_PLAY(OffsetWindowOrgEx(P.DC(), R.I16(2), R.I16(0), nullptr)), nullptr},
    {META_OFFSETVIEWPORTORG, "META_OFFSETVIEWPORTORG", 4, nullptr,
     "the picture keeps the placement of its bounds on the destination"},
    {META_SCALEWINDOWEXT, "META_SCALEWINDOWEXT", 8,
     WMF_PLAY(ScaleWindowExtEx(P.DC(), R.I16(6), R.I16(4), R.I16(2), R.I16(0), nullptr)), nullptr},
    {META_SCALEVIEWPORTEXT, "META_SCALEVIEWPORTEXT", 8, nullptr,
     "the picture keeps the placement of its bounds on the destination"},
    {META_LINETO, "META_LINETO", 4, WMF_PLAY(LineTo(P.DC(), R.I16(2), R.I16(0))), nullptr},
    {META_MOVETO, "META_MOVETO", 4, WMF_PLAY(MoveToEx(P.DC(), R.I16(2), R.I16(0), nullptr)),
     nullptr},
    {META_EXCLUDECLIPRECT, "META_EXCLUDECLIPRECT", 8, WMF_PLAY({
       const TRect C = ReversedRect(R, 0);
       ExcludeClipRect(P.DC(), C.Left, C.Top, C.Right, C.Bottom);
     }),
     nullptr},
    {META_INTERSECTCLIPRECT, "META_INTERSECTCLIPRECT", 8, WMF_PLAY({
       const TRect C = ReversedRect(R, 0);
       IntersectClipRect(P.DC(), C.Left, C.Top, C.Right, C.Bottom);
     }),
     nullptr},
    {META_OFFSETCLIPRGN, "META_OFFSETCLIPRGN", 4,
     WMF_PLAY(OffsetClipRgn(P.DC(), R.I16(2), R.I16(0))), nullptr},
    {META_SETPIXEL, "META_SETPIXEL", 8, WMF_PLAY(SetPixel(P.DC(), R.I16(6), R.I16(4), R.U32(0))),
     nullptr},
    {META_RECTANGLE, "META_RECTANGLE", 8, WMF_PLAY({
       const TRect B = ReversedRect(R, 0);
       Rectangle(P.DC(), B.Left, B.Top, B.Right, B.Bottom);
     }),
     nullptr},
    {META_ELLIPSE, "META_ELLIPSE", 8, WMF_PLAY({
       const TRect B = ReversedRect(R, 0);
       Ellipse(P.DC(), B.Left, B.Top, B.Right, B.Bottom);
     }),
     nullptr},
    {META_ROUNDRECT, "META_ROUNDRECT", 12, WMF_PLAY({
       const TRect B = ReversedRect(R, 2);
       const TPoint Corner = ReversedPoint(R, 0);
       RoundRect(P.DC(), B.Left, B.Top, B.Right, B.Bottom, Corner.X, Corner.Y);
     }),
     nullptr},
    {META_ARC, "META_ARC", 16, WMF_PLAY({
       const TRect B = ReversedRect(R, 4);
       const TPoint Start = ReversedPoint(R, 2), End = ReversedPoint(R, 0);
       Arc(P.DC(), B.Left, B.Top, B.Right, B.Bottom, Start.X, Start.Y, End.X, End.Y);
     }),
     nullptr},
    {META_PIE, "META_PIE", 16, WMF_PLAY({
       const TRect B = ReversedRect(R, 4);
       const TPoint Start = ReversedPoint(R, 2), End = ReversedPoint(R, 0);
       Pie(P.DC(), B.Left, B.Top, B.Right, B.Bottom, Start.X, Start.Y, End.X, End.Y);
     }),
     nullptr},
    {META_CHORD, "META_CHORD", 16, WMF_PLAY({
       const TRect B = ReversedRect(R, 4);
       const TPoint Start = ReversedPoint(R, 2), End = ReversedPoint(R, 0);
       Chord(P.DC(), B.Left, B.Top, B.Right, B.Bottom, Start.X, Start.Y, End.X, End.Y);
     }),
     nullptr},
    {META_POLYGON, "META_POLYGON", 2, WMF_PLAY({
       const auto Pts = Points(R, 2, R.U16(0));
       Polygon(P.DC(), Pts.data(), static_cast<int>(Pts.size()));
     }),
     nullptr},
    {META_POLYLINE, "META_POLYLINE", 2, WMF_PLAY({
       const auto Pts = Points(R, 2, R.U16(0));
       Polyline(P.DC(), Pts.data(), static_cast<int>(Pts.size()));
     }),
     nullptr},
    {META_POLYPOLYGON, "META_POLYPOLYGON", 2, WMF_PLAY(P.PolyPoly(R)), nullptr},
    {META_PATBLT, "META_PATBLT", 12, WMF_PLAY({
       const TPoint Size = ReversedPoint(R, 2), At = ReversedPoint(R, 4);
       PatBlt(P.DC(), At.X, At.Y, Size.X, Size.Y, R.U32(0));
     }),
     nullptr},
    {META_TEXTOUT, "META_TEXTOUT", 6, WMF_PLAY(P.Text(R)), nullptr},
    {META_EXTTEXTOUT, "META_EXTTEXTOUT", 8, WMF_PLAY(P.ExtText(R)), nullptr},
    {META_BITBLT, "META_BITBLT", 18, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_STRETCHBLT, "META_STRETCHBLT", 22, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_DIBBITBLT, "META_DIBBITBLT", 18, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_DIBSTRETCHBLT, "META_DIBSTRETCHBLT", 22, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_STRETCHDIB, "META_STRETCHDIB", 22, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_SETDIBTODEV, "META_SETDIBTODEV", 18, WMF_PLAY(P.Blit(F, R)), nullptr},
    {META_SELECTOBJECT, "META_SELECTOBJECT", 2, WMF_PLAY({
       if (HGDIOBJ Object = P.Objects().At(R.U16(0))) SelectObject(P.DC(), Object);
     }),
     nullptr},
    {META_SELECTPALETTE, "META_SELECTPALETTE", 2, WMF_PLAY(P.SelectPalette(R)), nullptr},
    {META_REALIZEPALETTE, "META_REALIZEPALETTE", 0, nullptr,
     "the devices here have no hardware palette"},
    {META_SETPALENTRIES, "META_SETPALENTRIES", 4, nullptr, "palette animation is not drawn"},
    {META_RESIZEPALETTE, "META_RESIZEPALETTE", 2, nullptr, "palette animation is not drawn"},
    {META_ANIMATEPALETTE, "META_ANIMATEPALETTE", 4, nullptr, "palette animation is not drawn"},
    {META_DELETEOBJECT, "META_DELETEOBJECT", 2, WMF_PLAY(P.DeleteSlot(R)), nullptr},
    {META_CREATEPENINDIRECT, "META_CREATEPENINDIRECT", 10, WMF_PLAY(P.CreatePen(R)), nullptr, true},
    {META_CREATEBRUSHINDIRECT, "META_CREATEBRUSHINDIRECT", 8, WMF_PLAY(P.CreateBrush(R)), nullptr,
     true},
    {META_CREATEFONTINDIRECT, "META_CREATEFONTINDIRECT", 18,
     WMF_PLAY(P.Add(CreateRecordFont(R, {0, 2, 1}))), nullptr, true},
    {META_CREATEREGION, "META_CREATEREGION", 20, WMF_PLAY(P.CreateRegion(R)), nullptr, true},
    {META_CREATEPALETTE, "META_CREATEPALETTE", 4, WMF_PLAY(P.CreatePalette(R)), nullptr, true},
    {META_CREATEPATTERNBRUSH, "META_CREATEPATTERNBRUSH", 10, WMF_PLAY(P.CreatePatternBrush(R)),
     nullptr, true},
    {META_DIBCREATEPATTERNBRUSH, "META_DIBCREATEPATTERNBRUSH", 4,
     WMF_PLAY(P.CreateDibPatternBrush(R)), nullptr, true},
    {META_FILLREGION, "META_FILLREGION", 4, WMF_PLAY(P.RegionCall(F, R)), nullptr},
    {META_FRAMEREGION, "META_FRAMEREGION", 8, WMF_PLAY(P.RegionCall(F, R)), nullptr},
    {META_INVERTREGION, "META_INVERTREGION", 2, WMF_PLAY(P.RegionCall(F, R)), nullptr},
    {META_PAINTREGION, "META_PAINTREGION", 2, WMF_PLAY(P.RegionCall(F, R)), nullptr},
    {META_SELECTCLIPREGION, "META_SELECTCLIPREGION", 2, WMF_PLAY(P.RegionCall(F, R)), nullptr},
    {META_FLOODFILL, "META_FLOODFILL", 8, nullptr, "flood fills depend on the device's pixels"},
    {META_EXTFLOODFILL, "META_EXTFLOODFILL", 10, nullptr,
     "flood fills depend on the device's pixels"},
    {META_SETMAPPERFLAGS, "META_SETMAPPERFLAGS", 4, nullptr,
     "fonts are matched by name and charset alone"},
    {META_SETLAYOUT, "META_SETLAYOUT", 4, nullptr, "right-to-left layouts are not drawn"},
    {META_ESCAPE, "META_ESCAPE", 2, nullptr, "escapes carry printer data and comments"},
};

#undef WMF_PLAY

const TWmfRecordType* FindType(Word Function) {
  for (const TWmfRecordType& T : WmfRecordTypes)
    if (T.Function == Function) return &T;
  return nullptr;
}

// Plays one record; false when it was damaged and skipped.
bool PlayRecord(TWmfPlayer& Player, Word Function, const TRecord& R) {
  const TWmfRecordType* Type = FindType(Function);
  // Numbers the format does not define carry nothing to draw.
  if (Type == nullptr || Type->Play == nullptr) return true;
  try {
    if (R.Size() < Type->Least) throw EDamagedRecord("a record is shorter than its fields");
    Type->Play(Player, Function, R);
    return true;
  } catch (const EDamagedRecord&) {
    // Later records name objects by slot: a damaged one still takes its slot.
    if (Type->MakesObject) Player.Add(new TPlaceholderObject);
    return false;
  }
}

} // namespace

std::vector<TMetafileRecordKind> WindowsRecordKinds() {
  std::vector<TMetafileRecordKind> Kinds;
  for (const TWmfRecordType& T : WmfRecordTypes)
    Kinds.push_back({T.Name, T.Play != nullptr, T.Skipped != nullptr ? T.Skipped : ""});
  return Kinds;
}

bool PlayWindowsRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                        const TRect& Dest) {
  const TRect& B = Header.Bounds;
  BeginPicturePlacement(DC, TAffine(), Dest);
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, B.Left, B.Top, nullptr);
  SetWindowExtEx(DC, B.Right - B.Left, B.Bottom - B.Top, nullptr);
  SetViewportOrgEx(DC, Dest.Left, Dest.Top, nullptr);
  SetViewportExtEx(DC, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, nullptr);
  ResetPlaybackState(DC, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));

  TWmfPlayer Player(DC, Header);
  // Back to the player's own state before the objects go.
  TDCStateGuard Guard(DC);
  const TRecord File(Data, Size);
  bool Whole = true;
  for (std::size_t At = Header.Records; File.Holds(At, RecordHead);) {
    const DWORD Words = File.U32(At);
    const Word Function = File.U16(At + 4);
    // A size that cannot be true leaves no way to the next record.
    if (Words < 3 || !File.Holds(At, Words, 2)) return false;
    if (Function == META_EOF) break;
    const std::size_t Length = std::size_t(Words) * 2;
    Whole &= PlayRecord(Player, Function, File.Sub(At + RecordHead, Length - RecordHead));
    At += Length;
  }
  return Whole;
}

} // namespace Platform
