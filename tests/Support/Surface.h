#pragma once
// A DIB section selected into a memory DC, with pixel reads for the drawing tests.

#include "Platform/Gdi/Gdi.h"

#include <gtest/gtest.h>
#include <vector>

namespace TestSupport {

using namespace Platform;

class TSurface {
public:
  // Palette: the colour table of a 1-, 4- or 8-bit section.
  TSurface(Integer Width, Integer Height, Word BitCount = 24, std::vector<RGBQUAD> Palette = {}) {
    std::vector<Byte> Info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* H = reinterpret_cast<BITMAPINFOHEADER*>(Info.data());
    H->biSize = sizeof(BITMAPINFOHEADER);
    H->biWidth = Width;
    H->biHeight = Height;
    H->biPlanes = 1;
    H->biBitCount = BitCount;
    H->biClrUsed = static_cast<DWORD>(Palette.size());
    std::copy(Palette.begin(), Palette.end(),
              reinterpret_cast<RGBQUAD*>(Info.data() + sizeof(BITMAPINFOHEADER)));
    void* Bits = nullptr;
    Bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), DIB_RGB_COLORS,
                              &Bits, nullptr, 0);
    DC = CreateCompatibleDC(nullptr);
    Old = SelectObject(DC, Bitmap);
  }
  ~TSurface() {
    SelectObject(DC, Old);
    DeleteDC(DC);
    DeleteObject(Bitmap);
  }
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  Integer Width() const { return Bitmap->Width(); }
  Integer Height() const { return Bitmap->Height(); }

  // The colour of pixel (X, Y) as 0x00BBGGRR (through the colour table for palette sections).
  COLORREF Pixel(Integer X, Integer Y) const {
    const Byte* Row = Bitmap->ScanLine(Y);
    switch (Bitmap->BitCount()) {
    case 32:
    case 24: {
      const Byte* P = Row + X * (Bitmap->BitCount() / 8);
      return P[2] | (P[1] << 8) | (P[0] << 16);
    }
    default: {
      const RGBQUAD& C = Bitmap->Colors()[Index(X, Y)];
      return C.rgbRed | (C.rgbGreen << 8) | (C.rgbBlue << 16);
    }
    }
  }
  Byte Index(Integer X, Integer Y) const {
    const Byte* Row = Bitmap->ScanLine(Y);
    switch (Bitmap->BitCount()) {
    case 8:
      return Row[X];
    case 4:
      return (X & 1) ? Row[X / 2] & 15 : Row[X / 2] >> 4;
    default:
      return (Row[X / 8] >> (7 - X % 8)) & 1;
    }
  }
  void SetPixel(Integer X, Integer Y, COLORREF C) {
    Byte* P = Bitmap->ScanLine(Y) + X * (Bitmap->BitCount() / 8);
    P[0] = static_cast<Byte>(C >> 16);
    P[1] = static_cast<Byte>(C >> 8);
    P[2] = static_cast<Byte>(C);
  }
  void Fill(COLORREF C) {
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        SetPixel(X, Y, C);
  }
  // The pixels whose colour differs from Background, and their bounding box.
  int CountNot(COLORREF Background) const {
    int N = 0;
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        N += Pixel(X, Y) != Background;
    return N;
  }
  TRect InkBounds(COLORREF Background) const {
    TRect B;
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (Pixel(X, Y) != Background) UnionRect(B, B, Bounds(X, Y, 1, 1));
    return B;
  }
  // The bounding box of the pixels of exactly colour C.
  TRect BoundsOf(COLORREF C) const {
    TRect B;
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (Pixel(X, Y) == C) UnionRect(B, B, Bounds(X, Y, 1, 1));
    return B;
  }
  bool Has(COLORREF C) const { return !IsRectEmpty(BoundsOf(C)); }
  // Every pixel outside Inside has colour C.
  bool OnlyInside(const TRect& Inside, COLORREF Background) const {
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (!PtInRect(Inside, {X, Y}) && Pixel(X, Y) != Background) return false;
    return true;
  }

  HBITMAP Bitmap = nullptr;
  HDC DC = nullptr;
  HBITMAP Old = nullptr;
};

} // namespace TestSupport
