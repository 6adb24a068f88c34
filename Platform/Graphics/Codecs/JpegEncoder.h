#pragma once
// Writing a picture as a baseline JPEG file through libjpeg-turbo. (TJPEGImage only keeps the
// bytes it read; this is how a program makes new JPEG files.)

#include "Platform/Core/DibSection.h"
#include "Platform/Core/Streams.h"

namespace Platform {

constexpr int DefaultJpegQuality = 90;

// Encodes Image (any section depth; palette and 32-bit sections are written as colour, alpha
// dropped) at Quality 1..100 with the standard tables, and writes the file to Stream.
// Raises EInvalidGraphic with libjpeg's reason if the encoder fails.
void EncodeJpeg(const TDibSection& Image, int Quality, TStream& Stream);

} // namespace Platform
