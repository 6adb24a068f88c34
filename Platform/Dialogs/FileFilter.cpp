/*
 * Splits a filter string into named mask lists and tests file names against them. ParseFilter
 * returns at least one entry, which lets the file form index the result without checking;
 * MatchesMasks then takes one entry's masks.
 */
#include "Platform/Dialogs/FileFilter.h"

#include <cctype>

namespace Platform {

namespace {

std::string Lower(std::string S) {
  for (char& C : S)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

} // namespace

std::vector<TFilterEntry> ParseFilter(const std::string& Filter) {
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  while (Start <= Filter.size() && !Filter.empty()) {
    const std::size_t Bar = Filter.find('|', Start);
    Parts.push_back(
        Filter.substr(Start, Bar == std::string::npos ? std::string::npos : Bar - Start));
    if (Bar == std::string::npos) break;
    Start = Bar + 1;
  }
  std::vector<TFilterEntry> Entries;
  // Parts are taken in pairs, so a trailing name without masks is dropped: "A|*.a|B" gives only
  // entry A.
  for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
    TFilterEntry E{Parts[I], {}};
    std::size_t From = 0;
    const std::string& Masks = Parts[I + 1];
    for (;;) {
      const std::size_t Semi = Masks.find(';', From);
      std::string Mask =
          Masks.substr(From, Semi == std::string::npos ? std::string::npos : Semi - From);
      // Skips the empty piece in "*.a;;*.b".
      if (!Mask.empty()) E.Masks.push_back(Mask);
      if (Semi == std::string::npos) break;
      From = Semi + 1;
    }
    Entries.push_back(std::move(E));
  }
  if (Entries.empty()) Entries.push_back({"All files (*.*)", {"*.*"}});
  return Entries;
}

bool MatchesMasks(const std::string& FileName, const std::vector<std::string>& Masks) {
  const std::string Name = Lower(FileName);
  for (const std::string& Raw : Masks) {
    const std::string Mask = Lower(Raw);
    // "*.*" also matches names without a dot, such as "README".
    if (Mask == "*" || Mask == "*.*") return true;
    if (Mask.size() > 1 && Mask[0] == '*') {
      // Only the leading star is a wildcard; the rest must equal the end of the name, so "*.bmp"
      // accepts "Cat.BMP" through ".bmp".
      const std::string Tail = Mask.substr(1);
      if (Name.size() >= Tail.size() &&
          Name.compare(Name.size() - Tail.size(), Tail.size(), Tail) == 0)
        return true;
    } else if (Name == Mask) {
      return true;
    }
  }
  return false;
}

} // namespace Platform
