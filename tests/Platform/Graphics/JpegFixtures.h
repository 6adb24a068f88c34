#pragma once
// JPEG files written with libjpeg for the decoder tests.

#include "PictureFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace PictureFixtures {

// A JPEG of one colour: Components 1 (grey), 3 (RGB) or 4 (CMYK, written with the Adobe marker
// and therefore inverted, as Adobe stores it).
inline Bytes MakeJpeg(int Width, int Height, int Components, std::vector<Byte> Colour,
                      bool Progressive = false) {
  jpeg_compress_struct C{};
  jpeg_error_mgr Errors{};
  C.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&C);
  unsigned char* Out = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&C, &Out, &Size);
  C.image_width = static_cast<JDIMENSION>(Width);
  C.image_height = static_cast<JDIMENSION>(Height);
  C.input_components = Components;
  C.in_color_space = Components == 1 ? JCS_GRAYSCALE : Components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&C);
  jpeg_set_quality(&C, 95, TRUE);
  if (Progressive) jpeg_simple_progression(&C);
  jpeg_start_compress(&C, TRUE);
  std::vector<Byte> Row;
  for (int X = 0; X < Width; ++X)
    Row.insert(Row.end(), Colour.begin(), Colour.end());
  while (C.next_scanline < C.image_height) {
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&C, Rows, 1);
  }
  jpeg_finish_compress(&C);
  jpeg_destroy_compress(&C);
  Bytes Result(Out, Out + Size);
  std::free(Out);
  return Result;
}

} // namespace PictureFixtures
