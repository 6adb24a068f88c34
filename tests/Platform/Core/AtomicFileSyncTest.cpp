// The file writer when the disk refuses to sync: a write that cannot be made durable must fail
// and leave the old file as it was. The program defines fsync itself, so the writer's calls reach
// this one both when the writer is linked in statically and when it is a shared library (an
// executable's definition comes first in the dynamic linker's search); it passes each call on to
// the system unless a test arms it to fail.
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"
#include "Support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Platform;
using TestSupport::TTempFolder;

namespace {

// What the writer's sync of a regular file saw, and the failure armed for it.
struct TSyncProbe {
  int FailWith = 0;       // errno to fail syncs of regular files with; 0 passes them on
  std::string TargetName; // the file being replaced, read at the moment of the sync
  int FileSyncs = 0;
  std::string SyncedBytes;  // what the synced descriptor held
  std::string TargetAtSync; // what the target held then ("(none)" when it did not exist)
};

TSyncProbe Probe;

std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return "(none)";
  return {std::istreambuf_iterator<char>(In), {}};
}

std::string ContentOf(int Handle) {
  std::string Bytes(4096, '\0');
  const ssize_t Read = ::pread(Handle, Bytes.data(), Bytes.size(), 0);
  Bytes.resize(Read > 0 ? static_cast<std::size_t>(Read) : 0);
  return Bytes;
}

} // namespace

extern "C" int fsync(int Handle) {
  struct stat Info {};
  if (::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode)) {
    ++Probe.FileSyncs;
    Probe.SyncedBytes = ContentOf(Handle);
    Probe.TargetAtSync = ReadAll(Probe.TargetName);
    if (Probe.FailWith != 0) {
      errno = Probe.FailWith;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, Handle));
}

TEST(AtomicFileSync, AFailedSyncRaisesAndKeepsTheOldFile) {
  const struct {
    const char* Name;
    int FailWith;
    const char* Old; // nullptr: no file there before
    const char* Reason;
  } Cases[] = {
      {"replaced", 0, "old bytes", nullptr},
      {"created", 0, nullptr, nullptr},
      {"replaced, disk error", EIO, "old bytes", "Input/output error"},
      {"replaced, disk full", ENOSPC, "old bytes", "No space left on device"},
      {"created, disk error", EIO, nullptr, "Input/output error"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTempFolder Folder("tavrel-scratch");
    const std::string Name = Folder.File("out.bin");
    if (C.Old != nullptr) std::ofstream(Name, std::ios::binary) << C.Old;
    Probe = TSyncProbe{};
    Probe.FailWith = C.FailWith;
    Probe.TargetName = Name;
    const std::string New = "new bytes, longer than the old ones";
    std::string Message = "(no error)";
    try {
      TAtomicFileStream Stream(Name);
      Stream.WriteBuffer(New.data(), static_cast<Integer>(New.size()));
      Stream.Commit();
    } catch (const EFCreateError& E) {
      Message = E.Message();
    }
    Probe.FailWith = 0;
    ASSERT_EQ(Probe.FileSyncs, 1) << "the writer's sync of the file did not reach this program";
    EXPECT_EQ(Probe.SyncedBytes, New) << "synced before every byte was written";
    EXPECT_EQ(Probe.TargetAtSync, C.Old != nullptr ? C.Old : "(none)")
        << "the file was replaced before its bytes were synced";
    if (C.Reason == nullptr) {
      EXPECT_EQ(Message, "(no error)");
      EXPECT_EQ(ReadAll(Name), New);
    } else {
      EXPECT_NE(Message.find("\"" + Name + "\""), std::string::npos) << Message;
      EXPECT_NE(Message.find(C.Reason), std::string::npos) << Message;
      EXPECT_EQ(ReadAll(Name), C.Old != nullptr ? C.Old : "(none)");
    }
    // No temporary is left beside it, whatever happened.
    EXPECT_EQ(Folder.Names(), C.Old != nullptr || C.Reason == nullptr
                                  ? std::vector<std::string>{"out.bin"}
                                  : std::vector<std::string>{});
  }
}
