#pragma once
// A folder of its own for one test, removed with everything in it when the test ends.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <vector>

class TScratchFolder {
public:
  TScratchFolder() {
    std::string Template = (std::filesystem::temp_directory_path() / "tavrel-XXXXXX").string();
    if (::mkdtemp(Template.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    Path = Template;
  }
  ~TScratchFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  // The names in the folder (not below it), sorted.
  std::vector<std::string> Names() const { return NamesIn(Path); }
  static std::vector<std::string> NamesIn(const std::filesystem::path& Folder) {
    std::vector<std::string> Result;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
      Result.push_back(Entry.path().filename().string());
    std::sort(Result.begin(), Result.end());
    return Result;
  }

  // A character device node in the folder, for writing to a device without risking the
  // system's own (/dev/null is 1,3, /dev/full 1,7); "" where the process may not make one.
  std::string DeviceNode(const std::string& Name, unsigned Major, unsigned Minor) const {
    const std::string Node = File(Name);
    return ::mknod(Node.c_str(), S_IFCHR | 0666, makedev(Major, Minor)) == 0 ? Node : "";
  }

  std::filesystem::path Path;
};
