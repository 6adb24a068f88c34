#pragma once
// 24-bit bitmap files as surfaces: what `tavrel composite` reads and writes.

#include "Channels/RGBChannel.h"

#include <string>

namespace TavrelCli {

// Largest surface side accepted from a file, so that a damaged header cannot ask for an absurd
// allocation.
constexpr int MaxSurfaceSide = 32768;

// Reads a 24-bit uncompressed bitmap file (40-byte info header, rows bottom-up or top-down) into
// Surface. Raises Platform::Exception with the reason when the file is not such a bitmap.
void ReadBmpSurface(const std::string& FileName, Channels::TRGBChannel& Surface);
// Writes Surface as a 24-bit bottom-up bitmap file with a 40-byte info header; the target is
// replaced only once the whole file is written.
void WriteBmpSurface(const std::string& FileName, const Channels::TRGBChannel& Surface);

} // namespace TavrelCli
