#pragma once
// A headless screen, the application made first, a scratch folder for form files, and a
// designer host opened on one of them.

#include "FormDesigner/DesignerHost.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Core/Streams.h"
#include "Support/Screens.h"
#include "Support/TestPaths.h"
#include "Tavrel4/Package.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace DesignerFixture {

using namespace Platform;
using namespace TavrelDesigner;

// The project's example pictures, masks, glyphs and forms.
inline const std::string Examples = TestSupport::SourceDir() + "/examples/";

inline std::vector<Byte> ReadFile(const std::string& FileName) {
  TMemoryStream S;
  S.LoadFromFile(FileName);
  return S.Bytes();
}

inline void WriteFile(const std::string& FileName, const std::vector<Byte>& Bytes) {
  TFileStream S(FileName, fmCreate);
  if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

// What the program hands its designer: the layer controls' package.
inline std::vector<TDesignPackage> Packages() {
  return {Tavrel4::DesignPackage()};
}

inline std::vector<Byte> Text(const std::string& T) {
  return {T.begin(), T.end()};
}

class DesignerTest : public ::testing::Test {
protected:
  DesignerTest() : App((Application(), 0)), Backend(TestSupport::GoodScreen()) {
    Dir = std::filesystem::temp_directory_path() /
          ("tavrel-designer-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  ~DesignerTest() override {
    Host.reset();
    std::error_code Ignored;
    std::filesystem::remove_all(Dir, Ignored);
  }

  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  // Writes a form file and opens the designer on it, the form shown.
  TDesignerHost& Open(const std::string& Name, const std::vector<Byte>& Content) {
    WriteFile(File(Name), Content);
    return OpenExisting(File(Name));
  }
  TDesignerHost& OpenExisting(const std::string& FileName) {
    Host.reset();
    Host = std::make_unique<TDesignerHost>(FileName, Packages());
    Host->OnFormReplaced = [] {};
    Host->Form().ShowDesigned();
    Application().ProcessMessages();
    return *Host;
  }
  TPoint ScreenPoint(TControl& Control, TPoint Client) { return Control.ClientToScreen(Client); }

  int App;
  THeadlessBackend Backend;
  std::filesystem::path Dir;
  std::unique_ptr<TDesignerHost> Host;
};

} // namespace DesignerFixture
