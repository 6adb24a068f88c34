#include "Platform/Graphics/Codecs/BmpCodec.h"

#include "Platform/Core/Streams.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

constexpr const char* Kind = "Bitmap";

constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_JPEG = 4;
constexpr DWORD BI_PNG = 5;
constexpr DWORD BI_ALPHABITFIELDS = 6;
// OS/2 headers reuse 3 and 4 for their own compressions; they are mapped to these codes.
constexpr DWORD Os2Huffman = 0x10003;
constexpr DWORD Os2Rle24 = 0x10004;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t LargestHeader = 124;

Word Get16(const Byte* P) {
  return static_cast<Word>(P[0] | (P[1] << 8));
}
DWORD Get32(const Byte* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<DWORD>(P[3]) << 24);
}
void Put16(Byte* P, Word V) {
  P[0] = static_cast<Byte>(V);
  P[1] = static_cast<Byte>(V >> 8);
}
void Put32(Byte* P, DWORD V) {
  for (int I = 0; I < 4; ++I)
    P[I] = static_cast<Byte>(V >> (8 * I));
}

// Everything the pixel decoders need, taken from the headers and checked.
struct TLayout {
  Integer Width = 0;
  Integer Height = 0;
  bool TopDown = false;
  Word BitCount = 0;
  DWORD Compression = BI_RGB;
  DWORD Masks[4] = {}; // red, green, blue, alpha
  std::vector<RGBQUAD> Colors;
  std::size_t Bits = 0; // offset of the pixel data
};

bool KnownHeaderSize(DWORD Size) {
  // 16..64 covers the OS/2 2.x header and its truncations, and the 40, 52 and 56-byte forms.
  return Size == 12 || (Size >= 16 && Size <= 64) || Size == 108 || Size == 124;
}

void CheckDepth(const TLayout& Layout) {
  const Word Bits = Layout.BitCount;
  bool Valid = false;
  switch (Layout.Compression) {
  case BI_RGB:
    Valid =
        Bits == 1 || Bits == 2 || Bits == 4 || Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32;
    break;
  case BI_RLE8:
    Valid = Bits == 8;
    break;
  case BI_RLE4:
    Valid = Bits == 4;
    break;
  case Os2Rle24:
    Valid = Bits == 24;
    break;
  case BI_BITFIELDS:
  case BI_ALPHABITFIELDS:
    Valid = Bits == 16 || Bits == 32;
    break;
  case Os2Huffman:
    InvalidGraphic(Kind, "OS/2 Huffman compression is not supported");
  case BI_JPEG:
  case BI_PNG:
    InvalidGraphic(Kind, "embedded JPEG or PNG pixel data is not supported");
  default:
    InvalidGraphic(Kind, Format("compression %u is not supported", Layout.Compression));
  }
  if (!Valid)
    InvalidGraphic(Kind, Format("%u bits per pixel do not go with compression %u", Bits,
                                Layout.Compression & 0xFFFF));
}

void SetDefaultMasks(TLayout& Layout) {
  if (Layout.BitCount == 16) {
    Layout.Masks[0] = 0x7C00;
    Layout.Masks[1] = 0x03E0;
    Layout.Masks[2] = 0x001F;
  } else if (Layout.BitCount == 32) {
    Layout.Masks[0] = 0xFF0000;
    Layout.Masks[1] = 0x00FF00;
    Layout.Masks[2] = 0x0000FF;
  }
}

// The info header as stored: its size and form, and its bytes with the fields a shortened
// header leaves out read as zero.
struct TInfoHeader {
  DWORD Size = 0;
  // The 12-byte core header: 16-bit dimensions and 3-byte colour entries.
  bool Core = false;
  DWORD ColorsUsed = 0;
  Byte Fields[LargestHeader] = {};
};

// Phase one: the header's size, then the picture's dimensions, depth and compression, checked.
TInfoHeader ReadInfoHeader(const Byte* Data, std::size_t Size, std::size_t InfoOffset, bool Icon,
                           TLayout& Layout) {
  if (Size < InfoOffset || Size - InfoOffset < 4) InvalidGraphic(Kind, "the header is truncated");
  TInfoHeader Header;
  Header.Size = Get32(Data + InfoOffset);
  if (!KnownHeaderSize(Header.Size))
    InvalidGraphic(Kind, Format("header size %u is not a bitmap header size", Header.Size));
  if (Size - InfoOffset < Header.Size) InvalidGraphic(Kind, "the header is truncated");
  std::memcpy(Header.Fields, Data + InfoOffset, Header.Size);
  Header.Core = Header.Size == 12;

  const Byte* Fields = Header.Fields;
  Int64 Width = 0;
  Int64 Height = 0;
  if (Header.Core) {
    Width = Get16(Fields + 4);
    Height = Get16(Fields + 6);
    Layout.BitCount = Get16(Fields + 10);
  } else {
    const bool Os2 =
        Header.Size <= 64 && Header.Size != 40 && Header.Size != 52 && Header.Size != 56;
    Width = static_cast<Integer>(Get32(Fields + 4));
    Height = static_cast<Integer>(Get32(Fields + 8));
    Layout.BitCount = Get16(Fields + 14);
    Layout.Compression = Get32(Fields + 16);
    Header.ColorsUsed = Get32(Fields + 32);
    if (Os2 && (Layout.Compression == 3 || Layout.Compression == 4)) Layout.Compression |= 0x10000;
  }
  if (Icon) Height /= 2;
  Layout.TopDown = Height < 0;
  if (Layout.TopDown) Height = -Height;
  CheckDecodeSize(Kind, Width, Height);
  Layout.Width = static_cast<Integer>(Width);
  Layout.Height = static_cast<Integer>(Height);
  CheckDepth(Layout);
  const bool Rle = Layout.Compression == BI_RLE8 || Layout.Compression == BI_RLE4 ||
                   Layout.Compression == Os2Rle24;
  if (Rle && Layout.TopDown) InvalidGraphic(Kind, "compressed rows cannot be stored top-down");
  return Header;
}

// Phase two: the channel masks, from the larger headers, after a small header, or the depth's
// defaults. Returns the offset after them, where the colour table starts.
std::size_t ReadMasks(const Byte* Data, std::size_t Size, const TInfoHeader& Header,
                      std::size_t Pos, bool Icon, TLayout& Layout) {
  if (Layout.Compression != BI_BITFIELDS && Layout.Compression != BI_ALPHABITFIELDS) {
    SetDefaultMasks(Layout);
    if (Icon && Layout.BitCount == 32) Layout.Masks[3] = 0xFF000000;
    return Pos;
  }
  if (Header.Size >= 52) {
    // The masks are part of the larger headers (alpha from 56 bytes on).
    for (std::size_t Index = 0; Index < 4; ++Index)
      Layout.Masks[Index] = Get32(Header.Fields + 40 + 4 * Index);
    return Pos;
  }
  const std::size_t MaskCount = Layout.Compression == BI_ALPHABITFIELDS ? 4 : 3;
  if (Size - Pos < 4 * MaskCount) InvalidGraphic(Kind, "the bit-field masks are truncated");
  for (std::size_t Index = 0; Index < MaskCount; ++Index)
    Layout.Masks[Index] = Get32(Data + Pos + 4 * Index);
  return Pos + 4 * MaskCount;
}

// Phase three: the colour table at Pos and where the pixels start.
void ReadColorTable(const Byte* Data, std::size_t Size, const TInfoHeader& Header, std::size_t Pos,
                    std::size_t PixelsMin, std::size_t BitsOffset, TLayout& Layout) {
  const std::size_t EntrySize = Header.Core ? 3 : 4;
  Int64 Count = Layout.BitCount <= 8 && (Header.Core || Header.ColorsUsed == 0)
                    ? (Int64(1) << Layout.BitCount)
                    : Int64(Header.ColorsUsed);
  // The pixel offset bounds the table: a core header may store fewer than 256 entries.
  if (BitsOffset > Pos) Count = std::min<Int64>(Count, (BitsOffset - Pos) / EntrySize);
  const Int64 Available = static_cast<Int64>((Size - Pos) / EntrySize);
  if (Layout.BitCount <= 8) {
    Layout.Colors.resize(256);
    const Int64 Stored = std::min<Int64>({Count, 256, Available});
    for (Int64 Index = 0; Index < Stored; ++Index) {
      const Byte* Entry = Data + Pos + Index * EntrySize;
      Layout.Colors[Index] = RGBQUAD{Entry[0], Entry[1], Entry[2], 0};
    }
  }
  if (BitsOffset != 0) {
    if (BitsOffset < PixelsMin || BitsOffset >= Size)
      InvalidGraphic(Kind, Format("the pixel data offset %zu lies outside the file", BitsOffset));
    Layout.Bits = BitsOffset;
  } else {
    if (Count > Available) InvalidGraphic(Kind, "the colour table is truncated");
    Layout.Bits = Pos + static_cast<std::size_t>(Count) * EntrySize;
  }
}

// Parses the info header at InfoOffset, its masks and colours. BitsOffset is the file header's
// pixel offset, 0 when the pixels follow the colours. Icon entries store twice their height
// (colour image and AND mask) and keep alpha in the fourth byte of 32-bit pixels.
TLayout ParseHeader(const Byte* Data, std::size_t Size, std::size_t InfoOffset,
                    std::size_t BitsOffset, bool Icon) {
  TLayout Layout;
  const TInfoHeader Header = ReadInfoHeader(Data, Size, InfoOffset, Icon, Layout);
  const std::size_t HeaderEnd = InfoOffset + Header.Size;
  const std::size_t TableStart = ReadMasks(Data, Size, Header, HeaderEnd, Icon, Layout);
  ReadColorTable(Data, Size, Header, TableStart, HeaderEnd, BitsOffset, Layout);
  return Layout;
}

// Palette indices of one stored row of 1, 2, 4 or 8 bits per pixel, one byte each.
void UnpackIndices(const Byte* In, Byte* Out, Integer Width, Word BitCount) {
  if (BitCount == 8) {
    std::memcpy(Out, In, static_cast<std::size_t>(Width));
    return;
  }
  const int PerByte = 8 / BitCount;
  const int Mask = (1 << BitCount) - 1;
  for (Integer X = 0; X < Width; ++X) {
    const int Shift = 8 - BitCount * (X % PerByte + 1);
    Out[X] = static_cast<Byte>((In[X / PerByte] >> Shift) & Mask);
  }
}

// One colour channel of a bit-field pixel, scaled to 8 bits through a table.
class TMaskChannel {
public:
  explicit TMaskChannel(DWORD Mask) {
    if (Mask == 0) return;
    FShift = std::countr_zero(Mask);
    const DWORD Bits = Mask >> FShift;
    if ((Bits & (Bits + 1)) != 0)
      InvalidGraphic(Kind, Format("bit-field mask 0x%08X is not contiguous", Mask));
    int Width = std::popcount(Bits);
    // Masks wider than 16 bits are read at 16; the lost precision is below one 8-bit step.
    if (Width > 16) {
      FShift += Width - 16;
      Width = 16;
    }
    FMask = (DWORD(1) << Width) - 1;
    FTable.resize(std::size_t(FMask) + 1);
    for (DWORD V = 0; V <= FMask; ++V)
      FTable[V] = static_cast<Byte>((V * 255 + FMask / 2) / FMask);
  }
  bool Present() const { return !FTable.empty(); }
  Byte operator()(DWORD Pixel) const {
    return FTable.empty() ? 0 : FTable[(Pixel >> FShift) & FMask];
  }

private:
  int FShift = 0;
  DWORD FMask = 0;
  std::vector<Byte> FTable;
};

bool PlainBgr32(const TLayout& L) {
  return L.BitCount == 32 && L.Masks[0] == 0xFF0000 && L.Masks[1] == 0xFF00 && L.Masks[2] == 0xFF &&
         (L.Masks[3] == 0 || L.Masks[3] == 0xFF000000);
}

void DecodeMaskedRow(const Byte* In, Byte* Out, const TLayout& L, const TMaskChannel (&C)[4],
                     int OutStep) {
  const int InStep = L.BitCount / 8;
  for (Integer X = 0; X < L.Width; ++X, In += InStep, Out += OutStep) {
    const DWORD Pixel = InStep == 2 ? Get16(In) : Get32(In);
    Out[0] = C[2](Pixel);
    Out[1] = C[1](Pixel);
    Out[2] = C[0](Pixel);
    if (OutStep == 4) Out[3] = C[3](Pixel);
  }
}

TDecodedBmp DecodeRows(const Byte* Data, std::size_t Size, const TLayout& L) {
  const std::size_t Stride = static_cast<std::size_t>(TDibSection::StrideFor(L.Width, L.BitCount));
  const std::size_t RowBytes = (static_cast<std::size_t>(L.Width) * L.BitCount + 7) / 8;
  // The last row's padding may be missing; its pixels may not.
  const std::size_t Needed = Stride * (L.Height - 1) + RowBytes;
  if (Size - L.Bits < Needed) InvalidGraphic(Kind, "the pixel data is truncated");

  TDecodedBmp Result;
  Result.Consumed = L.Bits + std::min(Stride * L.Height, Size - L.Bits);
  auto RowOut = [&](Integer StoredRow) {
    return Result.Image->ScanLine(L.TopDown ? StoredRow : L.Height - 1 - StoredRow);
  };
  const Byte* In = Data + L.Bits;
  if (L.BitCount <= 8) {
    Result.Image = NewDib(L.Width, L.Height, 8, L.Colors);
    for (Integer R = 0; R < L.Height; ++R)
      UnpackIndices(In + R * Stride, RowOut(R), L.Width, L.BitCount);
    return Result;
  }
  if (L.BitCount == 24) {
    Result.Image = NewDib(L.Width, L.Height, 24);
    for (Integer R = 0; R < L.Height; ++R)
      std::memcpy(RowOut(R), In + R * Stride, RowBytes);
    return Result;
  }
  const TMaskChannel Channels[4] = {TMaskChannel(L.Masks[0]), TMaskChannel(L.Masks[1]),
                                    TMaskChannel(L.Masks[2]), TMaskChannel(L.Masks[3])};
  Result.HasAlpha = Channels[3].Present();
  const int OutStep = Result.HasAlpha ? 4 : 3;
  Result.Image = NewDib(L.Width, L.Height, static_cast<Word>(OutStep * 8));
  for (Integer R = 0; R < L.Height; ++R) {
    const Byte* Row = In + R * Stride;
    Byte* Out = RowOut(R);
    if (!PlainBgr32(L)) {
      DecodeMaskedRow(Row, Out, L, Channels, OutStep);
    } else if (Result.HasAlpha) {
      std::memcpy(Out, Row, static_cast<std::size_t>(L.Width) * 4);
    } else {
      for (Integer X = 0; X < L.Width; ++X, Row += 4, Out += 3)
        std::memcpy(Out, Row, 3);
    }
  }
  return Result;
}

// RLE8, RLE4 and OS/2 RLE24. Runs, absolute runs and deltas that reach past the picture are
// clipped to it; data that ends early leaves the rest of the picture at index 0 (black for
// RLE24). Every step consumes input, so hostile data cannot make it loop.
TDecodedBmp DecodeRle(const Byte* Data, std::size_t Size, const TLayout& L) {
  const bool Rle24 = L.Compression == Os2Rle24;
  const bool Rle4 = L.Compression == BI_RLE4;
  TDecodedBmp Result;
  Result.Image = Rle24 ? NewDib(L.Width, L.Height, 24) : NewDib(L.Width, L.Height, 8, L.Colors);
  const int PixelBytes = Rle24 ? 3 : 1;
  Integer X = 0, Y = 0; // Y counts stored rows, bottom row first
  Byte* Row = Result.Image->ScanLine(L.Height - 1);
  auto Put = [&](const Byte* Value) {
    if (X < L.Width) std::memcpy(Row + X * PixelBytes, Value, PixelBytes);
    ++X;
  };
  auto MoveTo = [&](Int64 NewX, Int64 NewY) {
    X = static_cast<Integer>(std::min<Int64>(NewX, L.Width));
    Y = static_cast<Integer>(std::min<Int64>(NewY, L.Height));
    if (Y < L.Height) Row = Result.Image->ScanLine(L.Height - 1 - Y);
  };

  std::size_t P = L.Bits;
  while (Y < L.Height && Size - P >= 2) {
    const Byte Count = Data[P];
    if (Count > 0) {
      // An encoded run: Count pixels of one value (two alternating nibbles for RLE4).
      if (Rle24 && Size - P < 4) break;
      const Byte* Value = Data + P + 1;
      P += Rle24 ? 4 : 2;
      for (int I = 0; I < Count && X < L.Width; ++I) {
        const Byte Nibble = (I & 1) ? (Value[0] & 0x0F) : (Value[0] >> 4);
        Put(Rle4 ? &Nibble : Value);
      }
      continue;
    }
    const Byte Code = Data[P + 1];
    P += 2;
    if (Code == 0) { // end of line
      MoveTo(0, Int64(Y) + 1);
    } else if (Code == 1) { // end of bitmap
      break;
    } else if (Code == 2) { // delta
      if (Size - P < 2) break;
      MoveTo(Int64(X) + Data[P], Int64(Y) + Data[P + 1]);
      P += 2;
    } else { // absolute run of Code pixels, padded to a 16-bit boundary
      const std::size_t Bytes = Rle4 ? (Code + 1) / 2 : std::size_t(Code) * PixelBytes;
      const std::size_t Present = std::min(Bytes, Size - P);
      for (int I = 0; I < Code && X < L.Width; ++I) {
        const std::size_t At = Rle4 ? I / 2 : std::size_t(I) * PixelBytes;
        if (At + PixelBytes > Present) break;
        const Byte Nibble = (I & 1) ? (Data[P + At] & 0x0F) : (Data[P + At] >> 4);
        Put(Rle4 ? &Nibble : Data + P + At);
      }
      P += std::min(Bytes + (Bytes & 1), Size - P);
    }
  }
  Result.Consumed = P;
  return Result;
}

TDecodedBmp DecodeLayout(const Byte* Data, std::size_t Size, const TLayout& L) {
  const bool Rle =
      L.Compression == BI_RLE8 || L.Compression == BI_RLE4 || L.Compression == Os2Rle24;
  return Rle ? DecodeRle(Data, Size, L) : DecodeRows(Data, Size, L);
}

} // namespace

TDecodedBmp DecodeBmpFile(const Byte* Data, std::size_t Size) {
  if (Size < FileHeaderSize) InvalidGraphic(Kind, "the file is too short to hold a bitmap");
  // An OS/2 bitmap array puts a 14-byte entry header before the first bitmap's file header;
  // its offsets count from the start of the whole file.
  std::size_t FileHeader = 0;
  if (Data[0] == 'B' && Data[1] == 'A') FileHeader = FileHeaderSize;
  if (Size - FileHeader < FileHeaderSize || Data[FileHeader] != 'B' || Data[FileHeader + 1] != 'M')
    InvalidGraphic(Kind, "the file does not start with the bitmap signature \"BM\"");
  const std::size_t BitsOffset = Get32(Data + FileHeader + 10);
  const TLayout Layout =
      ParseHeader(Data, Size, FileHeader + FileHeaderSize, BitsOffset, /*Icon=*/false);
  return DecodeLayout(Data, Size, Layout);
}

TDecodedBmp DecodePackedDib(const Byte* Data, std::size_t Size) {
  return DecodeLayout(Data, Size, ParseHeader(Data, Size, 0, 0, /*Icon=*/false));
}

TIconDib DecodeIconDib(const Byte* Data, std::size_t Size) {
  const TLayout Layout = ParseHeader(Data, Size, 0, 0, /*Icon=*/true);
  if (Layout.Compression != BI_RGB)
    InvalidGraphic("Icon", "compressed icon bitmaps are not supported");
  TIconDib Result;
  Result.Colour = DecodeRows(Data, Size, Layout);
  Result.MaskOffset = Layout.Bits + static_cast<std::size_t>(
                                        TDibSection::StrideFor(Layout.Width, Layout.BitCount)) *
                                        Layout.Height;
  return Result;
}

void EncodeBmpFile(const TDibSection& Image, bool HasAlpha, TStream& Stream) {
  const Word BitCount = Image.BitCount();
  const bool AlphaMasks = HasAlpha && BitCount == 32;
  const DWORD HeaderSize = AlphaMasks ? 108 : 40;
  const DWORD ColorCount = BitCount <= 8 ? static_cast<DWORD>(std::min<std::size_t>(
                                               Image.Colors().size(), std::size_t(1) << BitCount))
                                         : 0;
  const DWORD ImageSize = static_cast<DWORD>(Image.DataSize());
  const DWORD OffBits = static_cast<DWORD>(FileHeaderSize) + HeaderSize + 4 * ColorCount;

  Byte Head[FileHeaderSize + 108] = {};
  Head[0] = 'B';
  Head[1] = 'M';
  Put32(Head + 2, OffBits + ImageSize);
  Put32(Head + 10, OffBits);
  Byte* H = Head + FileHeaderSize;
  Put32(H, HeaderSize);
  Put32(H + 4, static_cast<DWORD>(Image.Width()));
  Put32(H + 8, static_cast<DWORD>(Image.Height()));
  Put16(H + 12, 1);
  Put16(H + 14, BitCount);
  Put32(H + 16, AlphaMasks ? BI_BITFIELDS : BI_RGB);
  Put32(H + 20, ImageSize);
  Put32(H + 32, ColorCount);
  if (AlphaMasks) {
    Put32(H + 40, 0x00FF0000);
    Put32(H + 44, 0x0000FF00);
    Put32(H + 48, 0x000000FF);
    Put32(H + 52, 0xFF000000);
    Put32(H + 56, 0x73524742); // 'sRGB'
  }
  Stream.WriteBuffer(Head, static_cast<Integer>(FileHeaderSize + HeaderSize));
  for (DWORD I = 0; I < ColorCount; ++I) {
    RGBQUAD C = Image.Colors()[I];
    C.rgbReserved = 0;
    Stream.WriteBuffer(&C, sizeof C);
  }
  for (Integer Y = Image.Height() - 1; Y >= 0; --Y)
    Stream.WriteBuffer(Image.ScanLine(Y), Image.Stride());
}

} // namespace Platform
