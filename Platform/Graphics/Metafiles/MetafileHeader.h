#pragma once
// The headers of the metafile formats: Windows metafiles (16-bit records), placeable (a 22-byte
// header with the picture's bounds, units per inch and a checksum in front) or plain, and
// enhanced metafiles (EMF; EMF+ dual files are EMF files whose comments carry EMF+ records).

#include "Platform/Core/Geometry.h"
#include "Platform/Core/SysTypes.h"

#include <cstddef>

namespace Platform {

enum class TMetafileFormat { Wmf, Emf };

struct TMetafileHeader {
  TMetafileFormat Format = TMetafileFormat::Emf;
  bool Placeable = false;
  // WMF: the picture's bounds in its logical units, Inch of them an inch. EMF: the frame in
  // 0.01 mm (inclusive edges, as the file gives it).
  TRect Bounds;
  Word Inch = 0;
  // WMF: where the records start. EMF: the reference device's size in pixels and millimetres
  // and the number of object handles the records may use.
  std::size_t Records = 0;
  TPoint DevicePixels;
  TPoint DeviceMillimeters;
  DWORD Handles = 0;
  // WMF: the number of object slots.
  Word Objects = 0;
  // The size in 0.01 mm and in screen pixels.
  Integer MMWidth = 0, MMHeight = 0;
  Integer Width = 0, Height = 0;
};

// Checks the header (sizes, signature, checksum, a frame or bounds that make a picture of a
// sensible size) and raises EInvalidGraphic "Metafile image is not valid: ..." when it is not.
TMetafileHeader ReadMetafileHeader(const Byte* Data, std::size_t Size);

} // namespace Platform
