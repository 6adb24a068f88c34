#pragma once
// What a file holds, told from its first bytes, for messages about a file given in the wrong
// place.

#include "Platform/Core/SysTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace TavrelCli {

// What Data plainly is when it is not a form file ("it looks like a JPEG picture", "it is
// empty"); nothing when it may be one (any text, the binary forms).
std::optional<std::string> NonFormContent(const std::vector<Platform::Byte>& Data);

// Raises Platform::Exception "NAME is not a form file (it looks like a JPEG picture)" when Data
// is plainly something else.
void CheckFormContent(const std::vector<Platform::Byte>& Data, const std::string& Name);

} // namespace TavrelCli
