#pragma once
// Windows metafile records: their function numbers and the parameter layouts that more than
// one reader needs (the header's extent scan and the player). Parameters are 16-bit words,
// most of them in reverse order (the last argument of the call first).

#include "Platform/Core/Geometry.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Metafiles/MetafileRecords.h"

namespace Platform {

enum : Word {
  META_EOF = 0x0000,
  META_REALIZEPALETTE = 0x0035,
  META_SETPALENTRIES = 0x0037,
  META_SAVEDC = 0x001E,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETRELABS = 0x0105,
  META_SETPOLYFILLMODE = 0x0106,
  META_SETSTRETCHBLTMODE = 0x0107,
  META_SETTEXTCHAREXTRA = 0x0108,
  META_RESTOREDC = 0x0127,
  META_INVERTREGION = 0x012A,
  META_PAINTREGION = 0x012B,
  META_SELECTCLIPREGION = 0x012C,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_RESIZEPALETTE = 0x0139,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_SETLAYOUT = 0x0149,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETTEXTJUSTIFICATION = 0x020A,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E,
  META_OFFSETWINDOWORG = 0x020F,
  META_OFFSETVIEWPORTORG = 0x0211,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_OFFSETCLIPRGN = 0x0220,
  META_FILLREGION = 0x0228,
  META_SETMAPPERFLAGS = 0x0231,
  META_SELECTPALETTE = 0x0234,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_SCALEWINDOWEXT = 0x0410,
  META_SCALEVIEWPORTEXT = 0x0412,
  META_EXCLUDECLIPRECT = 0x0415,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_FLOODFILL = 0x0419,
  META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F,
  META_FRAMEREGION = 0x0429,
  META_ANIMATEPALETTE = 0x0436,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_EXTFLOODFILL = 0x0548,
  META_ROUNDRECT = 0x061C,
  META_PATBLT = 0x061D,
  META_ESCAPE = 0x0626,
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

// The blits: BITBLT and STRETCHBLT (a device-dependent bitmap), DIBBITBLT and DIBSTRETCHBLT (a
// DIB; both without a bitmap are raster operations with the brush), STRETCHDIB and
// SETDIBTODEV (a DIB whose source rows count from its bottom).
struct TWmfBlit {
  DWORD Rop = 0;
  Word Usage = 0; // the colour table's use: 0 RGB colours, 1 palette indexes
  TRect Dest;     // origin and size, as Bounds gives them
  TRect Source;
  bool HasBitmap = false;
  std::size_t BitmapAt = 0;
};

inline bool IsWmfBlit(Word Function) {
  return Function == META_BITBLT || Function == META_STRETCHBLT || Function == META_DIBBITBLT ||
         Function == META_DIBSTRETCHBLT || Function == META_STRETCHDIB ||
         Function == META_SETDIBTODEV;
}

// R holds the parameters after the function number.
inline TWmfBlit ReadWmfBlit(Word Function, const TRecord& R) {
  TWmfBlit B;
  std::size_t At = 0;
  auto Next = [&] {
    const Integer V = R.I16(At);
    At += 2;
    return V;
  };
  auto Sized = [](Integer X, Integer Y, Integer W, Integer H) { return TRect{X, Y, X + W, Y + H}; };
  if (Function == META_SETDIBTODEV) {
    // Colour usage, scan count, first scan, source origin, size, destination origin.
    B.Usage = R.U16(0);
    At = 6;
    const Integer SY = Next(), SX = Next(), H = Next(), W = Next(), Y = Next(), X = Next();
    B.Rop = SRCCOPY;
    B.Dest = Sized(X, Y, W, H);
    B.Source = Sized(SX, SY, W, H);
    B.HasBitmap = true;
    B.BitmapAt = At;
    return B;
  }
  B.Rop = R.U32(0);
  At = 4;
  if (Function == META_STRETCHDIB) B.Usage = static_cast<Word>(Next());
  const bool Stretch = Function != META_BITBLT && Function != META_DIBBITBLT;
  B.HasBitmap = Function == META_STRETCHDIB || R.Size() != (Stretch ? 22u : 18u);
  const Integer SH = Stretch ? Next() : 0, SW = Stretch ? Next() : 0;
  const Integer SY = Next(), SX = Next();
  // Without a bitmap a reserved word follows the source.
  if (!B.HasBitmap) At += 2;
  const Integer H = Next(), W = Next(), Y = Next(), X = Next();
  B.Dest = Sized(X, Y, W, H);
  B.Source = Stretch ? Sized(SX, SY, SW, SH) : Sized(SX, SY, W, H);
  B.BitmapAt = At;
  return B;
}

} // namespace Platform
