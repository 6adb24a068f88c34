/*
 * Moves bytes between memory, descriptors and other streams. The TStream helpers are built on the
 * virtual Read, Write and Seek, so they serve memory and handle streams alike. A memory stream
 * keeps a position over a byte vector, while a handle stream leaves the position to the system and
 * repeats its calls until the count is met. Loading and saving whole files joins the two: the
 * memory stream opens a file stream and passes its block through ReadBuffer or WriteBuffer, which
 * turn a short transfer into an exception.
 */
#include "Platform/Core/Streams.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Reads errno, so it must be called before another system call can change it.
std::string SystemReason() {
  return std::strerror(errno);
}

constexpr Int64 MaxStreamSize = INT64_C(1) << 40;

} // namespace

// ---- TStream -------------------------------------------------------------------------------

Int64 TStream::Size() {
  // The size is found by seeking to the end, so the position is saved first and put back
  // afterwards.
  const Int64 Pos = Seek(0, soCurrent);
  const Int64 End = Seek(0, soEnd);
  Seek(Pos, soBeginning);
  return End;
}

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
  // Zero means the whole source, not nothing: the source is rewound and its size becomes the
  // count.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  const Int64 Total = Count;
  Byte Chunk[65536];
  while (Count > 0) {
    // A count of 150000 goes through as 65536, 65536 and 18928 bytes.
    const Integer N = static_cast<Integer>(std::min<Int64>(Count, sizeof Chunk));
    Source.ReadBuffer(Chunk, N);
    WriteBuffer(Chunk, N);
    Count -= N;
  }
  return Total;
}

// ---- TMemoryStream -------------------------------------------------------------------------

Integer TMemoryStream::Read(void* Buffer, Integer Count) {
  // Zero or negative when the position is at or past the end, which Seek permits; the read then
  // returns 0.
  const Int64 Available = static_cast<Int64>(FData.size()) - FPosition;
  if (Count <= 0 || Available <= 0) return 0;
  const Integer N = static_cast<Integer>(std::min<Int64>(Count, Available));
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  const Int64 End = FPosition + Count;
  // If the position lies past the end, growing the vector fills the gap with zeros. End is beyond
  // FPosition, so SetSize leaves the position alone.
  if (End > static_cast<Int64>(FData.size())) SetSize(End);
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = End;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 Base = 0;
  if (Origin == soCurrent) Base = FPosition;
  if (Origin == soEnd) Base = static_cast<Int64>(FData.size());
  const Int64 Target = Base + Offset;
  if (Target < 0) throw EStreamError("Invalid stream position");
  FPosition = Target;
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0 || NewSize > MaxStreamSize) throw EStreamError("Invalid stream size");
  try {
    FData.resize(static_cast<std::size_t>(NewSize));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(SOutOfMemory);
  }
  // After shrinking, the position may not stay beyond the new end.
  FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  const Int64 Count = Stream.Size();
  // Checked before SetSize allocates anything; the limit also keeps Count within the 32 bits that
  // ReadBuffer takes.
  if (Count > MaxLoadSize)
    throw EReadError(Format("%s: %lld bytes are more than the %lld a memory stream loads",
                            SReadError, static_cast<long long>(Count),
                            static_cast<long long>(MaxLoadSize)));
  SetSize(Count);
  // SetSize only clamps the position, so an old one would otherwise survive the load.
  FPosition = 0;
  if (Count != 0) Stream.ReadBuffer(FData.data(), static_cast<Integer>(Count));
}

void TMemoryStream::SaveToStream(TStream& Stream) const {
  // Writes take 32-bit counts; a block grown past 2 GB by writes goes out in pieces.
  constexpr std::size_t Piece = std::size_t(1) << 30;
  // A block of 2.5 GiB goes out as 1, 1 and 0.5 GiB.
  for (std::size_t Done = 0; Done < FData.size(); Done += Piece)
    Stream.WriteBuffer(FData.data() + Done,
                       static_cast<Integer>(std::min(Piece, FData.size() - Done)));
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(File);
}

void TMemoryStream::SaveToFile(const std::string& FileName) const {
  TAtomicFileStream File(FileName);
  SaveToStream(File);
  // Reached only when everything was written; if SaveToStream raises, the old file is not
  // replaced.
  File.Commit();
}

// ---- THandleStream -------------------------------------------------------------------------

THandleStream::~THandleStream() {
  CloseHandle();
}

void THandleStream::CloseHandle() {
  if (FHandle >= 0) ::close(FHandle);
  // Marks the handle as closed, so that the destructor does not close the same number again.
  FHandle = -1;
}

Integer THandleStream::Read(void* Buffer, Integer Count) {
  Integer Done = 0;
  auto* Out = static_cast<char*>(Buffer);
  while (Done < Count) {
    const ssize_t N = ::read(FHandle, Out + Done, static_cast<std::size_t>(Count - Done));
    // End of file: the short count is returned, and ReadBuffer is what makes an error of it.
    if (N == 0) break;
    if (N < 0) {
      // A signal interrupted the call before any byte moved, so the same piece is tried again.
      if (errno == EINTR) continue;
      throw EReadError(FNameForErrors.empty()
                           ? std::string(SReadError) + ": " + SystemReason()
                           : Format("Cannot read file \"%s\". %s", FNameForErrors.c_str(),
                                    SystemReason().c_str()));
    }
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Integer THandleStream::Write(const void* Buffer, Integer Count) {
  Integer Done = 0;
  const auto* In = static_cast<const char*>(Buffer);
  while (Done < Count) {
    const ssize_t N = ::write(FHandle, In + Done, static_cast<std::size_t>(Count - Done));
    if (N < 0) {
      if (errno == EINTR) continue;
      throw EWriteError(FNameForErrors.empty()
                            ? std::string(SWriteError) + ": " + SystemReason()
                            : Format("Cannot write file \"%s\". %s", FNameForErrors.c_str(),
                                     SystemReason().c_str()));
    }
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Int64 THandleStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  // Indexed by TSeekOrigin, so the order must match its values 0, 1 and 2.
  static constexpr int Whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const off_t Result = ::lseek(FHandle, static_cast<off_t>(Offset), Whence[Origin]);
  if (Result < 0) throw EStreamError("Invalid stream position: " + SystemReason());
  return static_cast<Int64>(Result);
}

void THandleStream::SetSize(Int64 NewSize) {
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    throw EStreamError("Cannot set the stream size: " + SystemReason());
  // ftruncate does not move the file position, so one beyond the new end is pulled back here.
  if (Position() > NewSize) Seek(NewSize, soBeginning);
}

// ---- TFileStream ---------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& FileName, Word Mode) : FFileName(FileName) {
  SetNameForErrors(FileName);
  // Compared as a whole before any masking, because the low two bits of fmCreate are 3, which is
  // no access mode.
  if (Mode == fmCreate) {
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError(
          Format("Cannot create file \"%s\". %s", FileName.c_str(), SystemReason().c_str()));
    return;
  }
  static constexpr int Access[] = {O_RDONLY, O_WRONLY, O_RDWR};
  // Drops the sharing bits: fmOpenRead with fmShareDenyWrite is 0x0020, which leaves 0, read-only.
  const int AccessMode = Mode & 0x3;
  // A named pipe would block the open; such paths are refused below anyway.
  FHandle = ::open(FileName.c_str(),
                   (AccessMode < 3 ? Access[AccessMode] : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
  struct stat Info {};
  if (FHandle >= 0 && (::fstat(FHandle, &Info) != 0 || !S_ISREG(Info.st_mode))) {
    CloseHandle();
    // Set after CloseHandle, since close may change errno, and read by the message below.
    // CloseHandle left FHandle at -1, so a refused path takes the same way out as a failed open.
    errno = S_ISDIR(Info.st_mode) ? EISDIR : EINVAL;
  }
  if (FHandle < 0)
    throw EFOpenError(
        Format("Cannot open file \"%s\". %s", FileName.c_str(), SystemReason().c_str()));
  ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK);
}

} // namespace Platform
