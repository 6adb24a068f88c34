#pragma once
// The pictures the commands write: the format follows --format or the output's extension, and
// JPEG takes --quality.

#include "Platform/Core/DibSection.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace TavrelCli {

enum class TPictureFormat { Png, Bmp, Jpeg };

struct TPictureOutput {
  std::optional<TPictureFormat> Format;
  std::optional<int> Quality;
};

// --format png|bmp|jpeg and --quality N, bound to Output.
void AddPictureOutputOptions(CLI::App& Command, TPictureOutput& Output);

// The format to write FileName in: --format; else the extension (.png; .bmp or .dib; .jpg or
// .jpeg; in any case); else PNG for "-", the standard output. Raises EArgumentError for any
// other name, and for --quality with a format other than JPEG.
TPictureFormat ChoosePictureFormat(const std::string& FileName, const TPictureOutput& Output);

// Writes Image to FileName (through the one file writer) in Format: PNG, a 24-bit bitmap with
// the 40-byte header, or JPEG at the quality asked for (90 unless given).
void WritePicture(const Platform::TDibSection& Image, const std::string& FileName,
                  TPictureFormat Format, const TPictureOutput& Output);

} // namespace TavrelCli
