#pragma once
// The classic Symbol font's layout (Greek letters on the Latin keys, mathematical signs above
// 0xA0) as Unicode characters, so that Symbol text can be drawn in a Unicode face when no face
// with that layout is installed.

#include "Platform/Core/SysTypes.h"

namespace Platform {

// The character Symbol draws for Code; 0 for codes it leaves empty.
char32_t SymbolFontToUnicode(Byte Code);

} // namespace Platform
