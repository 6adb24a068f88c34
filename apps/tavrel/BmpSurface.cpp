/*
 * Moves 24-bit uncompressed bitmaps between files and an RGB surface. Reading checks the headers
 * before it touches the surface, then fills it row by row, so a truncated file is noticed only
 * after the surface has been resized. Writing builds both headers and sends the surface's memory
 * as one block. Both directions rely on the surface's rows having the same bytes and padding as
 * the file's.
 */
#include "apps/tavrel/BmpSurface.h"

#include "Platform/Core/DibSection.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"

#include <array>
#include <cstring>
#include <vector>

namespace TavrelCli {

namespace {

using Platform::Byte;
using Platform::Exception;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

// Reads the low byte first, whatever the alignment of P. The top byte is widened to unsigned
// because shifting a value of 128 or more by 24 would overflow an int.
std::uint32_t Get32(const Byte* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}
// The low byte goes first: 54 is stored as the hex bytes 36 00 00 00.
void Put32(Byte* P, std::uint32_t V) {
  for (int I = 0; I < 4; ++I) P[I] = static_cast<Byte>(V >> (8 * I));
}

} // namespace

void ReadBmpSurface(const std::string& FileName, Channels::TRGBChannel& Surface) {
  Platform::TFileStream File(FileName, Platform::fmOpenRead);
  std::array<Byte, FileHeaderSize + InfoHeaderSize> H{};
  if (File.Read(H.data(), H.size()) != static_cast<int>(H.size()))
    throw Exception("not a bitmap file (too short)");
  if (H[0] != 'B' || H[1] != 'M') throw Exception("not a bitmap file (no BM signature)");
  Platform::BITMAPINFOHEADER Info;
  // Copied instead of cast, since offset 14 is not aligned for the header's 32-bit fields.
  std::memcpy(&Info, &H[FileHeaderSize], InfoHeaderSize);
  if (Info.biSize != InfoHeaderSize)
    throw Exception(Platform::Format("unsupported bitmap header of %u bytes (40 expected)",
                                     Info.biSize));
  if (Info.biBitCount != 24 || Info.biCompression != Platform::BI_RGB)
    throw Exception(Platform::Format("%u-bit bitmap (compression %u): 24-bit uncompressed expected",
                                     Info.biBitCount, Info.biCompression));
  const bool TopDown = Info.biHeight < 0;
  const std::int64_t Width = Info.biWidth;
  // Widened before the negation, because the lowest 32-bit value has no positive counterpart.
  const std::int64_t Height = TopDown ? -static_cast<std::int64_t>(Info.biHeight) : Info.biHeight;
  if (Width <= 0 || Height <= 0 || Width > MaxSurfaceSide || Height > MaxSurfaceSide)
    throw Exception(Platform::Format("bitmap size %lldx%lld outside 1..%d",
                                     static_cast<long long>(Width), static_cast<long long>(Height),
                                     MaxSurfaceSide));

  Surface.SetSize({static_cast<int>(Width), static_cast<int>(Height)});
  Surface.SetActive(true);
  // The surface's stride serves as the file's row length, padding included: a row 5 pixels wide
  // has 15 bytes of colour and takes 16.
  const int Stride = Surface.View().Stride();
  // Bytes 10 to 13 say where the pixels start, so anything between the headers and the pixels is
  // skipped.
  File.SetPosition(Get32(&H[10]));
  std::vector<Byte> Row(static_cast<std::size_t>(Stride));
  for (int Stored = 0; Stored < Height; ++Stored) {
    if (File.Read(Row.data(), Stride) != Stride) throw Exception("bitmap file is truncated");
    // Stored row Stored is image row Height - 1 - Stored for bottom-up files.
    const int ImageRow = TopDown ? Stored : static_cast<int>(Height) - 1 - Stored;
    // In a bottom-up file 3 rows high, stored rows 0, 1 and 2 land in image rows 2, 1 and 0.
    std::memcpy(Surface.Seek(0, ImageRow + 1), Row.data(), Row.size());
  }
}

void WriteBmpSurface(const std::string& FileName, const Channels::TRGBChannel& Surface) {
  const std::uint32_t DataSize = static_cast<std::uint32_t>(Surface.DataSize());
  std::array<Byte, FileHeaderSize> FileHeader{'B', 'M'};
  // A 2 by 2 surface has two rows of 8 bytes, so the file size is 14 + 40 + 16 = 70 and the pixels
  // start at 54.
  Put32(&FileHeader[2], FileHeaderSize + InfoHeaderSize + DataSize);
  Put32(&FileHeader[10], FileHeaderSize + InfoHeaderSize);
  Platform::BITMAPINFOHEADER Info{};
  Info.biSize = InfoHeaderSize;
  Info.biWidth = Surface.Width();
  Info.biHeight = Surface.Height();
  Info.biPlanes = 1;
  Info.biBitCount = 24;
  Info.biSizeImage = DataSize;
  Info.biXPelsPerMeter = Info.biYPelsPerMeter = 3780; // 96 pixels per inch

  Platform::TAtomicFileStream File(FileName);
  File.WriteBuffer(FileHeader.data(), FileHeader.size());
  File.WriteBuffer(&Info, sizeof Info);
  // The surface already holds bottom-up, 4-byte-padded rows: the file's pixel layout.
  File.WriteBuffer(Surface.Bits(), Surface.DataSize());
  // Commit comes last, so an exception from any of the writes leaves before it is reached.
  File.Commit();
}

} // namespace TavrelCli
