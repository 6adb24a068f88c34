#pragma once
// Small pictures built byte by byte for the decoder tests, and pixel access for the checks.

#include "Platform/Core/DibSection.h"

#include <cstring>
#include <string>
#include <vector>

namespace PictureFixtures {

using Platform::Byte;
using Bytes = std::vector<Byte>;

inline void Put16(Bytes& B, unsigned V) {
  B.push_back(static_cast<Byte>(V));
  B.push_back(static_cast<Byte>(V >> 8));
}
inline void Put32(Bytes& B, unsigned V) {
  for (int I = 0; I < 4; ++I)
    B.push_back(static_cast<Byte>(V >> (8 * I)));
}
inline void Set32(Bytes& B, std::size_t At, unsigned V) {
  for (int I = 0; I < 4; ++I)
    B[At + I] = static_cast<Byte>(V >> (8 * I));
}
inline Bytes Text(const std::string& S) {
  return Bytes(S.begin(), S.end());
}

// A bitmap file of the info-header family. Colours are blue, green, red, reserved quads;
// Pixels are the stored rows exactly as given (the caller pads them).
struct TBmpLayout {
  int HeaderSize = 40;
  int Width = 2;
  int Height = 2;
  int BitCount = 24;
  unsigned Compression = 0;
  std::vector<unsigned> Masks; // written after a 40-byte header, or inside a larger one
  std::vector<unsigned> Colors;
  unsigned ColorsUsed = 0;
  Bytes Pixels;
};

inline Bytes MakeDib(const TBmpLayout& S) {
  Bytes B;
  if (S.HeaderSize == 12) {
    Put32(B, 12);
    Put16(B, static_cast<unsigned>(S.Width));
    Put16(B, static_cast<unsigned>(S.Height));
    Put16(B, 1);
    Put16(B, static_cast<unsigned>(S.BitCount));
    for (unsigned C : S.Colors) {
      B.push_back(static_cast<Byte>(C));
      B.push_back(static_cast<Byte>(C >> 8));
      B.push_back(static_cast<Byte>(C >> 16));
    }
  } else {
    Put32(B, static_cast<unsigned>(S.HeaderSize));
    Put32(B, static_cast<unsigned>(S.Width));
    Put32(B, static_cast<unsigned>(S.Height));
    Put16(B, 1);
    Put16(B, static_cast<unsigned>(S.BitCount));
    Put32(B, S.Compression);
    Put32(B, static_cast<unsigned>(S.Pixels.size()));
    Put32(B, 0);
    Put32(B, 0);
    Put32(B, S.ColorsUsed);
    Put32(B, 0);
    if (S.HeaderSize > 40) {
      for (std::size_t I = 0; I < 4; ++I)
        Put32(B, I < S.Masks.size() ? S.Masks[I] : 0);
      B.resize(static_cast<std::size_t>(S.HeaderSize), 0);
    } else {
      for (unsigned M : S.Masks)
        Put32(B, M);
    }
    for (unsigned C : S.Colors)
      Put32(B, C);
  }
  B.insert(B.end(), S.Pixels.begin(), S.Pixels.end());
  return B;
}

// MakeDib with the 14-byte file header in front; the pixel offset points past the colours.
inline Bytes MakeBmp(const TBmpLayout& S) {
  const Bytes Dib = MakeDib(S);
  Bytes B = {'B', 'M'};
  Put32(B, static_cast<unsigned>(14 + Dib.size()));
  Put32(B, 0);
  Put32(B, static_cast<unsigned>(14 + Dib.size() - S.Pixels.size()));
  B.insert(B.end(), Dib.begin(), Dib.end());
  return B;
}

// An icon file: the directory (each entry's width and height in a byte, 0 for 256), then the
// entries' data in their order.
struct TEntrySpec {
  int Width, Height, BitCount;
  Bytes Data;
};

inline Bytes MakeIco(const std::vector<TEntrySpec>& Entries) {
  Bytes Ico;
  Put16(Ico, 0);
  Put16(Ico, 1);
  Put16(Ico, static_cast<unsigned>(Entries.size()));
  std::size_t Offset = 6 + 16 * Entries.size();
  for (const TEntrySpec& E : Entries) {
    Ico.push_back(static_cast<Byte>(E.Width));
    Ico.push_back(static_cast<Byte>(E.Height));
    Ico.push_back(0);
    Ico.push_back(0);
    Put16(Ico, 1);
    Put16(Ico, static_cast<unsigned>(E.BitCount));
    Put32(Ico, static_cast<unsigned>(E.Data.size()));
    Put32(Ico, static_cast<unsigned>(Offset));
    Offset += E.Data.size();
  }
  for (const TEntrySpec& E : Entries)
    Ico.insert(Ico.end(), E.Data.begin(), E.Data.end());
  return Ico;
}

// Pixel (X, Y), Y = 0 the top row, as 0xAARRGGBB (alpha 0xFF for sections without it); palette
// sections go through their colour table.
inline unsigned PixelAt(const Platform::TDibSection& D, int X, int Y, bool Alpha = false) {
  const Byte* Row = D.ScanLine(Y);
  Byte B = 0, G = 0, R = 0, A = 0xFF;
  if (D.BitCount() <= 8) {
    Byte Index = Row[X];
    if (D.BitCount() == 4) Index = (X & 1) ? Row[X / 2] & 0x0F : Row[X / 2] >> 4;
    if (D.BitCount() == 1) Index = (Row[X / 8] >> (7 - X % 8)) & 1;
    const auto& C = D.Colors()[Index];
    B = C.rgbBlue;
    G = C.rgbGreen;
    R = C.rgbRed;
  } else {
    const Byte* P = Row + X * (D.BitCount() / 8);
    B = P[0];
    G = P[1];
    R = P[2];
    if (D.BitCount() == 32 && Alpha) A = P[3];
  }
  return (unsigned(A) << 24) | (unsigned(R) << 16) | (unsigned(G) << 8) | B;
}

} // namespace PictureFixtures
