/*
 * Turns the bitmap and region blocks of metafile records into drawing objects. Both bitmap
 * functions weigh the header's claimed dimensions against the bytes present before the decoder
 * runs, and answer nullptr for a bitmap that fails there or in decoding. RecordRegion instead
 * throws EDamagedRecord, so its callers meet damage as an exception.
 */
#include "Platform/Graphics/MetafileBitmaps.h"

#include "Platform/Graphics/BmpCodec.h"

#include <vector>

namespace Platform {

namespace {

constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
// An RLE pair of two bytes paints at most 255 pixels.
constexpr Int64 RlePixelsPerByte = 128;

bool Affordable(const TRecord& Info, std::size_t BitsSize) {
  // Sixteen bytes cover the width, height and depth fields of both header layouts read below.
  if (!Info.Holds(0, 16)) return false;
  const DWORD HeaderSize = Info.U32(0);
  Int64 Width, Height, Depth;
  DWORD Compression = BI_RGB;
  if (HeaderSize == 12) {
    Width = Info.U16(4);
    Height = Info.U16(6);
    Depth = Info.U16(10);
  } else {
    Width = Info.I32(4);
    Height = Info.I32(8);
    Depth = Info.U16(14);
    if (Info.Holds(16, 4)) Compression = Info.U32(16);
  }
  // A negative height marks a top-down bitmap; in 64 bits even the lowest 32-bit value can be
  // negated.
  Height = Height < 0 ? -Height : Height;
  if (Width <= 0 || Height <= 0 || Depth <= 0) return false;
  if (Compression == BI_RLE8 || Compression == BI_RLE4)
    return Width * Height <= static_cast<Int64>(BitsSize) * RlePixelsPerByte;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
  const Int64 Stride = (Width * Depth + 31) / 32 * 4;
  return Stride * Height <= static_cast<Int64>(BitsSize);
}

} // namespace

std::unique_ptr<TDibSection> RecordDib(const TRecord& Info, const TRecord& Bits) {
  if (!Affordable(Info, Bits.Size())) return nullptr;
  // The decoder takes one contiguous block, so header, colours and pixels are joined first.
  std::vector<Byte> Packed(Info.Data(), Info.Data() + Info.Size());
  Packed.insert(Packed.end(), Bits.Data(), Bits.Data() + Bits.Size());
  try {
    return DecodePackedDib(Packed.data(), Packed.size()).Image;
  } catch (const Exception&) {
    return nullptr;
  }
}

std::unique_ptr<TDibSection> RecordPackedDib(const TRecord& Dib) {
  if (!Affordable(Dib, Dib.Size())) return nullptr;
  try {
    return DecodePackedDib(Dib.Data(), Dib.Size()).Image;
  } catch (const Exception&) {
    return nullptr;
  }
}

TRegion RecordRegion(const TRecord& Data) {
  TRegion Result;
  if (!Data.Holds(0, 32)) throw EDamagedRecord("a region is cut short");
  const DWORD Count = Data.U32(8);
  // Checked before the loop, so a false count fails at once: a 64-byte block has room for two
  // rectangles, and a count of 3 throws.
  Data.Require(32, Count, 16);
  for (DWORD I = 0; I < Count; ++I) {
    const std::size_t At = 32 + std::size_t(I) * 16;
    const TRect R = Rect(Data.I32(At), Data.I32(At + 4), Data.I32(At + 8), Data.I32(At + 12));
    Result.Combine(Result, TRegion(R), RGN_OR);
  }
  return Result;
}

} // namespace Platform
