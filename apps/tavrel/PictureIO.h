#pragma once
// Pictures as surfaces for `tavrel composite`: any picture the platform reads (bitmap, JPEG,
// PNG, icon, metafile, chosen by content), and bitmap or PNG output chosen by the file's extension.

#include "Channels/RGBChannel.h"

#include <optional>
#include <string>

namespace TavrelCli {

// Reads FileName into Surface as 24 bits. Transparent parts (icons, PNG and 32-bit bitmaps
// with alpha) are laid over white; a metafile is played over white. With Size the picture is
// drawn stretched to that size (a metafile played at it), else at its own. Raises
// Platform::Exception with the reason for a file that is not a readable picture.
void LoadSurface(const std::string& FileName, Channels::TRGBChannel& Surface,
                 const std::optional<Platform::TPoint>& Size = std::nullopt);
// Writes Surface as PNG for a ".png" name and as a 24-bit bitmap for ".bmp" or ".dib" (in any
// case); any other name raises Platform::Exception. The target is replaced only once the whole
// file is written.
void SaveSurface(const std::string& FileName, const Channels::TRGBChannel& Surface);

} // namespace TavrelCli
