#include "Platform/Classes/ComponentStream.h"

#include "Platform/Classes/Component.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"

#include <algorithm>

namespace Platform {

TComponent* ReadComponent(TStream& Stream, TComponent* Instance) {
  TReader Reader(Stream);
  return Reader.ReadRootComponent(Instance);
}

void WriteComponent(TStream& Stream, TComponent* Instance) {
  WriteDescendent(Stream, Instance, nullptr);
}

void WriteDescendent(TStream& Stream, TComponent* Instance, TComponent* Ancestor) {
  TWriter Writer(Stream);
  Writer.WriteDescendent(Instance, Ancestor);
}

TComponent* ReadComponentRes(TStream& Stream, TComponent* Instance) {
  ReadResourceHeader(Stream);
  return ReadComponent(Stream, Instance);
}

void WriteComponentRes(TStream& Stream, const std::string& ResName, TComponent* Instance) {
  WriteDescendentRes(Stream, ResName, Instance, nullptr);
}

void WriteDescendentRes(TStream& Stream, const std::string& ResName, TComponent* Instance,
                        TComponent* Ancestor) {
  const Int64 SizeField = WriteResourceHeader(Stream, ResName);
  WriteDescendent(Stream, Instance, Ancestor);
  FixupResourceHeader(Stream, SizeField);
}

TComponent* ReadComponentFile(TStream& Stream, TComponent* Instance) {
  const Int64 Count = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
  std::vector<Byte> Data(static_cast<std::size_t>(Count));
  if (!Data.empty()) Stream.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  TMemoryStream Binary;
  const std::vector<Byte> Bare = FormFileToBinary(Data);
  if (!Bare.empty()) Binary.WriteBuffer(Bare.data(), static_cast<Integer>(Bare.size()));
  Binary.SetPosition(0);
  return ReadComponent(Binary, Instance);
}

} // namespace Platform
