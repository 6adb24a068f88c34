#pragma once
// Device-independent bitmap sections: a pixel block in the bitmap standard's row layout that
// both the drawing layer and direct pixel code address. Rows are padded to 4 bytes; a positive
// height stores the bottom row first, a negative height the top row first.

#include "Platform/Core/GdiObject.h"
#include "Platform/Core/PixelMemory.h"
#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <vector>

namespace Platform {

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  DWORD biSize = 0;
  Integer biWidth = 0;
  Integer biHeight = 0;
  Word biPlanes = 0;
  Word biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  Integer biXPelsPerMeter = 0;
  Integer biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  Byte rgbBlue = 0;
  Byte rgbGreen = 0;
  Byte rgbRed = 0;
  Byte rgbReserved = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr unsigned DIB_RGB_COLORS = 0;

// The largest pixel block a section may have; larger requests are refused like any other
// allocation failure.
constexpr std::size_t MaxDibSectionBytes = std::size_t(1) << 30;

class TDibSection : public TGdiObject {
public:
  TDibSection(const BITMAPINFOHEADER& Header, std::vector<RGBQUAD> Colors);
  ~TDibSection() override;

  Integer Width() const { return FHeader.biWidth; }
  // Always positive; TopDown() tells the row order.
  Integer Height() const { return FHeight; }
  bool TopDown() const { return FHeader.biHeight < 0; }
  Word BitCount() const { return FHeader.biBitCount; }
  Integer Stride() const { return FStride; }
  std::size_t DataSize() const { return static_cast<std::size_t>(FStride) * FHeight; }
  Byte* Bits() const { return FBits; }
  // The first byte of image row Y (0 = top), whatever the stored order.
  Byte* ScanLine(Integer Y) const;
  const BITMAPINFOHEADER& Header() const { return FHeader; }
  std::vector<RGBQUAD>& Colors() { return FColors; }
  const std::vector<RGBQUAD>& Colors() const { return FColors; }

  // Bytes per stored row for the given width and bits per pixel, padded to 4; -1 on overflow.
  static Int64 StrideFor(Integer Width, Word BitCount);

private:
  BITMAPINFOHEADER FHeader;
  Integer FHeight = 0;
  Integer FStride = 0;
  TPixelMemoryCharge FCharge;
  Byte* FBits = nullptr;
  std::vector<RGBQUAD> FColors;
};

using HBITMAP = TDibSection*;
using HANDLE = void*;
using HDC = struct TDeviceContextHandle*;

// Creates a section for Info (1, 4, 8, 24 or 32 bits, uncompressed), stores its pixel address in
// *Bits and returns its handle; 0 (with *Bits nullptr) for a zero or absurd size, another bit
// count or compression, or no memory. The pixels start zeroed. A section that the pixel memory
// budget refuses raises its EOutOfPixelMemory, which names the holder. DC, Section and Offset are
// accepted for the call's shape only: sections here never map files.
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, unsigned Usage, void** Bits,
                         HANDLE Section, DWORD Offset);

} // namespace Platform
