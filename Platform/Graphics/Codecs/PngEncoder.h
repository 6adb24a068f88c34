#pragma once
// The PNG writer. Pictures are written as 8-bit RGB or RGBA, each row filtered by its difference
// from the row above, then deflated by one of three settings. Default deflates each picture by
// the better of two ways, measured on a sample of its rows: runs (zlib's run-length strategy),
// which suit photographs, or matches (libdeflate), which suit drawn pictures. Fast stores the rows
// without compressing them: the quickest, and files as large as the pixels. Best chooses every
// row's filter and deflates as hard as libdeflate can: smaller than libpng's defaults, and slower.

#include "Platform/Core/DibSection.h"
#include "Platform/Core/Streams.h"

#include <string>

namespace Platform {

enum class TPngCompression { Fast, Default, Best };

// Writes Image (any section depth; palette images are written as RGB) as PNG; with Alpha a
// 32-bit image keeps its fourth byte as straight alpha.
void EncodePng(const TDibSection& Image, bool Alpha, TStream& Stream,
               TPngCompression Compression = TPngCompression::Default);
// EncodePng into a file, through a temporary file so that a failure keeps the old one.
void SavePngFile(const TDibSection& Image, bool Alpha, const std::string& FileName,
                 TPngCompression Compression = TPngCompression::Default);

} // namespace Platform
