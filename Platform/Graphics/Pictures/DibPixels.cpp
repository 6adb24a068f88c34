/*
 * Creates DIB sections and copies pixels between depths, row by row. NewDib makes the section for
 * each of the copying functions, which leave their source untouched and give the caller ownership
 * of the result. ConvertDib produces true colour; ConvertDibToPalette produces palette indexes and
 * sends a palette source through ConvertDib first. PremultiplyDib starts from CopyDib or
 * ConvertDib and then changes that copy in place. True-colour pixels are stored blue, green, red.
 */
#include "Platform/Graphics/Pictures/DibPixels.h"

#include "Platform/Core/Exceptions.h"

#include <cstring>

namespace Platform {

namespace {

// The palette index of pixel X in a row of 1, 4 or 8 bits per pixel.
Byte IndexAt(const Byte* Row, Integer X, Word BitCount) {
  // The leftmost pixel sits in the highest bits. At 1 bit, X = 10 reads byte 1 and shifts it by 7
  // - 2 = 5; at 4 bits, X = 5 is odd and takes the low half of byte 2.
  switch (BitCount) {
  case 1:
    return (Row[X >> 3] >> (7 - (X & 7))) & 1;
  case 4:
    return (X & 1) ? Row[X >> 1] & 0x0F : Row[X >> 1] >> 4;
  default:
    return Row[X];
  }
}

// Stores one index while keeping the neighbours that share its byte. At 1 bit any non-zero index
// sets the bit; at 4 bits the index must not exceed 15, or at an odd X it would spill into the
// left neighbour.
void SetIndex(Byte* Row, Integer X, Word BitCount, Byte Index) {
  switch (BitCount) {
  case 1: {
    const Byte Bit = static_cast<Byte>(0x80 >> (X & 7));
    Row[X >> 3] = static_cast<Byte>(Index ? Row[X >> 3] | Bit : Row[X >> 3] & ~Bit);
    break;
  }
  case 4:
    Row[X >> 1] = static_cast<Byte>((X & 1) ? (Row[X >> 1] & 0xF0) | Index
                                            : (Row[X >> 1] & 0x0F) | (Index << 4));
    break;
  default:
    Row[X] = Index;
  }
}

// Picks the entry with the smallest squared distance over the three colours and stops at an exact
// match. On a tie the lower index wins, since only a smaller distance replaces the best. The
// largest possible distance, 3 * 255 * 255 = 195075, fits an int easily. An empty table gives 0.
Byte NearestEntry(const std::vector<RGBQUAD>& Colors, Byte B, Byte G, Byte R) {
  int Best = 0;
  int BestDistance = INT32_MAX;
  for (std::size_t I = 0; I < Colors.size() && BestDistance != 0; ++I) {
    const int DB = Colors[I].rgbBlue - B, DG = Colors[I].rgbGreen - G, DR = Colors[I].rgbRed - R;
    const int Distance = DB * DB + DG * DG + DR * DR;
    if (Distance < BestDistance) {
      BestDistance = Distance;
      Best = static_cast<int>(I);
    }
  }
  return static_cast<Byte>(Best);
}

} // namespace

std::vector<RGBQUAD> DefaultPalette(Word BitCount) {
  if (BitCount == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  // Blue, green, red: the order of the platform's 16-colour table.
  std::vector<RGBQUAD> Colors = {
      {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
      {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
      {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
      {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0}};
  if (BitCount == 4) return Colors;
  // Six levels 51 apart span 0 to 255. Blue varies fastest, so a cube colour sits at 16 + 36 * R +
  // 6 * G + B: levels R 1, G 2, B 3 are entry 67.
  for (int R = 0; R < 6; ++R)
    for (int G = 0; G < 6; ++G)
      for (int B = 0; B < 6; ++B)
        Colors.push_back(RGBQUAD{static_cast<Byte>(B * 51), static_cast<Byte>(G * 51),
                                 static_cast<Byte>(R * 51), 0});
  for (int I = 1; Colors.size() < 256; ++I) {
    const Byte V = static_cast<Byte>(I * 255 / 25);
    Colors.push_back(RGBQUAD{V, V, V, 0});
  }
  return Colors;
}

std::unique_ptr<TDibSection> ConvertDibToPalette(const TDibSection& Source, Word BitCount,
                                                 std::vector<RGBQUAD> Colors) {
  // Colors is copied rather than moved, because the loop below still searches it.
  auto Result = NewDib(Source.Width(), Source.Height(), BitCount, Colors);
  // After this step the loop finds blue, green and red in the first three bytes of a pixel,
  // whether Step is 3 or 4. The fourth byte of a 32-bit source is ignored.
  const auto Truecolour = Source.BitCount() <= 8 ? ConvertDib(Source, 24) : nullptr;
  const TDibSection& From = Truecolour ? *Truecolour : Source;
  const int Step = From.BitCount() / 8;
  for (Integer Y = 0; Y < From.Height(); ++Y) {
    const Byte* In = From.ScanLine(Y);
    Byte* Out = Result->ScanLine(Y);
    for (Integer X = 0; X < From.Width(); ++X, In += Step)
      SetIndex(Out, X, BitCount, NearestEntry(Colors, In[0], In[1], In[2]));
  }
  return Result;
}

std::unique_ptr<TDibSection> NewDib(Integer Width, Integer Height, Word BitCount,
                                    std::vector<RGBQUAD> Colors) {
  // The buffer has room for a full table even when Colors is empty: biClrUsed is then 0, which at
  // 8 bits means 256 entries, and they are read as zeros.
  std::vector<Byte> InfoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  BITMAPINFOHEADER Header;
  Header.biSize = sizeof(BITMAPINFOHEADER);
  Header.biWidth = Width;
  Header.biHeight = Height;
  Header.biPlanes = 1;
  Header.biBitCount = BitCount;
  Header.biCompression = BI_RGB;
  if (Colors.size() > 256) Colors.resize(256);
  Header.biClrUsed = static_cast<DWORD>(Colors.size());
  std::memcpy(InfoBytes.data(), &Header, sizeof Header);
  if (!Colors.empty())
    std::memcpy(InfoBytes.data() + sizeof Header, Colors.data(), Colors.size() * sizeof(RGBQUAD));
  void* Bits = nullptr;
  HBITMAP Section = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(InfoBytes.data()),
                                     DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (Section == nullptr) throw EOutOfMemory(SOutOfMemory);
  // HBITMAP is a plain pointer to TDibSection here, so the caller's unique_ptr can take the new
  // section over directly.
  return std::unique_ptr<TDibSection>(Section);
}

std::unique_ptr<TDibSection> ConvertDib(const TDibSection& Source, Word BitCount) {
  const Integer Width = Source.Width();
  auto Result = NewDib(Width, Source.Height(), BitCount);
  const Word SourceBits = Source.BitCount();
  const int OutStep = BitCount / 8;
  const auto& Colors = Source.Colors();
  for (Integer Y = 0; Y < Source.Height(); ++Y) {
    const Byte* In = Source.ScanLine(Y);
    Byte* Out = Result->ScanLine(Y);
    for (Integer X = 0; X < Width; ++X, Out += OutStep) {
      Byte Alpha = 255;
      if (SourceBits <= 8) {
        const RGBQUAD& C = Colors[IndexAt(In, X, SourceBits)];
        Out[0] = C.rgbBlue;
        Out[1] = C.rgbGreen;
        Out[2] = C.rgbRed;
      } else {
        const Byte* P = In + X * (SourceBits / 8);
        Out[0] = P[0];
        Out[1] = P[1];
        Out[2] = P[2];
        if (SourceBits == 32) Alpha = P[3];
      }
      // At 24 bits this byte would belong to the next pixel, or lie beyond the last one.
      if (OutStep == 4) Out[3] = Alpha;
    }
  }
  return Result;
}

std::unique_ptr<TDibSection> CopyDib(const TDibSection& Source) {
  auto Result = NewDib(Source.Width(), Source.Height(), Source.BitCount(), Source.Colors());
  // Width and depth are equal, so the strides are too, and whole rows can be copied with their
  // padding.
  for (Integer Y = 0; Y < Source.Height(); ++Y)
    std::memcpy(Result->ScanLine(Y), Source.ScanLine(Y), static_cast<std::size_t>(Source.Stride()));
  return Result;
}

std::unique_ptr<TDibSection> PremultiplyDib(const TDibSection& Source) {
  auto Result = Source.BitCount() == 32 ? CopyDib(Source) : ConvertDib(Source, 32);
  for (Integer Y = 0; Y < Result->Height(); ++Y) {
    Byte* P = Result->ScanLine(Y);
    for (Integer X = 0; X < Result->Width(); ++X, P += 4) {
      const unsigned A = P[3];
      // Adding 127 rounds to the nearest value: colour 100 at alpha 129 gives 12900 / 255 = 50.6,
      // stored as 51. Alpha 255 leaves a colour unchanged and alpha 0 makes it 0; the result does
      // not exceed alpha.
      for (int C = 0; C < 3; ++C)
        P[C] = static_cast<Byte>((P[C] * A + 127) / 255);
    }
  }
  return Result;
}

} // namespace Platform
