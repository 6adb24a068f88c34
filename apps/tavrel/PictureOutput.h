#pragma once
// The pictures the commands write: the format follows --format or the output's extension, JPEG
// takes --quality and PNG --png-compression.

#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/Codecs/PngEncoder.h"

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
  std::optional<Platform::TPngCompression> PngCompression;
};

// --format png|bmp|jpeg, --quality N and --png-compression fast|default|best, bound to Output.
void AddPictureOutputOptions(CLI::App& Command, TPictureOutput& Output);

// The format to write FileName in: --format; else the extension (.png; .bmp or .dib; .jpg or
// .jpeg; in any case); else PNG for "-", the standard output. Raises EArgumentError for any
// other name, for --quality with a format other than JPEG and for --png-compression with one
// other than PNG.
TPictureFormat ChoosePictureFormat(const std::string& FileName, const TPictureOutput& Output);

// Writes Image to FileName (through the one file writer) in Format: PNG at the compression asked
// for, a 24-bit bitmap with the 40-byte header, or JPEG at the quality asked for (90 unless
// given).
void WritePicture(const Platform::TDibSection& Image, const std::string& FileName,
                  TPictureFormat Format, const TPictureOutput& Output);

} // namespace TavrelCli
