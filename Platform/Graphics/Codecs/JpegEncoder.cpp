/*
 * Compresses a picture to JPEG in memory, then writes it to the stream in one call, so a failed
 * compression writes nothing. Sources of other depths are first converted to the 24-bit rows the
 * compressor is fed. A libjpeg error keeps its message and becomes an exception after the
 * compressor is destroyed.
 */
#include "Platform/Graphics/Codecs/JpegEncoder.h"

#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>

namespace Platform {

namespace {

// libjpeg reports errors by calling error_exit, which must not return; it longjmps back to
// Compress, whose frame holds no C++ object with a destructor.
struct TJpegEncoder {
  // Must stay the first member: OnErrorExit casts libjpeg's pointer to Info back to the whole
  // struct.
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  std::jmp_buf Jump{};
  char Message[JMSG_LENGTH_MAX] = "";
  unsigned char* Output = nullptr; // malloc'ed by libjpeg's memory destination
  unsigned long OutputSize = 0;
};

void OnErrorExit(j_common_ptr Info) {
  auto* Encoder = reinterpret_cast<TJpegEncoder*>(Info);
  (*Info->err->format_message)(Info, Encoder->Message);
  std::longjmp(Encoder->Jump, 1);
}

// Rows of a 24-bit BGR section, top row first.
bool Compress(TJpegEncoder* E, const TDibSection* Image, int Quality) {
  if (setjmp(E->Jump)) return false;
  jpeg_create_compress(&E->Info);
  jpeg_mem_dest(&E->Info, &E->Output, &E->OutputSize);
  E->Info.image_width = static_cast<JDIMENSION>(Image->Width());
  E->Info.image_height = static_cast<JDIMENSION>(Image->Height());
  E->Info.input_components = 3;
  E->Info.in_color_space = JCS_EXT_BGR;
  // Picks the file's colour space from in_color_space, so that must be set before.
  jpeg_set_defaults(&E->Info);
  // TRUE caps quantizer steps at 255 for baseline: at quality 1 a step of 16 scales to 800 and
  // becomes 255.
  jpeg_set_quality(&E->Info, Quality, TRUE);
  jpeg_start_compress(&E->Info, TRUE);
  while (E->Info.next_scanline < E->Info.image_height) {
    JSAMPROW Row = Image->ScanLine(static_cast<Integer>(E->Info.next_scanline));
    jpeg_write_scanlines(&E->Info, &Row, 1);
  }
  jpeg_finish_compress(&E->Info);
  return true;
}

} // namespace

void EncodeJpeg(const TDibSection& Image, int Quality, TStream& Stream) {
  std::unique_ptr<TDibSection> Converted;
  const TDibSection* Source = &Image;
  if (Image.BitCount() != 24) {
    Converted = ConvertDib(Image, 24);
    Source = Converted.get();
  }
  TJpegEncoder Encoder;
  Encoder.Info.err = jpeg_std_error(&Encoder.Errors);
  // Has to follow jpeg_std_error, which would put back the default handler that exits the process.
  Encoder.Errors.error_exit = OnErrorExit;
  const bool Done = Compress(&Encoder, Source, Quality);
  jpeg_destroy_compress(&Encoder.Info);
  const std::unique_ptr<unsigned char, decltype(&std::free)> Output(Encoder.Output, &std::free);
  if (!Done) throw EInvalidGraphic(std::string("JPEG image cannot be written: ") + Encoder.Message);
  Stream.WriteBuffer(Output.get(), static_cast<Integer>(Encoder.OutputSize));
}

} // namespace Platform
