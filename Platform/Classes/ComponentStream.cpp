/*
 * Reads and writes whole components by setting up a TReader or TWriter on the stream for a single
 * call. The writing functions end in WriteDescendent, with a null ancestor when there is no
 * inherited form to compare with. The Res functions handle the resource header around the same
 * calls, and the File functions convert the rest of the stream to bare binary in memory and read
 * from there.
 */
#include "Platform/Classes/ComponentStream.h"

#include "Platform/Classes/Component.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"

#include <algorithm>

namespace Platform {

namespace {

// The bare binary form of the form file from Stream's position to its end, in Binary from its
// start.
void FormFileToBinaryStream(TStream& Stream, TMemoryStream& Binary) {
  // A position past the end gives a count of 0 instead of a negative size.
  const Int64 Count = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
  std::vector<Byte> Data(static_cast<std::size_t>(Count));
  if (!Data.empty()) Stream.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  const std::vector<Byte> Bare = FormFileToBinary(Data);
  if (!Bare.empty()) Binary.WriteBuffer(Bare.data(), static_cast<Integer>(Bare.size()));
  // Writing leaves the position at the end, and the reader starts from the current position.
  Binary.SetPosition(0);
}

} // namespace

TComponent* ReadComponent(TStream& Stream, TComponent* Instance) {
  TReader Reader(Stream);
  return Reader.ReadRootComponent(Instance);
}

std::unique_ptr<TComponent> ReadComponent(TStream& Stream) {
  TReader Reader(Stream);
  return Reader.ReadNewRootComponent();
}

void WriteComponent(TStream& Stream, TComponent* Instance) {
  WriteDescendent(Stream, Instance, nullptr);
}

void WriteDescendent(TStream& Stream, TComponent* Instance, TComponent* Ancestor) {
  TWriter Writer(Stream);
  Writer.WriteDescendent(Instance, Ancestor);
}

TComponent* ReadComponentRes(TStream& Stream, TComponent* Instance) {
  // Leaves the stream at the first byte after the header, where the bare record begins.
  ReadResourceHeader(Stream);
  return ReadComponent(Stream, Instance);
}

std::unique_ptr<TComponent> ReadComponentRes(TStream& Stream) {
  ReadResourceHeader(Stream);
  return ReadComponent(Stream);
}

void WriteComponentRes(TStream& Stream, const std::string& ResName, TComponent* Instance) {
  WriteDescendentRes(Stream, ResName, Instance, nullptr);
}

void WriteDescendentRes(TStream& Stream, const std::string& ResName, TComponent* Instance,
                        TComponent* Ancestor) {
  // The data size is not known until the component is written, so the header gets a zero and the
  // position of that field is kept for the fixup.
  const Int64 SizeField = WriteResourceHeader(Stream, ResName);
  WriteDescendent(Stream, Instance, Ancestor);
  // Takes the current position as the end of the data, so it must directly follow the write.
  FixupResourceHeader(Stream, SizeField);
}

TComponent* ReadComponentFile(TStream& Stream, TComponent* Instance) {
  TMemoryStream Binary;
  FormFileToBinaryStream(Stream, Binary);
  return ReadComponent(Binary, Instance);
}

std::unique_ptr<TComponent> ReadComponentFile(TStream& Stream) {
  TMemoryStream Binary;
  FormFileToBinaryStream(Stream, Binary);
  return ReadComponent(Binary);
}

} // namespace Platform
