#pragma once
// A headless screen good enough for the layer controls, the application made first, and the
// package loaded; channels written to files of a scratch folder.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Tavrel4/Package.h"
#include "TavrelReg/TavrelReg.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace PackageFixture {

using namespace Platform;
using Channels::TChannel;

inline TScreenDescription GoodScreen() {
  TScreenDescription S;
  S.Width = 1024;
  S.Height = 768;
  S.BitsPerPixel = 24;
  S.PaletteSize = 0;
  return S;
}

// An active channel of that size whose pixels are all Value.
inline std::unique_ptr<TChannel> FilledChannel(Channels::TChannelMode Mode, int W, int H,
                                               Byte Value) {
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    std::memset(C->Seek(0, Y), Value, static_cast<std::size_t>(W));
  return C;
}

class PackageTest : public ::testing::Test {
protected:
  PackageTest() : App((Application(), 0)), Backend(GoodScreen()) {
    Dir = std::filesystem::temp_directory_path() /
          ("tavrelreg-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  ~PackageTest() override {
    std::error_code Ignored;
    std::filesystem::remove_all(Dir, Ignored);
  }

  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  // Writes a channel file of that size and mode and returns its name.
  std::string ChannelFile(const std::string& Name, Channels::TChannelMode Mode, int W, int H,
                          Byte Value) const {
    const std::string Path = File(Name);
    FilledChannel(Mode, W, H, Value)->SaveToFile(Path);
    return Path;
  }
  void Accept(const std::string& FileName) { Backend.QueueDialogAnswer({true, FileName, clBlack}); }
  void AcceptColor(TColor Color) { Backend.QueueDialogAnswer({true, "", Color}); }
  void Cancel() { Backend.QueueDialogAnswer({false, "", clBlack}); }

  int App;
  THeadlessBackend Backend;
  Tavrel4::TPackageScope Package;
  std::filesystem::path Dir;
};

} // namespace PackageFixture
