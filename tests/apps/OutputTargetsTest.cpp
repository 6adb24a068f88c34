// Every writer, through the one file writer, against every kind of target: the bytes that arrive
// are the bytes a plain file gets, and a link, a pipe or a device is still what it was.
#include "Channels/Channel.h"
#include "Platform/Core/Streams.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Support/TempFolder.h"
#include "apps/TavrelRun.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Platform;

using TestSupport::TTempFolder;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// not as an error.
std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

// Reads a descriptor to its end on a thread of its own, as another program at the end of a pipe.
class TPipeReader {
public:
  // Open runs on the new thread, not in the caller: opening a named pipe for reading blocks until
  // a writer opens it, and the writer is the caller itself.
  explicit TPipeReader(std::function<int()> Open)
      : FThread([this, Open] {
          const int Handle = Open();
          char Chunk[4096];
          // read returns 0 only when no write end is left open, so the loop lasts until the last
          // writer has closed; an error (-1) ends it too.
          for (ssize_t N; (N = ::read(Handle, Chunk, sizeof Chunk)) > 0;)
            FReceived.append(Chunk, static_cast<std::size_t>(N));
          ::close(Handle);
        }) {}
  std::string Finish() {
    // The thread appends to FReceived without a lock, so the text may be read only after the join.
    // Call this exactly once: a second join throws, and destroying a thread that was never joined
    // ends the process.
    FThread.join();
    return FReceived;
  }

private:
  // Must stay declared before FThread: members are built in this order, and the thread may append
  // as soon as it starts.
  std::string FReceived;
  std::thread FThread;
};

// What Write sends to the process's standard output.
std::string CaptureStandardOutput(const std::function<void()>& Write) {
  // Text still buffered from before the redirection would otherwise be flushed into the pipe and
  // counted as the writer's output.
  std::fflush(stdout);
  std::cout.flush();
  int Pipe[2];
  EXPECT_EQ(::pipe(Pipe), 0);
  const int Saved = ::dup(STDOUT_FILENO);
  ::dup2(Pipe[1], STDOUT_FILENO);
  ::close(Pipe[1]);
  // Reading starts before Write does, since a pipe holds a limited amount and a larger output
  // would block with nobody to drain it.
  TPipeReader Reader([Read = Pipe[0]] { return Read; });
  struct TRestore {
    int Saved;
    ~TRestore() {
      ::dup2(Saved, STDOUT_FILENO); // drops the pipe's last writer: the reader sees its end
      ::close(Saved);
    }
  };
  {
    // The inner block restores descriptor 1 before Finish is called. While it still pointed at the
    // pipe, the reader would see no end and the join would wait forever.
    const TRestore Restore{Saved};
    Write();
  }
  return Reader.Finish();
}

// What Write sends into a named pipe that another thread reads.
std::string ReadThroughFifo(const std::string& Fifo, const std::function<void()>& Write) {
  TPipeReader Reader([Fifo] { return ::open(Fifo.c_str(), O_RDONLY); });
  // Should the writer never open the pipe (failing first, or putting a file in its place), the
  // reader still gets its end: the pipe itself is opened once for writing and closed.
  struct TUnblock {
    int Pipe;
    ~TUnblock() {
      // Going through /proc/self/fd reaches the pipe itself even if its name now leads to another
      // file. O_NONBLOCK makes the open fail, rather than wait, when nobody is reading any more;
      // that is the usual case after a successful write, hence the check of Handle.
      const int Handle =
          ::open(("/proc/self/fd/" + std::to_string(Pipe)).c_str(), O_WRONLY | O_NONBLOCK);
      if (Handle >= 0) ::close(Handle);
      ::close(Pipe);
    }
  };
  {
    // O_PATH holds on to the pipe without opening it for reading or writing, so it does not wake
    // the reader. It is taken before Write, while the name still leads to the pipe.
    const TUnblock Unblock{::open(Fifo.c_str(), O_PATH | O_CLOEXEC)};
    Write();
  }
  return Reader.Finish();
}

bool IsKind(const std::string& Name, mode_t Kind) {
  // lstat looks at the name itself; stat would follow a link and report the kind of its target.
  struct stat Info {};
  return ::lstat(Name.c_str(), &Info) == 0 && (Info.st_mode & S_IFMT) == Kind;
}

// One way of producing a file. Inputs holds the form.dfm and surface.png that the fixture wrote;
// Target is a path, or "-" for standard output.
struct TWriter {
  const char* Name;
  std::function<void(const TTempFolder& Inputs, const std::string& Target)> Write;
};

void PrintTo(const TWriter& Writer, std::ostream* Out) {
  *Out << Writer.Name;
}

// ASSERT_EQ leaves only this function, so after a failed run the test is marked failed but its
// caller carries on.
void RunOk(const std::vector<std::string>& Args) {
  const TTavrelRun Run = RunTavrelCapturing(Args);
  ASSERT_EQ(Run.Status, 0) << Run.Err;
}

std::vector<TWriter> Writers() {
  return {
      {"TChannel::SaveToFile",
       [](const TTempFolder&, const std::string& Target) {
         Channels::TChannel Channel(Channels::cmAlphaChannel);
         Channel.SetSize({3, 2});
         Channel.SetActive(true);
         Channel.Bits()[1] = 200;
         Channel.SaveToFile(Target);
       }},
      {"SavePngFile",
       [](const TTempFolder&, const std::string& Target) {
         auto Image = NewDib(2, 2, 24);
         // Three bytes a pixel in the order blue, green, red: byte 2 is the red of the first
         // pixel.
         Image->ScanLine(1)[2] = 255;
         SavePngFile(*Image, false, Target);
       }},
      {"TBitmap::SaveToFile",
       [](const TTempFolder&, const std::string& Target) {
         TBitmap Bitmap;
         auto Image = NewDib(3, 1, 24);
         // Byte 4 is 3 + 1, the green of the second pixel.
         Image->ScanLine(0)[4] = 128;
         Bitmap.SetHandle(std::move(Image));
         Bitmap.SaveToFile(Target);
       }},
      {"TMemoryStream::SaveToFile",
       [](const TTempFolder&, const std::string& Target) {
         TMemoryStream Stream;
         // 19 is the length of the text without its terminating zero.
         Stream.WriteBuffer("memory stream bytes", 19);
         Stream.SaveToFile(Target);
       }},
      {"tavrel convert",
       [](const TTempFolder& Inputs, const std::string& Target) {
         RunOk({"convert", Inputs.File("form.dfm"), "-o", Target, "--binary"});
       }},
      {"tavrel render",
       [](const TTempFolder& Inputs, const std::string& Target) {
         // The format is named because targets such as out.pic, fifo.pic or "-" do not tell it.
         RunOk({"render", Inputs.File("form.dfm"), "-o", Target, "--format", "png"});
       }},
      {"tavrel composite",
       [](const TTempFolder& Inputs, const std::string& Target) {
         RunOk({"composite", Inputs.File("surface.png"), "--luminosity", "20", "-o", Target,
                "--format", "bmp"});
       }},
  };
}

class OutputTargets : public testing::TestWithParam<TWriter> {
protected:
  void SetUp() override {
    // The temporary stream closes at the end of the statement, so the form is complete on disk
    // before a writer reads it.
    std::ofstream(Inputs.File("form.dfm")) << "object Form1: TForm\n"
                                              "  ClientHeight = 6\n"
                                              "  ClientWidth = 9\n"
                                              "  Color = clTeal\n"
                                              "end\n";
    auto Surface = NewDib(4, 3, 24);
    Surface->ScanLine(0)[0] = 90;
    SavePngFile(*Surface, false, Inputs.File("surface.png"));
    // The same writer's output to a new plain file is the yardstick, so these tests compare
    // targets and do not judge the format itself.
    GetParam().Write(Inputs, Inputs.File("reference.out"));
    Expected = ReadAll(Inputs.File("reference.out"));
    // Without this, a writer that produced nothing would match a target that received nothing.
    ASSERT_FALSE(Expected.empty());
  }

  void Write(const std::string& Target) { GetParam().Write(Inputs, Target); }

  // The inputs and the reference lie in a folder of their own, so that Folder.Names() lists just
  // what a test and its write left behind.
  TTempFolder Inputs{"tavrel-inputs"}, Folder{"tavrel-outputs"};
  std::string Expected;
};

} // namespace

TEST_P(OutputTargets, ARegularFileIsReplacedWhole) {
  const std::string Target = Folder.File("out.pic");
  std::ofstream(Target) << "an old file, longer than some of the new ones will be, to see it go";
  Write(Target);
  EXPECT_EQ(ReadAll(Target), Expected);
  // A temporary file left beside the target would show up in this list.
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"out.pic"});
}

TEST_P(OutputTargets, ALinkStaysAndItsTargetIsReplaced) {
  fs::create_directories(Folder.Path() / "real");
  std::ofstream(Folder.File("real/target.pic")) << "old";
  fs::create_symlink("real/target.pic", Folder.Path() / "link.pic");
  Write(Folder.File("link.pic"));
  EXPECT_TRUE(IsKind(Folder.File("link.pic"), S_IFLNK));
  // The link's text must be unchanged too, still relative to the folder it lies in.
  EXPECT_EQ(fs::read_symlink(Folder.Path() / "link.pic"), "real/target.pic");
  EXPECT_EQ(ReadAll(Folder.File("real/target.pic")), Expected);
  EXPECT_EQ(TTempFolder::NamesIn(Folder.Path() / "real"), std::vector<std::string>{"target.pic"});
}

TEST_P(OutputTargets, ADanglingLinkStaysAndItsTargetIsCreated) {
  fs::create_directories(Folder.Path() / "real");
  fs::create_symlink("real/new.pic", Folder.Path() / "dangling.pic");
  Write(Folder.File("dangling.pic"));
  EXPECT_TRUE(IsKind(Folder.File("dangling.pic"), S_IFLNK));
  EXPECT_EQ(ReadAll(Folder.File("real/new.pic")), Expected);
  EXPECT_EQ(TTempFolder::NamesIn(Folder.Path() / "real"), std::vector<std::string>{"new.pic"});
}

TEST_P(OutputTargets, AFifoReceivesTheBytesAndStaysAFifo) {
  const std::string Fifo = Folder.File("fifo.pic");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadThroughFifo(Fifo, [&] { Write(Fifo); }), Expected);
  EXPECT_TRUE(IsKind(Fifo, S_IFIFO));
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"fifo.pic"});
}

// The folder's own node of /dev/null's device: a writer that replaced the device would replace
// only that node, not the system's.
TEST_P(OutputTargets, DevNullTakesTheBytesAndStaysADevice) {
  const std::string Null = Folder.DeviceNode("null", 1, 3);
  if (Null.empty()) GTEST_SKIP() << "no device nodes can be made here";
  Write(Null);
  EXPECT_TRUE(IsKind(Null, S_IFCHR));
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"null"});
}

TEST_P(OutputTargets, DashIsStandardOutput) {
  EXPECT_EQ(CaptureStandardOutput([&] { Write("-"); }), Expected);
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachWriter, OutputTargets, testing::ValuesIn(Writers()),
                         [](const testing::TestParamInfo<TWriter>& Info) {
                           // GoogleTest allows no spaces or colons in these names:
                           // "TChannel::SaveToFile" becomes "TChannelSaveToFile". Writers must
                           // still differ once such characters are dropped.
                           std::string Name;
                           for (const char C : std::string(Info.param.Name))
                             if (std::isalnum(static_cast<unsigned char>(C))) Name += C;
                           return Name;
                         });
