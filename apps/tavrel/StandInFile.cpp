/*
 * Creates a private temporary folder and names one file inside it. The constructor makes only the
 * folder, so something must write to Path() before Read can succeed.
 */
#include "apps/tavrel/StandInFile.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace TavrelCli {

using namespace Platform;

TStandInFile::TStandInFile(const std::string& Name) {
  // mkdtemp replaces the X's in place, so it needs a writable string, and Template holds the real
  // folder name afterwards.
  std::string Template = (std::filesystem::temp_directory_path() / "tavrel-XXXXXX").string();
  if (::mkdtemp(Template.data()) == nullptr)
    throw EFCreateError("Cannot create a temporary folder for " + Name + ". " +
                        std::strerror(errno));
  FFolder = Template;
  FPath = FFolder + "/" + Name;
}

TStandInFile::~TStandInFile() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code Ignored;
  std::filesystem::remove_all(FFolder, Ignored);
}

void TStandInFile::Write(const std::vector<Byte>& Bytes) const {
  TFileStream File(FPath, fmCreate);
  // Empty input skips only the write; the file is created all the same.
  if (!Bytes.empty()) File.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

std::vector<Byte> TStandInFile::Read() const {
  TMemoryStream Whole;
  Whole.LoadFromFile(FPath);
  return Whole.Bytes();
}

} // namespace TavrelCli
