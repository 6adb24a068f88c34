#pragma once
// A plain view of a channel's pixel block, enough for the compositing walks: rows bottom-up,
// each padded to 4 bytes. Bits is null for a channel without storage. A surface whose rows are
// stored top row first (a window's) is viewed with TopDown set; the walks step from row to row
// by RowStep, so they address both alike.

#include "Platform/Core/Geometry.h"
#include "Platform/Core/SysTypes.h"

#include <cstddef>

namespace Channels {

using Platform::Byte;
using Platform::Integer;

// N rounded up to a multiple of 4 (the stride of a row of N bytes).
constexpr Integer AlignToDWord(Integer N) {
  return static_cast<Integer>((static_cast<Platform::Cardinal>(N) + 3) & ~Platform::Cardinal(3));
}

// Rounds a row pointer up to the next 4-byte boundary in place. A walk that stands just past the
// last pixel byte of a stored row so reaches the first byte of the next stored row.
template <class T> void AlignPointerToDWord(T*& P) {
  const auto Address = reinterpret_cast<std::uintptr_t>(P);
  P = reinterpret_cast<T*>((Address + 3) & ~std::uintptr_t(3));
}

struct TChannelView {
  Byte* Bits = nullptr;
  Integer Width = 0;
  Integer Height = 0;
  Byte PixelSize = 1;
  bool TopDown = false;

  bool Active() const { return Bits != nullptr; }
  Integer Stride() const { return AlignToDWord(PixelSize * Width); }
  // From a row to the image row above it.
  std::ptrdiff_t RowStep() const { return TopDown ? -std::ptrdiff_t(Stride()) : Stride(); }
  Platform::TRect Extents() const { return Platform::Bounds(0, 0, Width, Height); }
  // Pixel X of image row Y - 1: Y is an exclusive bottom edge, as rows are stored bottom-up.
  Byte* Seek(Integer X, Integer Y) const {
    const Integer Stored = TopDown ? Y - 1 : Height - Y;
    return Bits + static_cast<std::ptrdiff_t>(Stride()) * Stored +
           static_cast<std::ptrdiff_t>(X) * PixelSize;
  }
};

} // namespace Channels
