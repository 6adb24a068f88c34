#pragma once
// Pictures as surfaces for `tavrel composite`: any picture the platform reads (bitmap, JPEG,
// PNG, icon, metafile, chosen by content).

#include "Channels/RGBChannel.h"

#include <optional>
#include <string>

namespace TavrelCli {

// Reads FileName ("-": the standard input) into Surface as 24 bits. Transparent parts (icons, PNG
// and 32-bit bitmaps with alpha) are laid over white; a metafile is played over white. With Size
// the picture is drawn stretched to that size (a metafile played at it), else at its own. Raises
// Platform::Exception with the reason for a file that is not a readable picture.
void LoadSurface(const std::string& FileName, Channels::TRGBChannel& Surface,
                 const std::optional<Platform::TPoint>& Size = std::nullopt);

} // namespace TavrelCli
