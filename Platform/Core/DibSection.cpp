/*
 * Builds bitmap sections from a caller's header and colour table. CreateDIBSection checks the
 * format and size first, because the constructor repeats none of those checks and narrows the
 * stride to 32 bits. The section then owns its pixels, their memory charge and its colours until
 * it is destroyed.
 */
#include "Platform/Core/DibSection.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Memory.h"

#include <cstdlib>
#include <new>

namespace Platform {

Int64 TDibSection::StrideFor(Integer Width, Word BitCount) {
  if (Width < 0) return -1;
  const Int64 Bits = static_cast<Int64>(Width) * BitCount;
  // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 = 4
  // units, 16 bytes.
  return ((Bits + 31) / 32) * 4;
}

TDibSection::TDibSection(const BITMAPINFOHEADER& Header, std::vector<RGBQUAD> Colors)
    : FHeader(Header), FColors(std::move(Colors)) {
  FHeight = Header.biHeight < 0 ? -Header.biHeight : Header.biHeight;
  FStride = static_cast<Integer>(StrideFor(Header.biWidth, Header.biBitCount));
  // Charged before allocating, so a refusal costs no memory. If AllocMem then raises, the member's
  // destructor gives the charge back.
  FCharge = TPixelMemoryCharge(DataSize());
  FBits = static_cast<Byte*>(AllocMem(DataSize()));
}

TDibSection::~TDibSection() {
  FreeMem(FBits);
}

Byte* TDibSection::ScanLine(Integer Y) const {
  // Y must be within 0..Height - 1; it is not checked here. In a bottom-up section of height 4,
  // row 0 is stored as row 3.
  const Integer Stored = TopDown() ? Y : FHeight - 1 - Y;
  return FBits + static_cast<std::ptrdiff_t>(Stored) * FStride;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* Info, unsigned Usage, void** Bits, HANDLE, DWORD) {
  if (Bits != nullptr) *Bits = nullptr;
  if (Info == nullptr || Usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const Word Depth = H.biBitCount;
  const bool KnownDepth = Depth == 1 || Depth == 4 || Depth == 8 || Depth == 24 || Depth == 32;
  // INT32_MIN has no positive height; refuse it with the other impossible sizes.
  if (H.biSize < sizeof(BITMAPINFOHEADER) || !KnownDepth || H.biCompression != BI_RGB ||
      H.biWidth <= 0 || H.biHeight == 0 || H.biHeight == INT32_MIN)
    return nullptr;
  const Int64 Height = H.biHeight < 0 ? -static_cast<Int64>(H.biHeight) : H.biHeight;
  const Int64 Stride = TDibSection::StrideFor(H.biWidth, Depth);
  // The stride test comes first: it keeps the product below 2^62, so the multiplication cannot
  // overflow.
  if (Stride > INT32_MAX || static_cast<std::size_t>(Stride * Height) > MaxDibSectionBytes)
    return nullptr;

  std::vector<RGBQUAD> Colors;
  if (Depth <= 8) {
    const DWORD Max = 1u << Depth;
    const DWORD Count = (H.biClrUsed == 0 || H.biClrUsed > Max) ? Max : H.biClrUsed;
    // The colour table follows the header, whatever size the header declares.
    const auto* Table =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const Byte*>(Info) + H.biSize);
    Colors.assign(Table, Table + Count);
    // A short table is padded with zeroed entries, so every index the depth can hold has a colour:
    // 16 given colours at 8 bits become 256.
    Colors.resize(Max);
  }
  try {
    auto* Section = new TDibSection(H, std::move(Colors));
    if (Bits != nullptr) *Bits = Section->Bits();
    return Section;
  } catch (const EOutOfPixelMemory&) {
    // Must precede the general handler, which would turn the budget's message into a null handle.
    throw;
  } catch (const std::exception&) {
    return nullptr;
  }
}

} // namespace Platform
