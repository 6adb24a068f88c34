#pragma once
// Byte streams: the abstract TStream with the platform's checked helpers, a growable memory
// stream, and file streams over POSIX descriptors.

#include "Platform/Core/Persistent.h"
#include "Platform/Core/SysTypes.h"

#include <string>
#include <vector>

struct stat;

namespace Platform {

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream : public TObject {
public:
  // Read and Write move up to Count bytes and return how many they moved.
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;
  virtual void SetSize(Int64 NewSize) = 0;

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }
  Int64 Size();

  // As Read and Write, but a short transfer raises EReadError or EWriteError.
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);
  // Copies Count bytes from Source's position (all of Source from its start when Count is 0).
  Int64 CopyFrom(TStream& Source, Int64 Count);
};

class TMemoryStream : public TStream {
public:
  // LoadFromStream and LoadFromFile refuse a larger source before reading any of it: the
  // streams read whole into memory (forms, pictures) are far smaller, and a file of gigabytes
  // would cost as much memory.
  static constexpr Int64 MaxLoadSize = Int64(256) << 20;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  void SetSize(Int64 NewSize) override;

  Byte* Memory() { return FData.data(); }
  const Byte* Memory() const { return FData.data(); }
  const std::vector<Byte>& Bytes() const { return FData; }
  void Clear();
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;

private:
  std::vector<Byte> FData;
  Int64 FPosition = 0;
};

// File open modes: one access mode, optionally or-ed with a sharing mode (kept for callers; POSIX
// has no sharing modes). fmCreate creates the file or truncates it.
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;
constexpr Word fmCreate = 0xFFFF;

// A stream over an open descriptor, which it closes. I/O errors of the system (not the end of the
// file) raise EReadError or EWriteError, so that a full disk never passes for a written file.
class THandleStream : public TStream {
public:
  explicit THandleStream(int Handle) : FHandle(Handle) {}
  ~THandleStream() override;
  THandleStream(const THandleStream&) = delete;
  THandleStream& operator=(const THandleStream&) = delete;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  void SetSize(Int64 NewSize) override;
  int Handle() const { return FHandle; }

protected:
  THandleStream() = default;
  void CloseHandle();
  // The file that read and write errors name, when the stream knows it.
  void SetNameForErrors(std::string Name) { FNameForErrors = std::move(Name); }
  const std::string& NameForErrors() const { return FNameForErrors; }
  int FHandle = -1;

private:
  std::string FNameForErrors;
};

class TFileStream : public THandleStream {
public:
  // Raises EFCreateError (fmCreate) or EFOpenError naming the file and the system's reason.
  TFileStream(const std::string& FileName, Word Mode);
  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
};

// Writes a file so that its old content survives any failure.
//
// A regular file, or one that does not exist yet, is written to a temporary file beside it
// (".NAME.XXXXXX.tmp"), which replaces it only in Commit; the replacement keeps the old file's
// permission bits, and its owner where the process may set it, and a new file gets the mode that
// a plain creation under the umask gives. A symbolic link stays a link: the file it finally
// leads to is replaced, or created where the link dangles. A target that exists and is not a
// regular file (a pipe, a terminal, /dev/null, /dev/stdout) is written straight through, and
// so is "-", the standard output: there is nothing to rename there, and a write error is still
// raised. Destroying the stream without Commit removes the temporary and leaves the target as it
// was; so does SIGINT, SIGTERM or SIGHUP while it exists. Errors name the file.
class TAtomicFileStream : public THandleStream {
public:
  // Raises EFCreateError naming the file and the system's reason.
  explicit TAtomicFileStream(const std::string& FileName);
  ~TAtomicFileStream() override;
  // Puts the written bytes in place (synced to the disk, the folder's entry too); raises
  // EFCreateError naming the file if that fails, and the old file then stays as it was.
  void Commit();
  // True when the bytes go straight to the target, with no temporary file.
  bool WritesStraightThrough() const { return FTempName.empty(); }

private:
  void CreateTemporaryBeside(const std::string& Target, const struct stat* Existing);
  void Discard();

  std::string FFileName;   // as given
  std::string FTargetName; // the regular file that Commit replaces or creates
  std::string FTempName;
  int FTicket = -1; // of the temporary's removal on a signal
};

} // namespace Platform
