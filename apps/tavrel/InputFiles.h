#pragma once
// The files a command reads, as named on its command line: a file, or "-", the standard input.

#include "Platform/Core/Streams.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TavrelCli {

constexpr const char* StandardStreamName = "-";

// The name messages give an input: "standard input" for "-".
std::string InputDisplayName(const std::string& FileName);

// Opens an input for reading; a missing file raises EFOpenError "NAME: no such file". The standard
// input is read whole first, since readers seek and a pipe cannot; like a file loaded into memory,
// it may hold at most TMemoryStream::MaxLoadSize.
std::unique_ptr<Platform::TStream> OpenInput(const std::string& FileName);

// All the bytes of an input.
std::vector<Platform::Byte> ReadInput(const std::string& FileName);

// Raises EArgumentError when more than one of the inputs is "-": the standard input can be read
// only once.
void CheckOneStandardInput(std::initializer_list<std::string> FileNames);

} // namespace TavrelCli
