/*
 * Recognises data that cannot be a form by comparing its first bytes with a table of signatures,
 * where the first match wins. NonFormContent words the finding, and CheckFormContent turns it into
 * an exception naming the input, so callers run it before parsing.
 */
#include "apps/tavrel/FileContent.h"

#include "Platform/Core/Exceptions.h"

#include <cstring>

namespace TavrelCli {

namespace {

// The length is stored because some signatures contain zero bytes, where strlen would stop too
// early. It also guards the comparison: data shorter than a signature never matches it.
constexpr struct {
  const char* Signature;
  std::size_t Length;
  const char* Looks;
} Signatures[] = {
    {"\xFF\xD8\xFF", 3, "a JPEG picture"},
    {"\x89PNG", 4, "a PNG picture"},
    {"BM", 2, "a bitmap picture"},
    {"\x34\x12", 2, "a channel file"},
    {"GIF8", 4, "a GIF picture"},
    {"\0\0\1\0", 4, "an icon"},
    {"\0\0\2\0", 4, "a cursor"},
    {"\xD7\xCD\xC6\x9A", 4, "a metafile"},
    {"%PDF", 4, "a PDF document"},
    {"PK\3\4", 4, "a ZIP archive"},
    {"\x1F\x8B", 2, "a gzip archive"},
    {"\x7F"
     "ELF",
     4, "a program"},
};

} // namespace

std::optional<std::string> NonFormContent(const std::vector<Platform::Byte>& Data) {
  if (Data.empty()) return "it is empty";
  for (const auto& Kind : Signatures)
    if (Data.size() >= Kind.Length && std::memcmp(Data.data(), Kind.Signature, Kind.Length) == 0)
      return std::string("it looks like ") + Kind.Looks;
  // An enhanced metafile names itself at offset 40.
  if (Data.size() >= 44 && Data[0] == 1 && std::memcmp(Data.data() + 40, " EMF", 4) == 0)
    return "it looks like an enhanced metafile";
  return std::nullopt;
}

void CheckFormContent(const std::vector<Platform::Byte>& Data, const std::string& Name) {
  if (const auto Looks = NonFormContent(Data))
    throw Platform::Exception(Name + " is not a form file (" + *Looks + ")");
}

} // namespace TavrelCli
