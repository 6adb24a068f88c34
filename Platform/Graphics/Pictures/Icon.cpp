#include "Platform/Graphics/Pictures/Icon.h"

#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace Platform {

namespace {

constexpr const char* Kind = "Icon";
constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
// A damaged entry may fail only at its end, after a full decode; an icon of thousands of such
// entries must not cost thousands of decodes.
constexpr std::size_t MaxDecodeAttempts = 4;

Word Get16(const Byte* P) {
  return static_cast<Word>(P[0] | (P[1] << 8));
}
DWORD Get32(const Byte* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<DWORD>(P[3]) << 24);
}

struct TEntry {
  std::size_t Offset = 0;
  std::size_t Size = 0;
  Int64 Area = 0;
  int Depth = 0;
};

// The size and depth an entry really has, read from its own header where it has one (the
// directory's fields are often wrong, and 0 means 256 there).
TEntry ReadEntry(const Byte* Data, std::size_t Size, const Byte* Dir) {
  TEntry E;
  E.Offset = Get32(Dir + 12);
  E.Size = Get32(Dir + 8);
  if (E.Offset >= Size) return E;
  E.Size = std::min(E.Size, Size - E.Offset);
  const Byte* P = Data + E.Offset;
  const Int64 DirWidth = Dir[0] ? Dir[0] : 256, DirHeight = Dir[1] ? Dir[1] : 256;
  E.Area = DirWidth * DirHeight;
  E.Depth = Get16(Dir + 6);
  if (IsPng(P, E.Size) && E.Size >= 26) {
    // IHDR's width and height, big-endian. Only their order matters here, and two sides of
    // up to 2^32 - 1 would overflow the product: each is capped past any size that decodes.
    const DWORD W = (DWORD(P[16]) << 24) | (P[17] << 16) | (P[18] << 8) | P[19];
    const DWORD H = (DWORD(P[20]) << 24) | (P[21] << 16) | (P[22] << 8) | P[23];
    E.Area = Int64(std::min<DWORD>(W, INT32_MAX)) * std::min<DWORD>(H, INT32_MAX);
    E.Depth = 32;
  } else if (E.Size >= 16 && Get32(P) >= 16) {
    E.Area = Int64(static_cast<Integer>(Get32(P + 4))) * (static_cast<Integer>(Get32(P + 8)) / 2);
    E.Depth = Get16(P + 14);
  }
  return E;
}

bool AllTransparent(const TDibSection& Image) {
  for (Integer Y = 0; Y < Image.Height(); ++Y) {
    const Byte* P = Image.ScanLine(Y);
    for (Integer X = 0; X < Image.Width(); ++X)
      if (P[4 * X + 3] != 0) return false;
  }
  return true;
}

// Alpha from the AND mask: a set bit is a transparent pixel. A mask cut short leaves the rest
// of the picture opaque.
void ApplyMask(TDibSection& Image, const Byte* Data, std::size_t Size, std::size_t MaskOffset) {
  const Integer Width = Image.Width(), Height = Image.Height();
  const std::size_t Stride = static_cast<std::size_t>(TDibSection::StrideFor(Width, 1));
  for (Integer Stored = 0; Stored < Height; ++Stored) {
    Byte* Out = Image.ScanLine(Height - 1 - Stored);
    const std::size_t Row = MaskOffset + Stored * Stride;
    const bool Present = Row <= Size && Size - Row >= Stride;
    for (Integer X = 0; X < Width; ++X) {
      const bool Transparent = Present && ((Data[Row + X / 8] >> (7 - X % 8)) & 1);
      Out[4 * X + 3] = Transparent ? 0 : 255;
    }
  }
}

std::unique_ptr<TDibSection> DecodeEntry(const Byte* Data, std::size_t Size) {
  if (IsPng(Data, Size)) {
    TDecodedPng Png = DecodePng(Data, Size);
    return Png.Image->BitCount() == 32 ? std::move(Png.Image) : ConvertDib(*Png.Image, 32);
  }
  TIconDib Dib = DecodeIconDib(Data, Size);
  TDecodedBmp& Colour = Dib.Colour;
  if (Colour.Image->BitCount() == 32 && Colour.HasAlpha && !AllTransparent(*Colour.Image))
    return std::move(Colour.Image);
  auto Image = ConvertDib(*Colour.Image, 32);
  ApplyMask(*Image, Data, Size, Dib.MaskOffset);
  return Image;
}

} // namespace

bool IsIcon(const Byte* Head, std::size_t Size) {
  return Size >= DirectorySize && Get16(Head) == 0 && Get16(Head + 2) == 1 && Get16(Head + 4) > 0;
}

TDecodedIcon DecodeIcon(const Byte* Data, std::size_t Size) {
  if (!IsIcon(Data, Size)) InvalidGraphic(Kind, "the icon directory is missing");
  const std::size_t Count = Get16(Data + 4);
  if ((Size - DirectorySize) / EntrySize < Count)
    InvalidGraphic(Kind, "the icon directory is truncated");
  std::vector<TEntry> Entries;
  TDecodedIcon Result;
  Result.Consumed = DirectorySize + Count * EntrySize;
  for (std::size_t I = 0; I < Count; ++I) {
    const TEntry E = ReadEntry(Data, Size, Data + DirectorySize + I * EntrySize);
    if (E.Offset < Size && E.Size > 0) {
      Entries.push_back(E);
      Result.Consumed = std::max(Result.Consumed, E.Offset + E.Size);
    }
  }
  if (Entries.empty()) InvalidGraphic(Kind, "no image of the icon lies within the file");
  std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
    return A.Area != B.Area ? A.Area > B.Area : A.Depth > B.Depth;
  });
  // The best entry that decodes; the best one's error if none of the first few does.
  std::exception_ptr FirstError;
  if (Entries.size() > MaxDecodeAttempts) Entries.resize(MaxDecodeAttempts);
  for (const TEntry& E : Entries) {
    try {
      Result.Image = DecodeEntry(Data + E.Offset, E.Size);
      return Result;
    } catch (const EInvalidGraphic&) {
      if (!FirstError) FirstError = std::current_exception();
    }
  }
  std::rethrow_exception(FirstError);
}

void TIcon::Assign(const TPersistent* Source) {
  auto* Other = dynamic_cast<const TIcon*>(Source);
  if (Other == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  FData = Other->FData;
  FImage = Other->FImage ? CopyDib(*Other->FImage) : nullptr;
  Changed();
}

void TIcon::LoadFromStream(TStream& Stream) {
  const Int64 Start = Stream.Position();
  std::vector<Byte> Data = ReadRemaining(Stream);
  TDecodedIcon Decoded = DecodeIcon(Data.data(), Data.size());
  Data.resize(Decoded.Consumed);
  Stream.SetPosition(Start + static_cast<Int64>(Decoded.Consumed));
  FData = std::move(Data);
  FImage = std::move(Decoded.Image);
  Changed();
}

void TIcon::SaveToStream(TStream& Stream) {
  Stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}

} // namespace Platform
