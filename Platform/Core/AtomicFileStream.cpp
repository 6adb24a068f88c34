// TAtomicFileStream: the one way every writer puts a file in place (see Streams.h).
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"
#include "Platform/Core/TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr const char* StandardOutputName = "-";
// Links are followed at most this far, as the system itself follows them.
constexpr int MaxLinkHops = 40;

[[noreturn]] void RaiseCreateError(const std::string& FileName, int Error) {
  throw EFCreateError(
      Format("Cannot create file \"%s\". %s", FileName.c_str(), std::strerror(Error)));
}

std::string FolderOf(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  return Slash == std::string::npos ? "" : Path.substr(0, Slash + 1);
}

// The file that a chain of symbolic links starting at Name finally names (Name itself when it is
// no link); the last one need not exist.
std::string FinalTarget(const std::string& Name) {
  std::string Path = Name;
  for (int Hop = 0; Hop < MaxLinkHops; ++Hop) {
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return Path;
    char Link[PATH_MAX];
    const ssize_t Length = ::readlink(Path.c_str(), Link, sizeof Link - 1);
    if (Length < 0) RaiseCreateError(Name, errno);
    const std::string Next(Link, static_cast<std::size_t>(Length));
    Path = Next.front() == '/' ? Next : FolderOf(Path) + Next;
  }
  RaiseCreateError(Name, ELOOP);
}

// ".NAME.XXXXXX.tmp" beside Target, with six random letters or digits; NAME is shortened where
// the whole would be longer than a file name may be.
std::string TemporaryNameBeside(const std::string& Target) {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 Random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
  const std::string Folder = FolderOf(Target);
  std::string Name(1, '.');
  Name.append(Target, Folder.size(), NAME_MAX - 12);
  Name += '.';
  for (int I = 0; I < 6; ++I)
    Name += Letters[Pick(Random)];
  return Folder + Name + ".tmp";
}

// After a rename, the folder's entry reaches the disk only when the folder itself is synced.
void SyncFolderOf(const std::string& Path) {
  const std::string Folder = FolderOf(Path);
  const int Handle =
      ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle < 0) return; // the file is in place; only its durability is less certain
  ::fsync(Handle);
  ::close(Handle);
}

} // namespace

TAtomicFileStream::TAtomicFileStream(const std::string& FileName) : FFileName(FileName) {
  const bool StandardOutput = FileName == StandardOutputName;
  SetNameForErrors(StandardOutput ? "standard output" : FileName);
  if (StandardOutput) {
    FHandle = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (FHandle < 0) RaiseCreateError("standard output", errno);
    return;
  }
  struct stat Existing {};
  if (::stat(FileName.c_str(), &Existing) == 0) {
    if (S_ISDIR(Existing.st_mode)) RaiseCreateError(FileName, EISDIR);
    if (!S_ISREG(Existing.st_mode)) {
      // A pipe, a device or a descriptor of the process: the bytes go there as they are written.
      FHandle = ::open(FileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (FHandle < 0) RaiseCreateError(FileName, errno);
      return;
    }
    CreateTemporaryBeside(FinalTarget(FileName), &Existing);
  } else if (errno == ENOENT) {
    CreateTemporaryBeside(FinalTarget(FileName), nullptr);
  } else {
    RaiseCreateError(FileName, errno);
  }
}

void TAtomicFileStream::CreateTemporaryBeside(const std::string& Target,
                                              const struct stat* Existing) {
  FTargetName = Target;
  for (int Attempt = 0; Attempt < 100 && FHandle < 0; ++Attempt) {
    const std::string Name = TemporaryNameBeside(Target);
    FTicket = RegisterTemporaryFile(Name);
    // 0666 under the umask is the mode a plain creation gives a new file.
    FHandle = ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FHandle >= 0) {
      FTempName = Name;
      break;
    }
    const int Error = errno;
    ForgetTemporaryFile(FTicket);
    FTicket = -1;
    if (Error != EEXIST) RaiseCreateError(FFileName, Error);
  }
  if (FHandle < 0) RaiseCreateError(FFileName, EEXIST);
  if (Existing != nullptr) {
    // The owner first: changing it may clear the set-id bits, which the mode then restores.
    if (::fchown(FHandle, Existing->st_uid, Existing->st_gid) != 0)
      (void)::fchown(FHandle, static_cast<uid_t>(-1), Existing->st_gid);
    ::fchmod(FHandle, Existing->st_mode & 07777);
  }
}

TAtomicFileStream::~TAtomicFileStream() {
  Discard();
}

void TAtomicFileStream::Discard() {
  CloseHandle();
  if (FTempName.empty()) return;
  ::unlink(FTempName.c_str());
  ForgetTemporaryFile(FTicket);
  FTicket = -1;
  FTempName.clear();
}

void TAtomicFileStream::Commit() {
  if (FHandle < 0) return;
  if (WritesStraightThrough()) {
    const int Handle = FHandle;
    FHandle = -1;
    // A device may report a failed write only when it is closed.
    if (::close(Handle) != 0 && errno != EINTR)
      throw EWriteError(
          Format("Cannot write file \"%s\". %s", NameForErrors().c_str(), std::strerror(errno)));
    return;
  }
  const bool Synced = ::fsync(FHandle) == 0;
  const bool Closed = ::close(FHandle) == 0;
  FHandle = -1;
  const bool Written = Synced && Closed;
  if (!Written || ::rename(FTempName.c_str(), FTargetName.c_str()) != 0) {
    const int Error = errno;
    Discard();
    RaiseCreateError(FFileName, Error);
  }
  ForgetTemporaryFile(FTicket);
  FTicket = -1;
  FTempName.clear();
  SyncFolderOf(FTargetName);
}

} // namespace Platform
