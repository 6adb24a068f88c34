#include "Platform/Core/Streams.h"

#include "Platform/Core/Exceptions.h"
#include "Support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

} // namespace

TEST(MemoryStream, ReadWriteSeekAndGrow) {
  TMemoryStream S;
  S.WriteBuffer("abcdef", 6);
  EXPECT_EQ(S.Size(), 6);
  EXPECT_EQ(S.Position(), 6);
  S.SetPosition(2);
  char Buf[8] = {};
  EXPECT_EQ(S.Read(Buf, 8), 4); // short read at the end
  EXPECT_STREQ(Buf, "cdef");
  EXPECT_EQ(S.Read(Buf, 1), 0);
  EXPECT_THROW(S.ReadBuffer(Buf, 1), EReadError);

  // Writing past the end fills the gap with zeros.
  S.Seek(2, soEnd);
  S.WriteBuffer("z", 1);
  ASSERT_EQ(S.Size(), 9);
  EXPECT_EQ(S.Memory()[6], 0);
  EXPECT_EQ(S.Memory()[8], 'z');
  EXPECT_THROW(S.Seek(-100, soCurrent), EStreamError);
  S.SetSize(3);
  EXPECT_EQ(S.Position(), 3);
}

// A file whose size does not fit 32 bits was once read as its size modulo 2^32 and parsed as
// gigabytes of zeros; files past the load limit are refused before anything is read.
TEST(MemoryStream, LoadFromFileRefusesFilesPastTheLimitBeforeReading) {
  const TestSupport::TTempFolder Dir("tavrel-streams");
  const Int64 Sizes[] = {TMemoryStream::MaxLoadSize + 1, (Int64(4) << 30) + 19};
  for (Int64 Size : Sizes) {
    SCOPED_TRACE(Size);
    const std::string Name = Dir.File("sparse.bin");
    // A sparse file: its size costs no disk and no time.
    const int Handle = ::open(Name.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(Handle, 0);
    ASSERT_EQ(::ftruncate(Handle, Size), 0);
    ::close(Handle);
    TMemoryStream S;
    S.WriteBuffer("old", 3);
    try {
      S.LoadFromFile(Name);
      ADD_FAILURE() << "loaded";
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find(std::to_string(Size) + " bytes are more than the 268435456"),
                std::string::npos)
          << E.Message();
    }
    EXPECT_EQ(S.Size(), 3);
  }
  std::ofstream(Dir.File("small.bin"), std::ios::binary) << "form";
  TMemoryStream Small;
  Small.LoadFromFile(Dir.File("small.bin"));
  EXPECT_EQ(std::string(Small.Bytes().begin(), Small.Bytes().end()), "form");
}

TEST(FileStream, CreateWriteReopenRead) {
  const TestSupport::TTempFolder Dir("tavrel-streams");
  const std::string Name = Dir.File("a.bin");
  {
    TFileStream F(Name, fmCreate);
    F.WriteBuffer("hello", 5);
  }
  TFileStream F(Name, fmOpenRead);
  EXPECT_EQ(F.Size(), 5);
  char Buf[6] = {};
  F.ReadBuffer(Buf, 5);
  EXPECT_STREQ(Buf, "hello");
  EXPECT_THROW(F.WriteBuffer("x", 1), EWriteError); // opened read-only
}

TEST(FileStream, ErrorsNameTheFileAndTheReason) {
  const TestSupport::TTempFolder Dir("tavrel-streams");
  const std::string Missing = Dir.File("missing.bin");
  try {
    TFileStream F(Missing, fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& E) {
    EXPECT_NE(E.Message().find(Missing), std::string::npos);
    EXPECT_NE(E.Message().find("No such file"), std::string::npos);
  }
  EXPECT_THROW(TFileStream(Dir.File("no/such/dir.bin"), fmCreate), EFCreateError);
  // A directory is not a file to read.
  EXPECT_THROW(TFileStream(Dir.Path().string(), fmOpenRead), EFOpenError);
}

TEST(AtomicFileStream, TargetIsReplacedOnlyOnCommit) {
  const TestSupport::TTempFolder Dir("tavrel-streams");
  const std::string Name = Dir.File("keep.bin");
  { std::ofstream(Name, std::ios::binary) << "old content"; }
  {
    TAtomicFileStream F(Name);
    F.WriteBuffer("new", 3);
    // Abandoned without Commit, as when a writer raises half-way.
  }
  EXPECT_EQ(ReadAll(Name), "old content");
  {
    TAtomicFileStream F(Name);
    F.WriteBuffer("new", 3);
    F.Commit();
  }
  EXPECT_EQ(ReadAll(Name), "new");
  // No temporary file is left beside the target either way.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator{}), 1);
}

TEST(AtomicFileStream, FullDiskSurfacesAsAnError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full accepts the open and fails every write with ENOSPC, like a full disk.
  THandleStream Full(::open("/dev/full", O_WRONLY));
  EXPECT_THROW(Full.WriteBuffer("x", 1), EWriteError);
}
