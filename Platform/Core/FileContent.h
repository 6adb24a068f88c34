#pragma once
// What a file holds, told from its first bytes, for messages about a file given in the wrong
// place ("photo.jpg is not a form file (it looks like a JPEG picture)").

#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What the first bytes of a file say it is ("a JPEG picture", "a bitmap picture"); nothing
// when they name no kind of file known here (text, forms, and the rest).
std::optional<std::string> RecognisedContent(const Byte* Data, std::size_t Size);

// What Data plainly is when it is not a form file ("it looks like a JPEG picture", "it is
// empty"); nothing when it may be one (any text, the binary forms).
std::optional<std::string> NonFormContent(const std::vector<Byte>& Data);

// Raises Exception "NAME is not a form file (it looks like a JPEG picture)" when Data is plainly
// something else.
void CheckFormContent(const std::vector<Byte>& Data, const std::string& Name);

} // namespace Platform
