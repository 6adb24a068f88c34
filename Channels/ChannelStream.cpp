// The channel stream format. All values little-endian. The first 32-bit value is the header size:
// 0 (an empty channel, nothing follows), 12 (core header, 256 palette triples) or 40 (info
// header, biClrUsed palette quads, 0 meaning 256). The rows follow the palette directly, bottom
// row first, each padded to 4 bytes.

#include "Channels/Channel.h"
#include "Channels/ChannelError.h"
#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Core/FileContent.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Channels {

namespace {

using Platform::DWORD;
using Platform::TStream;

constexpr DWORD CoreHeaderSize = 12;
constexpr DWORD InfoHeaderSize = 40;
constexpr std::size_t FileHeaderSize = 14;
constexpr int PaletteEntries = 256;

std::uint16_t Get16(const Byte* P) {
  return static_cast<std::uint16_t>(P[0] | (P[1] << 8));
}
void Put32(Byte* P, std::uint32_t Value) {
  for (int I = 0; I < 4; ++I)
    P[I] = static_cast<Byte>(Value >> (8 * I));
}
std::uint32_t Get32(const Byte* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}

const std::array<Byte, PaletteBytes>& GreyRamp() {
  static const std::array<Byte, PaletteBytes> Ramp = [] {
    std::array<Byte, PaletteBytes> Entries{};
    for (std::size_t I = 0; I < 256; ++I)
      std::fill_n(&Entries[4 * I], 3, static_cast<Byte>(I));
    return Entries;
  }();
  return Ramp;
}

// The header and palette are the stream's structure: a stream that ends inside them is
// refused instead of being read with made-up values.
void ReadStructure(TStream& Stream, void* Buffer, Integer Count) {
  if (Stream.Read(Buffer, Count) != Count) throw EChannelError(SInvalidStreamFormat);
}

// A stored size that cannot describe a pixel block of the format is refused before it is taken;
// so is one over the decoding budget (a few header bytes must not make the channel allocate
// gigabytes), with the budget's own error, which says what the size and the budget are.
void CheckStoredSize(std::int64_t Width, std::int64_t Height) {
  if (Width < 0 || Height < 0 || ((Width + 3) & ~INT64_C(3)) * Height > INT32_MAX)
    throw EChannelError(SInvalidStreamFormat);
  const std::string Problem = Platform::DecodeSizeProblem(Width, Height);
  if (!Problem.empty()) throw Platform::EOutOfPixelMemory("Channel " + Problem);
}

// A header as read: the size to take, the bit count to check and the stored palette.
struct TStoredHeader {
  TPoint Size;
  std::uint16_t BitCount = 0;
  int PaletteCount = 0;     // entries stored
  int PaletteEntrySize = 0; // 3 (core) or 4 (info)
};

TStoredHeader ReadCoreHeader(TStream& Stream) {
  std::array<Byte, CoreHeaderSize - 4> H;
  ReadStructure(Stream, H.data(), H.size());
  return {{Get16(&H[0]), Get16(&H[2])}, Get16(&H[6]), PaletteEntries, 3};
}

TStoredHeader ReadInfoHeader(TStream& Stream) {
  std::array<Byte, InfoHeaderSize - 4> H;
  ReadStructure(Stream, H.data(), H.size());
  const auto Width = static_cast<Integer>(Get32(&H[0]));
  const auto Height = static_cast<Integer>(Get32(&H[4]));
  CheckStoredSize(Width, Height);
  const DWORD ClrUsed = Get32(&H[28]);
  // A count above 256 cannot describe a 256-entry palette; such a header is refused below,
  // once the size is taken and the bit count checked.
  const int Count = ClrUsed == 0 ? PaletteEntries : ClrUsed > 256 ? -1 : static_cast<int>(ClrUsed);
  return {{Width, Height}, Get16(&H[10]), Count, 4};
}

// The reason a file was refused, with what a channel file must be and, where the file's first
// bytes (from Start) tell, what it looks like instead.
std::string WithFileHint(const std::string& Reason, TStream& File, Platform::Int64 Start) {
  std::string Message =
      Reason + " A mask or a glyph is read from an 8-bit palette bitmap (256 colours)";
  std::array<Byte, 64> First{};
  File.SetPosition(Start);
  const Integer Got = std::max(0, File.Read(First.data(), static_cast<Integer>(First.size())));
  const auto Looks = Platform::RecognisedContent(First.data(), static_cast<std::size_t>(Got));
  if (Looks && *Looks != "a bitmap picture" && *Looks != "a channel file")
    Message += "; this file looks like " + *Looks;
  return Message + ".";
}

} // namespace

void TChannel::LoadFromStream(TStream& Stream) {
  SetActive(false);
  std::array<Byte, 4> SizeBytes;
  ReadStructure(Stream, SizeBytes.data(), SizeBytes.size());
  const DWORD HeaderSize = Get32(SizeBytes.data());
  if (HeaderSize == 0) return;

  TStoredHeader Header;
  if (HeaderSize == CoreHeaderSize) {
    Header = ReadCoreHeader(Stream);
    CheckStoredSize(Header.Size.X, Header.Size.Y);
  } else if (HeaderSize == InfoHeaderSize) {
    Header = ReadInfoHeader(Stream);
  } else {
    throw EChannelError(SInvalidStreamFormat);
  }
  SetSize(Header.Size);
  if (Header.BitCount != 8) throw EChannelError(SOnly256ColorBitmaps);
  if (Header.PaletteCount < 0) throw EChannelError(SInvalidStreamFormat);

  std::array<Byte, PaletteEntries * 4> Stored;
  ReadStructure(Stream, Stored.data(), Header.PaletteCount * Header.PaletteEntrySize);
  // A stream that ends after its palette holds no picture: taking it as a full block of zeros
  // would turn a few header bytes into megabytes of pixels, written back at full size.
  if (Header.Size.X > 0 && Header.Size.Y > 0 && Stream.Position() >= Stream.Size()) return;
  SetActive(true);
  if (FMode == cmColorChannel) {
    for (int I = 0; I < Header.PaletteCount; ++I) {
      const Byte* Entry = &Stored[static_cast<std::size_t>(I * Header.PaletteEntrySize)];
      std::memcpy(Palette() + 4 * I, Entry, 3);
      Palette()[4 * I + 3] = 0;
    }
  }
  // Rows shorter than the block leave the zeros of activation.
  Stream.Read(FBits, DataSize());
  Changed();
}

void TChannel::SaveToStream(TStream& Stream) const {
  WriteStream(Stream, Palette());
}

std::uint32_t TChannel::StreamSize() const {
  if (!Active()) return 4;
  return InfoHeaderSize + PaletteBytes + static_cast<std::uint32_t>(DataSize());
}

void TChannel::WriteStream(TStream& Stream, const Byte* PaletteSource) const {
  Platform::BITMAPINFOHEADER Header{};
  if (!Active()) {
    Stream.WriteBuffer(&Header.biSize, sizeof Header.biSize);
    return;
  }
  Header.biSize = InfoHeaderSize;
  Header.biWidth = Width();
  Header.biHeight = Height();
  Header.biPlanes = 1;
  Header.biBitCount = 8;
  Header.biClrUsed = PaletteEntries;
  static_assert(sizeof Header == InfoHeaderSize);
  Stream.WriteBuffer(&Header, sizeof Header);
  std::array<Byte, PaletteBytes> Entries;
  std::memcpy(Entries.data(), PaletteSource, PaletteBytes);
  for (std::size_t I = 3; I < PaletteBytes; I += 4)
    Entries[I] = 0;
  Stream.WriteBuffer(Entries.data(), PaletteBytes);
  Stream.WriteBuffer(FBits, DataSize());
}

void TChannel::LoadFromFileStream(TStream& Stream) {
  const Platform::Int64 Start = Stream.Position();
  try {
    std::array<Byte, FileHeaderSize> FileHeader;
    Stream.Read(FileHeader.data(), FileHeader.size());
    LoadFromStream(Stream);
  } catch (const EChannelError& E) {
    throw EChannelError(WithFileHint(E.Message(), Stream, Start));
  }
}

void TChannel::LoadFromFile(const std::string& FileName) {
  Platform::TFileStream Stream(FileName, Platform::fmOpenRead);
  try {
    LoadFromFileStream(Stream);
  } catch (const EChannelError& E) {
    throw EChannelError('"' + FileName + "\": " + E.Message());
  }
}

void TChannel::SaveToFile(const std::string& FileName) const {
  // A standard bitmap file header, so that image programs open the file too; the reader skips
  // these bytes, so files with other headers still load.
  const std::uint32_t FileSize = FileHeaderSize + StreamSize();
  const std::uint32_t RowsOffset =
      Active() ? FileHeaderSize + InfoHeaderSize + PaletteBytes : FileSize;
  std::array<Byte, FileHeaderSize> FileHeader{'B', 'M'};
  Put32(&FileHeader[2], FileSize);
  Put32(&FileHeader[10], RowsOffset);
  Platform::TAtomicFileStream Stream(FileName);
  Stream.WriteBuffer(FileHeader.data(), FileHeader.size());
  // A mask makes no use of its palette; a grey ramp shows each coverage byte as its
  // grey level in other programs, and reads back as the same mask.
  WriteStream(Stream, FMode == cmAlphaChannel ? GreyRamp().data() : Palette());
  Stream.Commit();
}

bool TChannel::DataStored(const Platform::TPersistent* Ancestor) const {
  const auto* Other = dynamic_cast<const TChannel*>(Ancestor);
  if (Other == nullptr) return Active();
  const bool Equal = Active() == Other->Active() && Width() == Other->Width() &&
                     Height() == Other->Height() && Mode() == Other->Mode();
  if (!Equal) return true;
  if (!Active()) return false;
  if (FMode == cmColorChannel && std::memcmp(Palette(), Other->Palette(), PaletteBytes) != 0)
    return true;
  return std::memcmp(FBits, Other->FBits, static_cast<std::size_t>(DataSize())) != 0;
}

} // namespace Channels
