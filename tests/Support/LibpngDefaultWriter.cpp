/*
 * Encodes a 24-bit section as a PNG in memory, libpng passing its output piece by piece to a
 * callback that appends it to the returned vector.
 */
#include "Support/LibpngDefaultWriter.h"

#include <png.h>
#include <stdexcept>

namespace {

void Append(png_structp Png, png_bytep Data, png_size_t Size) {
  auto* Out = static_cast<std::vector<Platform::Byte>*>(png_get_io_ptr(Png));
  Out->insert(Out->end(), Data, Data + Size);
}

// Empty but needed: given a null flush function, libpng falls back on its own, which takes the io
// pointer for a FILE.
void Flush(png_structp) {}

} // namespace

std::vector<Platform::Byte> EncodePngWithLibpngDefaults(const Platform::TDibSection& Image24) {
  if (Image24.BitCount() != 24) throw std::invalid_argument("the peer writes 24-bit sections");
  std::vector<Platform::Byte> Out;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  // An error inside a later libpng call jumps back here, so both structs are freed before the
  // throw.
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    throw std::runtime_error("libpng failed");
  }
  png_set_write_fn(Png, &Out, Append, Flush);
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(Image24.Width()),
               static_cast<png_uint_32>(Image24.Height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  // Rows come in blue first, while PNG stores red first.
  png_set_bgr(Png);
  for (Platform::Integer Y = 0; Y < Image24.Height(); ++Y)
    png_write_row(Png, Image24.ScanLine(Y));
  png_write_end(Png, Info);
  png_destroy_write_struct(&Png, &Info);
  return Out;
}
