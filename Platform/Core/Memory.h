#pragma once
// Heap blocks as the platform hands them out: AllocMem gives a zero-filled block aligned for any
// pixel walk, or raises EOutOfMemory.

#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <memory>

namespace Platform {

void* AllocMem(std::size_t Size);
void FreeMem(void* P);

// An owned block of AllocMem, freed when its owner lets go of it.
struct TFreeMem {
  void operator()(void* P) const { FreeMem(P); }
};
template <typename T = Byte> using TMemBlock = std::unique_ptr<T, TFreeMem>;

// AllocMem's zero-filled block of Size bytes, viewed as a T and owned.
template <typename T = Byte> TMemBlock<T> AllocBlock(std::size_t Size) {
  return TMemBlock<T>(static_cast<T*>(AllocMem(Size)));
}

} // namespace Platform
