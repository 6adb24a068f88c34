#include "Platform/Core/Memory.h"

#include "Platform/Core/Exceptions.h"

#include <cstdlib>

namespace Platform {

void* AllocMem(std::size_t Size) {
  // calloc aligns to at least 16 bytes, which covers the 4-byte row alignment of bitmaps.
  void* P = std::calloc(Size == 0 ? 1 : Size, 1);
  if (P == nullptr) throw EOutOfMemory(SOutOfMemory);
  return P;
}

void FreeMem(void* P) {
  std::free(P);
}

} // namespace Platform
