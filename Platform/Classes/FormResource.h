#pragma once
// Where a form stream lives: bare ("TPF0..."), wrapped in the 16-bit-style resource header that
// binary form files carry (FF 0A 00, the upper-case class name, flags 0x1030, the data size),
// or as text. A form file of any of these kinds is recognised by its content.

#include "Platform/Classes/FormTree.h"
#include "Platform/Resources/Resources.h" // RT_RCDATA

#include <string>
#include <vector>

namespace Platform {

enum class TFormFileKind { Text, Binary, Resource };

constexpr Word FormResourceFlags = 0x1030;

TFormFileKind DetectFormFileKind(const std::vector<Byte>& Data);

// The bare binary stream held by form file data of any kind (text is converted).
std::vector<Byte> FormFileToBinary(const std::vector<Byte>& Data);
// The generic tree of form file data of any kind.
TFormObject ReadFormFile(const std::vector<Byte>& Data);

// The resource header: WriteResourceHeader writes it with a placeholder size and returns the
// position of that field; FixupResourceHeader fills it in once the stream has been written.
Int64 WriteResourceHeader(TStream& Stream, const std::string& ResourceName);
void FixupResourceHeader(TStream& Stream, Int64 SizeFieldPosition);
// Skips a resource header at the stream's position, checking its size against the stream.
void ReadResourceHeader(TStream& Stream);

// The whole file of the given kind for a bare binary stream.
std::vector<Byte> BinaryToFormFile(const std::vector<Byte>& Binary, TFormFileKind Kind);

} // namespace Platform
