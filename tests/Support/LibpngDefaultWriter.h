#pragma once
// The peer of the PNG writer: libpng at its default settings (deflate level 6, every row's filter
// chosen from all five), as a program that writes PNG through libpng directly would.

#include "Platform/Core/DibSection.h"

#include <vector>

std::vector<Platform::Byte> EncodePngWithLibpngDefaults(const Platform::TDibSection& Image24);
