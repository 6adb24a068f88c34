#pragma once
// Heap blocks as the platform hands them out: AllocMem gives a zero-filled block aligned for any
// pixel walk, or raises EOutOfMemory.

#include <cstddef>

namespace Platform {

void* AllocMem(std::size_t Size);
void FreeMem(void* P);

} // namespace Platform
