#pragma once
// A file in the place of a standard stream, where only a file name will do (the channel editor's
// dialogs answer with a file name): it lives in a private folder of its own in the temporary
// directory, removed with the object.

#include "Platform/Core/SysTypes.h"

#include <string>
#include <vector>

namespace TavrelCli {

class TStandInFile {
public:
  // A file called Name (which chooses its extension) that does not exist yet.
  explicit TStandInFile(const std::string& Name);
  ~TStandInFile();
  TStandInFile(const TStandInFile&) = delete;
  TStandInFile& operator=(const TStandInFile&) = delete;

  const std::string& Path() const { return FPath; }
  void Write(const std::vector<Platform::Byte>& Bytes) const;
  std::vector<Platform::Byte> Read() const;

private:
  std::string FFolder, FPath;
};

} // namespace TavrelCli
