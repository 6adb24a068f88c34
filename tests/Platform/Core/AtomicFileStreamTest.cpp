// The one file writer: what it does to links, modes, devices and temporaries, and that no way out
// the process sees leaves a temporary behind or the old file damaged.
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"
#include "Support/TempFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

using TestSupport::TTempFolder;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// not as an error.
std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

// Goes around the class under test to set up old content. The unnamed stream closes, and so
// flushes, at the end of the statement.
void WriteAll(const std::string& Name, const std::string& Data) {
  std::ofstream(Name, std::ios::binary) << Data;
}

// The mask keeps the permission bits with setuid, setgid and sticky and drops the file type. If
// stat fails, the test is marked failed and the zeroed Info gives mode 0.
mode_t ModeOf(const std::string& Name) {
  struct stat Info {};
  EXPECT_EQ(::stat(Name.c_str(), &Info), 0) << Name;
  return Info.st_mode & 07777;
}

// The full course of a successful write: the new content takes the file's place with Commit, and a
// stream destroyed without it leaves the old file as it was.
void Save(const std::string& Name, const std::string& Data) {
  TAtomicFileStream Stream(Name);
  Stream.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
  Stream.Commit();
}

// Gives a text even when nothing was thrown, so that a failed search in it prints something
// readable. Exceptions of other types pass through.
std::string MessageOf(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const Exception& E) {
    return E.Message();
  }
  return "(no error)";
}

// Sets the umask for one test and puts the old one back.
class TUmask {
public:
  // umask returns the old mask while setting the new one. The mask belongs to the whole process,
  // so it has to be put back for later tests.
  explicit TUmask(mode_t Mask) : FOld(::umask(Mask)) {}
  ~TUmask() { ::umask(FOld); }

private:
  mode_t FOld;
};

} // namespace

TEST(AtomicFileStream, TemporaryIsNamedForPeopleBesideTheFileALinkLeadsTo) {
  TTempFolder Folder("tavrel-scratch");
  fs::create_directories(Folder.Path() / "links");
  fs::create_directories(Folder.Path() / "real");
  WriteAll(Folder.File("real/target.png"), "old");
  // The link's text is relative to links/, the folder the link is in, not to the working
  // directory.
  fs::create_symlink("../real/target.png", Folder.Path() / "links/out.png");
  {
    TAtomicFileStream Stream(Folder.File("links/out.png"));
    Stream.WriteBuffer("new", 3);
    EXPECT_FALSE(Stream.WritesStraightThrough());
    // The temporary must be in the folder of the final target, not of the link: a rename cannot
    // cross file systems, and the two folders could be on different ones.
    const std::vector<std::string> Beside = TTempFolder::NamesIn(Folder.Path() / "real");
    ASSERT_EQ(Beside.size(), 2u);
    EXPECT_TRUE(std::regex_match(Beside[0], std::regex(R"(\.target\.png\.[A-Za-z0-9]{6}\.tmp)")))
        << Beside[0];
    EXPECT_EQ(TTempFolder::NamesIn(Folder.Path() / "links"), std::vector<std::string>{"out.png"});
    // Abandoned without Commit, as when a writer raises half-way.
  }
  EXPECT_EQ(TTempFolder::NamesIn(Folder.Path() / "real"), std::vector<std::string>{"target.png"});
  EXPECT_EQ(ReadAll(Folder.File("real/target.png")), "old");
}

TEST(AtomicFileStream, LinksStayLinksAndTheirFinalTargetIsReplacedOrCreated) {
  TTempFolder Folder("tavrel-scratch");
  fs::create_directories(Folder.Path() / "real");
  WriteAll(Folder.File("real/file"), "old");
  // A chain of relative links, and one that leads nowhere yet.
  fs::create_symlink("real/file", Folder.Path() / "second");
  fs::create_symlink("second", Folder.Path() / "first");
  fs::create_symlink("real/new-file", Folder.Path() / "dangling");

  Save(Folder.File("first"), "through two links");
  EXPECT_EQ(ReadAll(Folder.File("real/file")), "through two links");
  // The link itself is read, since opening the path would give the same content if a plain file
  // had replaced the link.
  EXPECT_EQ(fs::read_symlink(Folder.Path() / "first"), "second");
  EXPECT_EQ(fs::read_symlink(Folder.Path() / "second"), "real/file");

  Save(Folder.File("dangling"), "created");
  EXPECT_EQ(fs::read_symlink(Folder.Path() / "dangling"), "real/new-file");
  EXPECT_EQ(ReadAll(Folder.File("real/new-file")), "created");
  EXPECT_EQ(TTempFolder::NamesIn(Folder.Path() / "real"),
            (std::vector<std::string>{"file", "new-file"}));
}

TEST(AtomicFileStream, AReplacedFileKeepsItsModeAndANewOneGetsTheUmasks) {
  TTempFolder Folder("tavrel-scratch");
  const TUmask Mask(027);
  // 0444 shows that a file without write permission can be replaced, and 04750 that the setuid bit
  // is carried over too.
  for (const mode_t Mode : {0600, 0640, 0755, 0444, 04750}) {
    const std::string Name = Folder.File("kept-" + std::to_string(Mode));
    WriteAll(Name, "old");
    // chmod is not subject to the umask, so the file gets exactly this mode.
    ASSERT_EQ(::chmod(Name.c_str(), Mode), 0);
    Save(Name, "new");
    EXPECT_EQ(ModeOf(Name), Mode) << std::oct << Mode;
    EXPECT_EQ(ReadAll(Name), "new");
  }
  Save(Folder.File("fresh"), "new");
  // A new file starts from 0666, and the umask 027 takes away group write and everything for
  // others: 0640.
  EXPECT_EQ(ModeOf(Folder.File("fresh")), 0640u);
}

TEST(AtomicFileStream, ErrorsNameTheFileAndTheReason) {
  TTempFolder Folder("tavrel-scratch");
  fs::create_symlink("loop-b", Folder.Path() / "loop-a");
  fs::create_symlink("loop-a", Folder.Path() / "loop-b");
  const struct {
    std::string Name;
    const char* Reason;
  } Cases[] = {
      {Folder.File("no/such/folder/out.png"), "No such file or directory"},
      {Folder.Path().string(), "Is a directory"},
      {Folder.File("loop-a"), "Too many levels of symbolic links"},
  };
  for (const auto& C : Cases) {
    // The errors come from the constructor, before anything is written.
    const std::string Message = MessageOf([&] { TAtomicFileStream Stream(C.Name); });
    EXPECT_NE(Message.find("\"" + C.Name + "\""), std::string::npos) << Message;
    EXPECT_NE(Message.find(C.Reason), std::string::npos) << Message;
  }
  // The failed attempts left no temporary, and the two links are still there.
  EXPECT_EQ(TTempFolder::NamesIn(Folder.Path()), (std::vector<std::string>{"loop-a", "loop-b"}));
}

TEST(AtomicFileStream, ADeviceIsWrittenStraightThroughAndItsWriteErrorsNameIt) {
  // The device of /dev/full takes the open and fails every write with ENOSPC, like a full disk.
  // The folder's own node of it stands in for the system's, which a faulty writer would replace.
  TTempFolder Folder("tavrel-scratch");
  const std::string Full = Folder.DeviceNode("full", 1, 7);
  if (Full.empty()) GTEST_SKIP() << "no device nodes can be made here";
  {
    TAtomicFileStream Stream(Full);
    EXPECT_TRUE(Stream.WritesStraightThrough());
    // With no temporary in between, the device's error shows up at the write itself and not at
    // Commit.
    const std::string Message = MessageOf([&] { Stream.WriteBuffer("x", 1); });
    EXPECT_NE(Message.find("\"" + Full + "\""), std::string::npos) << Message;
    EXPECT_NE(Message.find("No space left on device"), std::string::npos) << Message;
  }
  EXPECT_TRUE(fs::is_character_file(Full));
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"full"});
}

namespace {

// Runs Body in a child process and returns its wait status.
int InChild(const std::function<void()>& Body) {
  const pid_t Child = ::fork();
  // The child leaves through _exit, so it does not return into the test runner or run destructors
  // copied from the parent, such as the one of the shared temporary folder.
  if (Child == 0) {
    Body();
    ::_exit(0);
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  return Status;
}

} // namespace

TEST(AtomicFileStream, ASignalThatEndsTheProcessRemovesTheTemporary) {
  for (const int Signal : {SIGINT, SIGTERM, SIGHUP}) {
    TTempFolder Folder("tavrel-scratch");
    const std::string Name = Folder.File("keep.bin");
    WriteAll(Name, "old content");
    // The child signals itself while the stream is open and uncommitted. No destructor runs on
    // that way out, so the temporary has to be removed while the signal is handled.
    const int Status = InChild([&] {
      TAtomicFileStream Stream(Name);
      Stream.WriteBuffer("half", 4);
      ::kill(::getpid(), Signal);
      ::_exit(99); // reached only if the signal did not end the process
    });
    // The process must still die of the signal: a handler that cleaned up and then called exit
    // would fail here, as the parent could no longer tell what ended it.
    ASSERT_TRUE(WIFSIGNALED(Status)) << "signal " << Signal << ", status " << Status;
    EXPECT_EQ(WTERMSIG(Status), Signal);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"keep.bin"}) << "signal " << Signal;
    EXPECT_EQ(ReadAll(Name), "old content");
  }
}

TEST(AtomicFileStream, AProgramsOwnSignalHandlingIsLeftToIt) {
  TTempFolder Folder("tavrel-scratch");
  const std::string Name = Folder.File("keep.bin");
  WriteAll(Name, "old content");
  // A null new action makes sigaction report the current one and change nothing.
  const auto ActionOf = [](int Signal) {
    struct sigaction Current {};
    ::sigaction(Signal, nullptr, &Current);
    return Current.sa_handler;
  };
  // Failures recorded by the test framework in a child do not reach the parent, so the exit status
  // carries the result: 3 for a wrong action while the stream is open, 4 for one left behind, 0
  // for neither.
  const int Status = InChild([&] {
    ::signal(SIGHUP, SIG_IGN);
    {
      TAtomicFileStream Stream(Name);
      Stream.WriteBuffer("half", 4);
      ::kill(::getpid(), SIGHUP); // ignored, as the program asked
      // SIGHUP was ignored before the stream was opened and must stay so, while SIGTERM had its
      // default action and must have a handler as long as the temporary exists.
      if (ActionOf(SIGHUP) != SIG_IGN || ActionOf(SIGTERM) == SIG_DFL) ::_exit(3);
    }
    // With no temporary left, the default actions are back.
    if (ActionOf(SIGTERM) != SIG_DFL) ::_exit(4);
  });
  // A normal exit also shows that the SIGHUP sent above did not end the child.
  ASSERT_TRUE(WIFEXITED(Status)) << Status;
  EXPECT_EQ(WEXITSTATUS(Status), 0);
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"keep.bin"});
  EXPECT_EQ(ReadAll(Name), "old content");
}
