/*
 * Binds the picture options to a TPictureOutput, settles one format from them and the output's
 * name, and encodes the picture in it. The options stay empty until given, which lets
 * ChoosePictureFormat tell a given option from a default and refuse one that does not fit;
 * WritePicture fills in the defaults. WritePicture checks no option against its format, so the
 * format it gets should come from ChoosePictureFormat with the same Output.
 */
#include "apps/tavrel/PictureOutput.h"

#include "Platform/Core/Streams.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Codecs/JpegEncoder.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"

#include <algorithm>
#include <cctype>

namespace TavrelCli {

namespace {

// One table serves both --format and the extensions, so a name added here is accepted in both
// places; --format jpg and --format dib work as well.
constexpr struct {
  const char* Name;
  TPictureFormat Format;
} FormatNames[] = {
    {"png", TPictureFormat::Png},   {"bmp", TPictureFormat::Bmp},  {"dib", TPictureFormat::Bmp},
    {"jpeg", TPictureFormat::Jpeg}, {"jpg", TPictureFormat::Jpeg},
};

std::optional<TPictureFormat> FormatNamed(std::string Name) {
  // Name is a copy, lowered in place to match the table. The lambda takes unsigned char because
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127.
  std::transform(Name.begin(), Name.end(), Name.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  for (const auto& Entry : FormatNames)
    if (Name == Entry.Name) return Entry.Format;
  return std::nullopt;
}

std::string ExtensionOf(const std::string& FileName) {
  const auto Slash = FileName.find_last_of('/');
  const auto Dot = FileName.find_last_of('.');
  // A dot before the last slash belongs to a folder: "out.d/picture" has no extension, while
  // "out.d/picture.PNG" gives "PNG". A name ending in a dot also gives an empty one.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return "";
  return FileName.substr(Dot + 1);
}

Platform::TPngCompression ParsePngCompression(const std::string& Option, const std::string& Text) {
  constexpr struct {
    const char* Name;
    Platform::TPngCompression Compression;
  } Names[] = {{"fast", Platform::TPngCompression::Fast},
               {"default", Platform::TPngCompression::Default},
               {"best", Platform::TPngCompression::Best}};
  // Compared as typed, unlike the format names: "best" matches and "Best" is refused.
  for (const auto& Entry : Names)
    if (Text == Entry.Name) return Entry.Compression;
  throw EArgumentError(Option + ": '" + Text + "' is not fast, default or best");
}

TPictureFormat ParseFormat(const std::string& Option, const std::string& Text) {
  if (const auto Format = FormatNamed(Text)) return *Format;
  throw EArgumentError(Option + ": '" + Text + "' is not png, bmp or jpeg");
}

} // namespace

void AddPictureOutputOptions(CLI::App& Command, TPictureOutput& Output) {
  AddParsedOption(Command, "--format", "png|bmp|jpeg",
                  "the picture's format (default: by the output's extension; PNG for -)",
                  Output.Format, ParseFormat);
  AddParsedOption(Command, "--quality", "N", "JPEG quality from 1 to 100 (default 90)",
                  Output.Quality, [](const std::string& Option, const std::string& Text) {
                    return static_cast<int>(ParseInteger(Option, Text, 1, 100));
                  });
  AddParsedOption(Command, "--png-compression", "fast|default|best",
                  "how hard PNG is deflated: fast (largest files), default, or best (smallest, "
                  "slowest)",
                  Output.PngCompression, ParsePngCompression);
}

TPictureFormat ChoosePictureFormat(const std::string& FileName, const TPictureOutput& Output) {
  // The sources are tried in order of precedence, and each later one only while Format is still
  // empty. An explicit --format bmp therefore wins over the name "out.png".
  std::optional<TPictureFormat> Format = Output.Format;
  if (!Format) Format = FormatNamed(ExtensionOf(FileName));
  // "-" has no dot, hence no extension, and would otherwise end in the error just below.
  if (!Format && FileName == "-") Format = TPictureFormat::Png;
  // Two messages for two mistakes: "picture" has no extension at all, while "picture.gif" has one
  // that FormatNamed does not know.
  if (!Format && ExtensionOf(FileName).empty())
    throw EArgumentError("--output: '" + FileName +
                         "' has no extension to tell the picture's format: give --format png, "
                         "bmp or jpeg");
  if (!Format)
    throw EArgumentError("--output: '" + FileName +
                         "' does not end in .png, .bmp, .jpg or .jpeg (or choose with --format)");
  // These checks need the settled format, not just --format: with "out.png" and no --format,
  // --quality 80 is refused because the extension chose PNG.
  if (Output.Quality && *Format != TPictureFormat::Jpeg)
    throw EArgumentError("--quality: only a JPEG output has a quality");
  if (Output.PngCompression && *Format != TPictureFormat::Png)
    throw EArgumentError("--png-compression: only a PNG output is deflated");
  return *Format;
}

void WritePicture(const Platform::TDibSection& Image, const std::string& FileName,
                  TPictureFormat Format, const TPictureOutput& Output) {
  Platform::TAtomicFileStream File(FileName);
  switch (Format) {
  case TPictureFormat::Png:
    Platform::EncodePng(Image, false, File,
                        Output.PngCompression.value_or(Platform::TPngCompression::Default));
    break;
  case TPictureFormat::Bmp:
    Platform::EncodeBmpFile(Image, false, File);
    break;
  case TPictureFormat::Jpeg:
    Platform::EncodeJpeg(Image, Output.Quality.value_or(Platform::DefaultJpegQuality), File);
    break;
  }
  // Reached only when the encoder has returned normally; an exception from it skips the commit.
  File.Commit();
}

} // namespace TavrelCli
