#pragma once
// The text form of form streams (`object Name: TClass ... end`) and its conversion to and from
// the binary form. The writer keeps the platform IDE's habits so that a binary form it wrote
// converts back to the same text: two spaces per level, CRLF line ends, strings split into
// pieces of 64 characters joined with " +", the apostrophe and every character outside
// printable ASCII written as #nnn, lists and binary data with their closing bracket on the last
// line, collections closed with "end>".

#include "Platform/Classes/FormTree.h"

#include <string>

namespace Platform {

// Parses a text form (raw bytes; an UTF-8 byte-order mark is skipped). Syntax errors raise
// EParserError with the line number.
TFormObject ParseFormText(const std::string& Text);
// The text form of a tree.
std::string FormTreeToText(const TFormObject& Root);

// Converters over streams, from the input's position to the output's position.
void ObjectTextToBinary(TStream& Input, TStream& Output);
void ObjectBinaryToText(TStream& Input, TStream& Output);

} // namespace Platform
