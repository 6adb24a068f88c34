/*
 * Turns the bitmaps and regions stored in metafile records into DIB sections and a TRegion. A
 * DIB's header is first reduced to a TDibShape and checked against the bytes present; header,
 * colours and pixels are then joined into one packed block for the common decoder, with palette
 * indexes replaced by RGB entries. A 32-bit DIB whose alpha is wanted, and the old
 * device-dependent bitmaps, are copied row by row instead. Refused bitmaps come back as nullptr,
 * whereas a region with a short header throws EDamagedRecord.
 */
#include "Platform/Graphics/Metafiles/MetafileBitmaps.h"

#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <cstring>

namespace Platform {

namespace {

constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
// An RLE pair of two bytes paints at most 255 pixels.
constexpr Int64 RlePixelsPerByte = 128;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;

// The sizes are Int64 so that arithmetic on 32-bit header values does not overflow, for instance
// when a height of -2147483648 is negated.
struct TDibShape {
  DWORD HeaderSize = 0;
  Int64 Width = 0, Height = 0, Depth = 0;
  DWORD Compression = BI_RGB;
  DWORD ColoursUsed = 0;
  bool TopDown = false;
  // Rows are padded to 32 bits: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes.
  Int64 Stride() const { return (Width * Depth + 31) / 32 * 4; }
  bool Palette() const { return Depth <= 8 && Compression != BI_BITFIELDS; }
  // The entries of a palette DIB's colour table.
  std::size_t TableEntries() const {
    if (!Palette()) return 0;
    // A count of 0, or one not below the full size, means a full table: at depth 4, 10 gives 10
    // entries, while 0 and 300 both give 16.
    return ColoursUsed != 0 && ColoursUsed < (1u << Depth) ? ColoursUsed : std::size_t(1) << Depth;
  }
};

bool ReadShape(const TRecord& Info, TDibShape& S) {
  if (!Info.Holds(0, 16)) return false;
  S.HeaderSize = Info.U32(0);
  if (S.HeaderSize == CoreHeaderSize) {
    S.Width = Info.U16(4);
    S.Height = Info.U16(6);
    S.Depth = Info.U16(10);
  } else {
    S.Width = Info.I32(4);
    S.Height = Info.I32(8);
    S.Depth = Info.U16(14);
    // A header too short for these fields keeps the defaults, BI_RGB and 0 colours.
    if (Info.Holds(16, 4)) S.Compression = Info.U32(16);
    if (Info.Holds(32, 4)) S.ColoursUsed = Info.U32(32);
  }
  // The sign of the height carries the row order, so it is noted before being dropped. The core
  // header's unsigned height is therefore always bottom-up.
  S.TopDown = S.Height < 0;
  S.Height = S.Height < 0 ? -S.Height : S.Height;
  return S.Width > 0 && S.Height > 0 && S.Depth > 0;
}

// The pixels cannot describe more than BitsSize bytes hold; products are kept from overflowing
// by dividing instead of multiplying.
bool Affordable(const TDibShape& S, std::size_t BitsSize) {
  // With 100 bytes and a height of 10, run-length data may claim a width of up to 100 * 128 / 10 =
  // 1280. ReadShape has already ruled out a zero height, which both divisions rely on.
  if (S.Compression == BI_RLE8 || S.Compression == BI_RLE4)
    return S.Width <= static_cast<Int64>(BitsSize) * RlePixelsPerByte / S.Height;
  return S.Stride() <= static_cast<Int64>(BitsSize) / S.Height;
}

// An index past the palette's end gives a zeroed colour, so records may name more colours than the
// palette has.
RGBQUAD PaletteEntry(const std::vector<RGBQUAD>& Palette, std::size_t Index) {
  return Index < Palette.size() ? Palette[Index] : RGBQUAD{};
}

// A packed DIB with an RGB colour table made from the palette: from the stored palette indexes
// (Indexes, two bytes each) or, without them, the palette's first entries in order.
std::vector<Byte> WithPaletteTable(const TRecord& Info, const TDibShape& S, const Byte* Indexes,
                                   const std::vector<RGBQUAD>& Palette, const TRecord& Bits) {
  const std::size_t Entries = S.TableEntries();
  std::vector<Byte> Packed(Info.Data(), Info.Data() + S.HeaderSize);
  // The colour count is rewritten to match the table appended below, since the decoder finds the
  // pixels by it. A core header has no such field.
  if (S.HeaderSize >= InfoHeaderSize) {
    const DWORD Count = static_cast<DWORD>(Entries);
    std::memcpy(Packed.data() + 32, &Count, 4); // little-endian, as every target here is
  }
  for (std::size_t I = 0; I < Entries; ++I) {
    // Indexes are little-endian words: bytes 05 01 mean entry 261.
    const std::size_t Index = Indexes ? (Indexes[I * 2] | (Indexes[I * 2 + 1] << 8)) : I;
    const RGBQUAD C = PaletteEntry(Palette, Index);
    const Byte Entry[4] = {C.rgbBlue, C.rgbGreen, C.rgbRed, 0};
    Packed.insert(Packed.end(), Entry, Entry + (S.HeaderSize == CoreHeaderSize ? 3 : 4));
  }
  Packed.insert(Packed.end(), Bits.Data(), Bits.Data() + Bits.Size());
  return Packed;
}

std::unique_ptr<TDibSection> Decode(const std::vector<Byte>& Packed) {
  // A decoder's Exception becomes nullptr, the same answer callers get for a refused shape.
  try {
    return DecodePackedDib(Packed.data(), Packed.size()).Image;
  } catch (const Exception&) {
    return nullptr;
  }
}

const std::vector<RGBQUAD>& PaletteOf(const TDibColours& Colours) {
  return Colours.Palette ? *Colours.Palette : DefaultLogicalPalette();
}

// Info is the header alone or with its colours; Bits the pixels.
std::unique_ptr<TDibSection> DecodeParts(const TRecord& Info, const TDibShape& S,
                                         const TRecord& Bits, const TDibColours& Colours) {
  // Checked before anything is copied or decoded, against the pixel bytes alone.
  if (!Affordable(S, Bits.Size())) return nullptr;
  if (S.Palette() && Colours.Usage == DIB_PAL_COLORS &&
      Info.Holds(S.HeaderSize, S.TableEntries(), 2))
    return Decode(WithPaletteTable(Info, S, Info.Data() + S.HeaderSize, PaletteOf(Colours), Bits));
  // Info ending right at the header means no colour table was stored, whatever Usage says.
  if (S.Palette() && Info.Size() == S.HeaderSize)
    return Decode(WithPaletteTable(Info, S, nullptr, PaletteOf(Colours), Bits));
  // The colours are already RGB entries, or the format needs none, so the two parts are simply
  // joined.
  std::vector<Byte> Packed(Info.Data(), Info.Data() + Info.Size());
  Packed.insert(Packed.end(), Bits.Data(), Bits.Data() + Bits.Size());
  return Decode(Packed);
}

// A 32-bit RGB DIB with its fourth byte kept, as blending records store premultiplied pixels.
std::unique_ptr<TDibSection> WithAlpha(const TDibShape& S, const TRecord& Bits) {
  const std::size_t Stride = static_cast<std::size_t>(S.Stride());
  auto Image = NewDib(static_cast<Integer>(S.Width), static_cast<Integer>(S.Height), 32);
  for (Int64 Row = 0; Row < S.Height; ++Row) {
    const Integer Y = static_cast<Integer>(S.TopDown ? Row : S.Height - 1 - Row);
    std::memcpy(Image->ScanLine(Y), Bits.Span(static_cast<std::size_t>(Row) * Stride, Stride),
                Stride);
  }
  return Image;
}

} // namespace

const std::vector<RGBQUAD>& DefaultLogicalPalette() {
  static const std::vector<RGBQUAD> Palette = [] {
    const DWORD Rgb[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                           0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                           0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<RGBQUAD> P;
    for (DWORD C : Rgb)
      P.push_back({static_cast<Byte>(C), static_cast<Byte>(C >> 8), static_cast<Byte>(C >> 16), 0});
    return P;
  }();
  return Palette;
}

std::unique_ptr<TDibSection> RecordDib(const TRecord& Info, const TRecord& Bits,
                                       const TDibColours& Colours, bool KeepAlpha) {
  TDibShape S;
  if (!ReadShape(Info, S)) return nullptr;
  if (KeepAlpha && S.Depth == 32 && S.Compression == BI_RGB) {
    // WithAlpha does no size check of its own, so this one must come first.
    if (!Affordable(S, Bits.Size())) return nullptr;
    return WithAlpha(S, Bits);
  }
  return DecodeParts(Info, S, Bits, Colours);
}

std::unique_ptr<TDibSection> RecordPackedDib(const TRecord& Dib, const TDibColours& Colours) {
  TDibShape S;
  // Here the whole block's size serves as a loose limit, as the pixels' start is not yet known.
  if (!ReadShape(Dib, S) || !Dib.Holds(0, S.HeaderSize) || !Affordable(S, Dib.Size()))
    return nullptr;
  if (S.Palette()) {
    const bool Indexes = Colours.Usage == DIB_PAL_COLORS;
    // Palette indexes take 2 bytes, core header colours 3 and other colours 4.
    const std::size_t Each = Indexes ? 2 : S.HeaderSize == CoreHeaderSize ? 3 : 4;
    std::size_t TableBytes = S.TableEntries() * Each;
    // A table with no room for it is not there: the pixels follow the header.
    if (!Dib.Holds(S.HeaderSize, TableBytes) ||
        (S.Compression == BI_RGB &&
         !Dib.Holds(S.HeaderSize + TableBytes, std::size_t(S.Stride()), std::size_t(S.Height))))
      TableBytes = 0;
    if (Indexes || TableBytes == 0) {
      // A 40-byte header with 16 indexes puts the pixels at 40 + 32 = 72. With TableBytes 0 the
      // first part is the bare header, which makes DecodeParts take its colours from the palette
      // in order.
      const std::size_t BitsAt = S.HeaderSize + TableBytes;
      return DecodeParts(Dib.Sub(0, BitsAt), S, Dib.Sub(BitsAt, Dib.Size() - BitsAt), Colours);
    }
  }
  return Decode(std::vector<Byte>(Dib.Data(), Dib.Data() + Dib.Size()));
}

std::unique_ptr<TDibSection> RecordBitmap16(const TRecord& Bitmap, RGBQUAD Foreground,
                                            RGBQUAD Background, const std::vector<RGBQUAD>& Palette,
                                            std::size_t RowsAt) {
  if (!Bitmap.Holds(0, 10)) return nullptr;
  const Integer Width = Bitmap.I16(2), Height = Bitmap.I16(4);
  const std::size_t RowBytes = Bitmap.U16(6);
  const Byte Planes = Bitmap.U8(8), Depth = Bitmap.U8(9);
  if (Width <= 0 || Height <= 0 || Planes != 1) return nullptr;
  if (Depth != 1 && Depth != 4 && Depth != 8 && Depth != 24 && Depth != 32) return nullptr;
  // A row must hold its pixels rounded up to whole bytes: 9 pixels of 1 bit need 2.
  if (RowBytes < (std::size_t(Width) * Depth + 7) / 8) return nullptr;
  // Writers put the in-memory bitmap's 4-byte pixel pointer in front of the rows, or not.
  const std::size_t Rows = RowBytes * std::size_t(Height);
  std::size_t At = RowsAt;
  // The longer layout is tried first: with 16 bytes of rows, a 30-byte record starts them at 14
  // and a 26-byte one at 10.
  if (At == 0) At = Bitmap.Holds(14, Rows) ? 14 : 10;
  if (!Bitmap.Holds(At, Rows)) return nullptr;
  std::vector<RGBQUAD> Colours;
  if (Depth == 1) Colours = {Foreground, Background};
  if (Depth == 4) Colours = DefaultPalette(4);
  if (Depth == 8)
    for (std::size_t I = 0; I < 256; ++I)
      Colours.push_back(PaletteEntry(Palette, I));
  auto Image = NewDib(Width, Height, Depth == 32 ? 32 : Depth == 24 ? 24 : Depth, Colours);
  // Source rows and section rows may be padded differently, so only the shorter length is copied:
  // rows of 2 bytes against a stride of 4 copy 2.
  const std::size_t Copy = std::min(RowBytes, std::size_t(Image->Stride()));
  for (Integer Y = 0; Y < Height; ++Y) {
    std::memcpy(Image->ScanLine(Y), Bitmap.Span(At + std::size_t(Y) * RowBytes, Copy), Copy);
    // The stored fourth byte is overwritten, so every pixel ends up with 0xFF there.
    if (Depth == 32)
      for (Integer X = 0; X < Width; ++X)
        Image->ScanLine(Y)[X * 4 + 3] = 0xFF;
  }
  return Image;
}

TRegion RecordRegion(const TRecord& Data) {
  TRegion Result;
  if (!Data.Holds(0, 32)) throw EDamagedRecord("a region is cut short");
  const DWORD Count = Data.U32(8);
  // Rectangles of 16 bytes follow the 32-byte header, so a count of 3 needs 80 bytes in all.
  Data.Require(32, Count, 16);
  for (DWORD I = 0; I < Count; ++I) {
    const std::size_t At = 32 + std::size_t(I) * 16;
    const TRect R = Rect(Data.I32(At), Data.I32(At + 4), Data.I32(At + 8), Data.I32(At + 12));
    // Rectangles are merged by union, so overlaps and duplicates do not change the result.
    Result.Combine(Result, TRegion(R), RGN_OR);
  }
  return Result;
}

} // namespace Platform
