#pragma once
// The platform's ANSI code page, Windows-1252: what the "A" text calls take.

#include "Platform/Core/SysTypes.h"

#include <string>
#include <string_view>

namespace Platform {

char32_t AnsiToUnicode(Byte Code);
// UTF-8 to Windows-1252; characters the code page lacks, and malformed bytes, become '?'.
std::string Utf8ToAnsi(std::string_view Text);

} // namespace Platform
