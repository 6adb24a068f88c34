// The Windows metafile player: records of 16-bit words, parameters mostly in reverse order,
// objects in the lowest free slot. The picture is placed by mapping its bounds (the window)
// onto the destination (the viewport); the records' own window origin and extent refine that
// mapping, while their viewport and mapping-mode records are left out, as they would move the
// picture off its place.
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/MetafileBitmaps.h"
#include "Platform/Graphics/MetafileObjects.h"
#include "Platform/Graphics/MetafilePlayer.h"
#include "Platform/Graphics/MetafileRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Platform {

namespace {

// Bytes before a record's parameters: a 32-bit size counted in words, then the 16-bit function
// number.
constexpr std::size_t RecordHead = 6;

enum : Word {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETROP2 = 0x0104,
  META_SETPOLYFILLMODE = 0x0106,
  META_SETSTRETCHBLTMODE = 0x0107,
  META_RESTOREDC = 0x0127,
  META_INVERTREGION = 0x012A,
  META_PAINTREGION = 0x012B,
  META_SELECTCLIPREGION = 0x012C,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_OFFSETWINDOWORG = 0x020F,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_OFFSETCLIPRGN = 0x0220,
  META_FILLREGION = 0x0228,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_CREATEPENINDIRECT = 0x02FA,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_SCALEWINDOWEXT = 0x0410,
  META_EXCLUDECLIPRECT = 0x0415,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F,
  META_FRAMEREGION = 0x0429,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_PATBLT = 0x061D,
  META_CREATEREGION = 0x06FF,
  META_ARC = 0x0817,
  META_PIE = 0x081A,
  META_CHORD = 0x0830,
  META_BITBLT = 0x0922,
  META_DIBBITBLT = 0x0940,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHBLT = 0x0B23,
  META_DIBSTRETCHBLT = 0x0B41,
  META_SETDIBTODEV = 0x0D33,
  META_STRETCHDIB = 0x0F43,
};

// Plays records one at a time onto a device context it does not own. State between records lives
// in the context, in the object table and in FSaved. Later records name objects by slot number, so
// a creating record has to take its slot even when the exact object cannot be made; otherwise the
// numbers after it would shift.
class TWmfPlayer {
public:
  TWmfPlayer(HDC DC, const TMetafileHeader& Header) : FDC(DC), FObjects(Header.Objects) {}
  // Plays one record (R holds its parameters); false at the end of the picture.
  bool Play(Word Function, const TRecord& R);

private:
  // Index counts words, not bytes, and the value is signed: W(R, 3) reads bytes 6 and 7.
  Integer W(const TRecord& R, std::size_t Index) const { return R.I16(Index * 2); }
  std::vector<TPoint> Points(const TRecord& R, std::size_t At, std::size_t Count) const;
  void Add(HGDIOBJ Object) { FObjects.AddToFreeSlot(Object); }
  void CreatePen(const TRecord& R);
  void CreateBrush(const TRecord& R);
  void CreateFont(const TRecord& R);
  void CreateRegion(const TRecord& R);
  void Text(const TRecord& R);
  void ExtText(const TRecord& R);
  void PolyPoly(const TRecord& R);
  void Dib(Word Function, const TRecord& R);
  void RegionFill(Word Function, const TRecord& R);

  HDC FDC;
  TMetafileObjects FObjects;
  // Saved states the picture itself has pushed and not yet restored; it limits how far
  // META_RESTOREDC may go.
  Int64 FSaved = 0;
};

// Reads Count points of four bytes starting at byte At. Unlike ordinary parameters they are stored
// x first. The count is checked against the record before the vector is sized by it.
std::vector<TPoint> TWmfPlayer::Points(const TRecord& R, std::size_t At, std::size_t Count) const {
  R.Require(At, Count, 4);
  std::vector<TPoint> P(Count);
  for (std::size_t I = 0; I < Count; ++I)
    P[I] = {R.I16(At + I * 4), R.I16(At + I * 4 + 2)};
  return P;
}

void TWmfPlayer::CreatePen(const TRecord& R) {
  const Word Style = R.U16(0);
  const Integer Width = R.I16(2);
  // Widths of 0, 1 or less become a cosmetic pen of width 1, the width such pens require; a width
  // of 3 gives a geometric pen. The type bits in the record's own style are replaced by this
  // choice.
  const DWORD Type = Width > 1 ? PS_GEOMETRIC : PS_COSMETIC;
  HPEN Pen = ExtCreatePen((Style & ~PS_TYPE_MASK) | Type, static_cast<DWORD>(std::max(Width, 1)),
                          {BS_SOLID, R.U32(6), 0}, 0, nullptr);
  // A style that ExtCreatePen refuses still yields a thin solid pen of the same colour, which
  // keeps the slot filled.
  Add(Pen != nullptr ? Pen : Platform::CreatePen(PS_SOLID, 1, R.U32(6)));
}

// Style is at byte 0, colour at 2 and hatch at 6. If that combination is refused, a solid brush of
// the same colour takes the slot.
void TWmfPlayer::CreateBrush(const TRecord& R) {
  const LOGBRUSH B{R.U16(0), R.U32(2), R.U16(6)};
  HBRUSH Brush = CreateBrushIndirect(B);
  Add(Brush != nullptr ? Brush : CreateSolidBrush(B.lbColor));
}

// Five signed words are followed by single bytes; bytes 14 and 15 are passed over, and the face
// name starts at 18.
void TWmfPlayer::CreateFont(const TRecord& R) {
  LOGFONTA F;
  F.lfHeight = R.I16(0);
  F.lfWidth = R.I16(2);
  F.lfEscapement = R.I16(4);
  F.lfOrientation = R.I16(6);
  F.lfWeight = R.I16(8);
  F.lfItalic = R.U8(10);
  F.lfUnderline = R.U8(11);
  F.lfStrikeOut = R.U8(12);
  F.lfCharSet = R.U8(13);
  F.lfQuality = R.U8(16);
  F.lfPitchAndFamily = R.U8(17);
  // The font engine maps names by their ASCII spelling; other bytes would reach fontconfig as
  // text that is not UTF-8.
  for (std::size_t I = 0; I + 1 < LF_FACESIZE && R.Holds(18 + I, 1); ++I) {
    const Byte C = R.U8(18 + I);
    if (C == 0) break;
    F.lfFaceName[I] = C < 0x80 ? static_cast<char>(C) : '?';
  }
  Add(CreateFontIndirectA(F));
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
    // Edges come in left and right pairs, each giving one rectangle between the scan's top and
    // bottom. An odd edge at the end has no partner and is ignored.
    for (Word E = 0; E + 1 < Edges; E += 2) {
      const Integer L = R.I16(At + 6 + E * 2u), Rt = R.I16(At + 8 + E * 2u);
      Area.Combine(Area, TRegion(Rect(L, Top, Rt, Bottom)), RGN_OR);
    }
    // Three leading words, the edges and the repeated count: a scan with 4 edges takes 6 + 8 + 2 =
    // 16 bytes.
    At += 6 + std::size_t(Edges) * 2 + 2;
  }
  // The handle is made once the region has been read: a damaged one leaves nothing behind.
  auto* Region = new TGdiRegion;
  Region->Region = std::move(Area);
  Add(Region);
}

void TWmfPlayer::Text(const TRecord& R) {
  const Word Count = R.U16(0);
  // Strings are padded to a whole word, and the position follows the padding. With 5 characters
  // Padded is 6, so Y is at byte 8 and X at byte 10.
  const std::size_t Padded = (Count + 1u) & ~1u;
  const char* S = reinterpret_cast<const char*>(R.Span(2, Count));
  const Integer Y = R.I16(2 + Padded), X = R.I16(4 + Padded);
  ExtTextOutA(FDC, X, Y, 0, nullptr, S, Count, nullptr);
}

void TWmfPlayer::ExtText(const TRecord& R) {
  const Integer Y = R.I16(0), X = R.I16(2);
  const Word Count = R.U16(4), Options = R.U16(6);
  std::size_t At = 8;
  TRect Box;
  // The rectangle is present in the record only with one of these options; without it the string
  // begins at byte 8 instead of 16.
  const bool HasRect = Options & (ETO_OPAQUE | ETO_CLIPPED);
  if (HasRect) {
    Box = Rect(R.I16(8), R.I16(10), R.I16(12), R.I16(14));
    At = 16;
  }
  const char* S = reinterpret_cast<const char*>(R.Span(At, Count));
  At += (Count + 1u) & ~1u;
  std::vector<Integer> Dx;
  // The advances are optional, and only the room left in the record tells whether they are there.
  // For 5 characters and no rectangle they would fill bytes 14 to 23. Without them the text is
  // spaced by the font's own widths.
  if (R.Holds(At, Count, 2)) {
    Dx.resize(Count);
    for (Word I = 0; I < Count; ++I)
      Dx[I] = R.I16(At + I * 2u);
  }
  ExtTextOutA(FDC, X, Y, Options & (ETO_OPAQUE | ETO_CLIPPED), HasRect ? &Box : nullptr, S, Count,
              Dx.empty() ? nullptr : Dx.data());
}

// All counts come first, then the points of all polygons in one run. Counts of 3 and 4 put the
// points at byte 6, and 7 of them are read.
void TWmfPlayer::PolyPoly(const TRecord& R) {
  const Word Polys = R.U16(0);
  R.Require(2, Polys, 2);
  std::vector<int> Counts(Polys);
  std::size_t Total = 0;
  for (Word I = 0; I < Polys; ++I)
    Total += Counts[I] = R.U16(2 + I * 2u);
  const auto P = Points(R, 2 + std::size_t(Polys) * 2, Total);
  PolyPolygon(FDC, P.data(), Counts.data(), Polys);
}

void TWmfPlayer::Dib(Word Function, const TRecord& R) {
  const DWORD Rop = R.U32(0);
  // Parameters after the raster operation, in reverse: the source size (stretching records
  // only), the source origin, the destination size and origin, then the bitmap.
  std::size_t At = 4;
  if (Function == META_STRETCHDIB) At += 2; // the colour usage
  // Each call moves At on, so the order of the declarations below is the order of the words in the
  // record and must not be changed.
  auto Next = [&] {
    const Integer V = R.I16(At);
    At += 2;
    return V;
  };
  const bool Stretch = Function != META_DIBBITBLT;
  // Without a bitmap a blit paints with the brush, and a reserved word follows the source.
  const bool NoBitmap = Function != META_STRETCHDIB && R.Size() == (Stretch ? 22u : 18u);
  const Integer SH = Stretch ? Next() : 0, SW = Stretch ? Next() : 0;
  const Integer SY = Next(), SX = Next();
  if (NoBitmap) At += 2;
  const Integer H = Next(), Wd = Next(), Y = Next(), X = Next();
  // A plain blit stores no source size, so the destination size serves for both and nothing is
  // scaled.
  const Integer SourceW = Stretch ? SW : Wd, SourceH = Stretch ? SH : H;
  if (NoBitmap) {
    PatBlt(FDC, X, Y, Wd, H, Rop);
    return;
  }
  const TRecord Packed = R.Sub(At, R.Size() - At);
  auto Image = RecordPackedDib(Packed);
  // A bitmap that cannot be read costs this one record; the picture plays on.
  if (!Image) return;
  Integer Top = SY;
  // A positive height marks a bottom-up bitmap, whose source Y counts from the bottom row. It is
  // turned into a distance from the top: height 100, SY 10 and source height 30 give 60.
  if (Packed.Holds(8, 4) && Packed.U32(0) >= 40 && Packed.I32(8) > 0)
    Top = Image->Height() - SY - SourceH;
  StretchDIBSection(FDC, X, Y, Wd, H, Image.get(), SX, Top, SourceW, SourceH, Rop);
}

void TWmfPlayer::RegionFill(Word Function, const TRecord& R) {
  HGDIOBJ Region = FObjects.At(R.U16(0));
  // The index comes from the record, so the slot may be empty or hold another kind of object; the
  // record is then skipped.
  if (!GdiObjectAs<TGdiRegion>(Region)) return;
  if (Function == META_FILLREGION) {
    FillRgn(FDC, static_cast<HRGN>(Region), static_cast<HBRUSH>(FObjects.At(R.U16(2))));
  } else if (Function == META_PAINTREGION) {
    FillRgn(FDC, static_cast<HRGN>(Region), GetCurrentBrush(FDC));
  } else if (Function == META_SELECTCLIPREGION) {
    SelectClipRgn(FDC, static_cast<HRGN>(Region));
  }
}

// Returns false for META_EOF alone; functions without a case are passed over and playing
// continues. A record too short for its parameters raises EDamagedRecord, which PlayWindowsRecords
// catches.
bool TWmfPlayer::Play(Word Function, const TRecord& R) {
  switch (Function) {
  case META_EOF:
    return false;
  case META_SAVEDC:
    if (SaveDC(FDC) > 0) ++FSaved;
    break;
  case META_RESTOREDC: {
    const Integer Level = W(R, 0);
    // Accepts relative levels within the picture's own saves. With FSaved at 3, a level of -2
    // restores and leaves 1, while -4 or a positive level is ignored, as it could pop states saved
    // by the caller.
    if (Level < 0 && -Int64(Level) <= FSaved && RestoreDC(FDC, Level)) FSaved += Level;
    break;
  }
  case META_SETBKMODE:
    SetBkMode(FDC, W(R, 0));
    break;
  case META_SETROP2:
    SetROP2(FDC, W(R, 0));
    break;
  case META_SETPOLYFILLMODE:
    SetPolyFillMode(FDC, W(R, 0));
    break;
  case META_SETSTRETCHBLTMODE:
    SetStretchBltMode(FDC, W(R, 0));
    break;
  case META_SETTEXTALIGN:
    SetTextAlign(FDC, R.U16(0));
    break;
  case META_SETBKCOLOR:
    SetBkColor(FDC, R.U32(0));
    break;
  case META_SETTEXTCOLOR:
    SetTextColor(FDC, R.U32(0));
    break;
  case META_SETWINDOWORG:
    SetWindowOrgEx(FDC, W(R, 1), W(R, 0), nullptr);
    break;
  case META_SETWINDOWEXT:
    SetWindowExtEx(FDC, W(R, 1), W(R, 0), nullptr);
    break;
  case META_OFFSETWINDOWORG:
    OffsetWindowOrgEx(FDC, W(R, 1), W(R, 0), nullptr);
    break;
  case META_SCALEWINDOWEXT:
    // The record holds the y denominator, y numerator, x denominator and x numerator, so reading
    // backwards gives the order the call wants.
    ScaleWindowExtEx(FDC, W(R, 3), W(R, 2), W(R, 1), W(R, 0), nullptr);
    break;
  case META_LINETO:
    LineTo(FDC, W(R, 1), W(R, 0));
    break;
  case META_MOVETO:
    MoveToEx(FDC, W(R, 1), W(R, 0), nullptr);
    break;
  case META_SETPIXEL:
    // The colour takes words 0 and 1, which moves Y to word 2 and X to word 3.
    SetPixel(FDC, W(R, 3), W(R, 2), R.U32(0));
    break;
  case META_EXCLUDECLIPRECT:
    ExcludeClipRect(FDC, W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  case META_INTERSECTCLIPRECT:
    IntersectClipRect(FDC, W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  case META_OFFSETCLIPRGN:
    OffsetClipRgn(FDC, W(R, 1), W(R, 0));
    break;
  case META_RECTANGLE:
    // Stored as bottom, right, top, left, so the left edge is the last word, W(R, 3).
    Rectangle(FDC, W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  case META_ELLIPSE:
    Ellipse(FDC, W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  case META_ROUNDRECT:
    RoundRect(FDC, W(R, 5), W(R, 4), W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  case META_ARC:
  case META_PIE:
  case META_CHORD: {
    // The three shapes share one parameter layout, so only the function called differs.
    const auto Draw = Function == META_ARC ? Arc : Function == META_PIE ? Pie : Chord;
    Draw(FDC, W(R, 7), W(R, 6), W(R, 5), W(R, 4), W(R, 3), W(R, 2), W(R, 1), W(R, 0));
    break;
  }
  case META_POLYGON:
  case META_POLYLINE: {
    const auto P = Points(R, 2, R.U16(0));
    const int N = static_cast<int>(P.size());
    if (Function == META_POLYGON)
      Polygon(FDC, P.data(), N);
    else
      Polyline(FDC, P.data(), N);
    break;
  }
  case META_POLYPOLYGON:
    PolyPoly(R);
    break;
  case META_PATBLT:
    // The raster operation fills the first two words; height, width, Y and X follow.
    PatBlt(FDC, W(R, 5), W(R, 4), W(R, 3), W(R, 2), R.U32(0));
    break;
  case META_TEXTOUT:
    Text(R);
    break;
  case META_EXTTEXTOUT:
    ExtText(R);
    break;
  case META_DIBBITBLT:
  case META_DIBSTRETCHBLT:
  case META_STRETCHDIB:
    Dib(Function, R);
    break;
  case META_SELECTOBJECT:
    // An empty slot leaves the current object selected.
    if (HGDIOBJ Object = FObjects.At(R.U16(0))) SelectObject(FDC, Object);
    break;
  case META_DELETEOBJECT:
    FObjects.Delete(R.U16(0));
    break;
  case META_CREATEPENINDIRECT:
    CreatePen(R);
    break;
  case META_CREATEBRUSHINDIRECT:
    CreateBrush(R);
    break;
  case META_CREATEFONTINDIRECT:
    CreateFont(R);
    break;
  case META_CREATEREGION:
    CreateRegion(R);
    break;
  case META_DIBCREATEPATTERNBRUSH: {
    // The bitmap follows two words. The min keeps the unsigned subtraction from wrapping: a 2-byte
    // record gives length 0 instead of a huge one.
    auto Image = RecordPackedDib(R.Sub(4, R.Size() - std::min<std::size_t>(4, R.Size())));
    HBRUSH Brush = Image ? CreatePatternBrush(Image.get()) : nullptr;
    // A mid-grey brush stands in for a pattern that cannot be read, so the slot is still taken.
    Add(Brush != nullptr ? Brush : CreateSolidBrush(0x808080));
    break;
  }
  case META_CREATEPALETTE:
  case META_CREATEPATTERNBRUSH:
    // Objects that take a slot: later indexes count on it.
    Add(new TPlaceholderObject);
    break;
  case META_FILLREGION:
  case META_PAINTREGION:
  case META_SELECTCLIPREGION:
    RegionFill(Function, R);
    break;
  default:
    // Escapes, palettes, mapper flags, justification and flood fills draw nothing here.
    break;
  }
  return true;
}

} // namespace

bool PlayWindowsRecords(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                        const TRect& Dest) {
  const TRect& B = Header.Bounds;
  BeginPicturePlacement(DC, TAffine(), Dest);
  // Must precede the extents, which GDI ignores in fixed modes such as MM_TEXT.
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, B.Left, B.Top, nullptr);
  // Together with the viewport extent this sets the scale: bounds 2000 units wide on a destination
  // 200 wide draw at one tenth.
  SetWindowExtEx(DC, B.Right - B.Left, B.Bottom - B.Top, nullptr);
  SetViewportOrgEx(DC, Dest.Left, Dest.Top, nullptr);
  SetViewportExtEx(DC, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, nullptr);
  ResetPlaybackState(DC, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));

  // Declared before the guard and so destroyed after it: the context lets go of the picture's
  // objects while they still exist.
  TWmfPlayer Player(DC, Header);
  // Back to the player's own state before the objects go.
  TDCStateGuard Guard(DC);
  const TRecord File(Data, Size);
  try {
    // Data that runs out between records without a META_EOF also counts as a complete picture.
    for (std::size_t At = Header.Records; File.Holds(At, RecordHead);) {
      const DWORD Words = File.U32(At);
      const Word Function = File.U16(At + 4);
      // The size includes the three words of the head. A smaller value would move At too little,
      // and 0 would repeat the same record forever.
      if (Words < 3 || !File.Holds(At, Words, 2))
        throw EDamagedRecord("a record's size is damaged");
      const std::size_t Length = std::size_t(Words) * 2;
      if (!Player.Play(Function, File.Sub(At + RecordHead, Length - RecordHead))) break;
      At += Length;
    }
  } catch (const EDamagedRecord&) {
    // Whatever was drawn before the damaged record stays on the context.
    return false;
  }
  return true;
}

} // namespace Platform
