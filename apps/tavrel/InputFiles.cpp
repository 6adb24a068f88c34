/*
 * Turns an input's name into a seekable stream or into its bytes. Both public readers take one
 * path: ReadInput goes through OpenInput, which drains "-" into memory and opens other names as
 * files. A command with several inputs has to call CheckOneStandardInput itself, before it opens
 * the first; neither reader makes that check.
 */
#include "apps/tavrel/InputFiles.h"

#include "Platform/Core/Exceptions.h"
#include "apps/tavrel/Arguments.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace TavrelCli {

using namespace Platform;

namespace {

std::unique_ptr<TStream> ReadStandardInput() {
  // The stream gets a duplicate descriptor, so closing that one would leave STDIN_FILENO open.
  THandleStream In(::dup(STDIN_FILENO));
  auto Whole = std::make_unique<TMemoryStream>();
  Byte Chunk[65536];
  for (Integer Count; (Count = In.Read(Chunk, sizeof Chunk)) > 0;) {
    // Tested before the write, so the memory stream never grows past the limit; input of exactly
    // MaxLoadSize bytes still passes.
    if (Whole->Size() + Count > TMemoryStream::MaxLoadSize)
      throw EReadError(Format("standard input: more than the %lld bytes a command reads",
                              static_cast<long long>(TMemoryStream::MaxLoadSize)));
    Whole->WriteBuffer(Chunk, Count);
  }
  // Writing left the position at the end, where a reader would find nothing.
  Whole->SetPosition(0);
  return Whole;
}

} // namespace

std::string InputDisplayName(const std::string& FileName) {
  return FileName == StandardStreamName ? "standard input" : FileName;
}

std::unique_ptr<TStream> OpenInput(const std::string& FileName) {
  if (FileName == StandardStreamName) return ReadStandardInput();
  std::error_code Error;
  // exists also answers false when the check itself fails. Error is then set, and the open below
  // is left to report the reason.
  if (!std::filesystem::exists(FileName, Error) && !Error)
    throw EFOpenError(FileName + ": no such file");
  return std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
}

std::vector<Byte> ReadInput(const std::string& FileName) {
  const std::unique_ptr<TStream> Input = OpenInput(FileName);
  TMemoryStream Whole;
  Whole.LoadFromStream(*Input);
  return Whole.Bytes();
}

void CheckOneStandardInput(std::initializer_list<std::string> FileNames) {
  if (std::count(FileNames.begin(), FileNames.end(), StandardStreamName) > 1)
    throw EArgumentError("only one input can be read from standard input (-)");
}

} // namespace TavrelCli
