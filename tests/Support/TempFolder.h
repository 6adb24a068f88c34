#pragma once
// A folder of one test's own under the system's temporary folder, named after the process and
// the running test so that tests running side by side never share one, and removed with all it
// holds when the test ends.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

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

private:
  static std::string RunningTestName() {
    const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    return Test != nullptr ? Test->name() : "outside-a-test";
  }

  std::filesystem::path FPath;
};

} // namespace TestSupport
