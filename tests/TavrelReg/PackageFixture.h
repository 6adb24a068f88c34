#pragma once
// A headless screen good enough for the layer controls, the application made first, and the
// package loaded; channels written to files of a scratch folder.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Support/ChannelBuilders.h"
#include "Support/Screens.h"
#include "Support/TempFolder.h"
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

using TestSupport::FilledChannel;
using TestSupport::GoodScreen;

class PackageTest : public ::testing::Test {
protected:
  PackageTest() : App((Application(), 0)), Backend(GoodScreen()) {}

  std::string File(const std::string& Name) const { return Folder.File(Name); }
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
  const TestSupport::TTempFolder Folder{"tavrelreg"};
  const std::filesystem::path& Dir = Folder.Path();
};

} // namespace PackageFixture
