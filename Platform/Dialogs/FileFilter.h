#pragma once
// The filter of a file dialog: named entries, each a list of file name masks.

#include <string>
#include <vector>

namespace Platform {

// One entry of a filter: "Bitmaps (*.bmp)" and its masks {"*.bmp"}.
struct TFilterEntry {
  std::string Name;
  std::vector<std::string> Masks;
};
// The entries of "Name|*.a;*.b|Name|*.c"; an empty filter gives one entry matching everything.
std::vector<TFilterEntry> ParseFilter(const std::string& Filter);
// Whether a file name matches one of the masks ("*.ext", "*.*", "*" or an exact name; case is
// ignored).
bool MatchesMasks(const std::string& FileName, const std::vector<std::string>& Masks);

} // namespace Platform
