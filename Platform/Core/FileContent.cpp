/*
 * Matches leading bytes against a table of signatures to tell what a file is. RecognisedContent
 * finds the kind, NonFormContent adds the empty case and the wording, and CheckFormContent turns
 * that answer into an exception. Content that matches nothing passes, so passing does not prove
 * that it is a form.
 */
#include "Platform/Core/FileContent.h"

#include "Platform/Core/Exceptions.h"

#include <cstring>

namespace Platform {

namespace {

constexpr struct {
  const char* Signature;
  // Stored explicitly because some signatures contain zero bytes, at which a string length would
  // stop. It also keeps the comparison within short data.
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

std::optional<std::string> RecognisedContent(const Byte* Data, std::size_t Size) {
  for (const auto& Kind : Signatures)
    if (Size >= Kind.Length && std::memcmp(Data, Kind.Signature, Kind.Length) == 0)
      return Kind.Looks;
  // An enhanced metafile names itself at offset 40.
  if (Size >= 44 && Data[0] == 1 && std::memcmp(Data + 40, " EMF", 4) == 0)
    return "an enhanced metafile";
  return std::nullopt;
}

std::optional<std::string> NonFormContent(const std::vector<Byte>& Data) {
  // Tested separately, since RecognisedContent gives nothing for empty data and the file would
  // then pass as a possible form.
  if (Data.empty()) return "it is empty";
  if (const auto Looks = RecognisedContent(Data.data(), Data.size()))
    return "it looks like " + *Looks;
  return std::nullopt;
}

void CheckFormContent(const std::vector<Byte>& Data, const std::string& Name) {
  if (const auto Looks = NonFormContent(Data))
    throw Exception(Name + " is not a form file (" + *Looks + ")");
}

} // namespace Platform
