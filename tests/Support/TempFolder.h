#pragma once
// A folder of one test's own under the system's temporary folder, named after the process and
// the running test so that tests running side by side never share one, and removed with all it
// holds when the test ends.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace TestSupport {

class TTempFolder {
public:
  explicit TTempFolder(const std::string& Prefix)
      : FPath(std::filesystem::temp_directory_path() /
              (Prefix + "-" + std::to_string(::getpid()) + "-" + RunningTestName())) {
    std::filesystem::create_directories(FPath);
  }
  ~TTempFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

  // The names in the folder (not below it), sorted.
  std::vector<std::string> Names() const { return NamesIn(FPath); }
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

private:
  static std::string RunningTestName() {
    const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    return Test != nullptr ? Test->name() : "outside-a-test";
  }

  std::filesystem::path FPath;
};

} // namespace TestSupport
