/*
 * Finds entries in a module's resource table and presents their bytes as a read-only stream. A
 * lookup takes a name or a number together with a type, and scans the table in order until the
 * first match. FindResource returns null when nothing fits, while the stream constructors raise
 * EResNotFound. The main module is one process-wide value, set by constructing a
 * TMainModuleRegistration.
 */
#include "Platform/Resources/Resources.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace Platform {

namespace {

template <class Match>
const TResourceEntry* FindEntry(HINSTANCE Instance, TResourceType Type, Match Matches) {
  if (Instance == nullptr) return nullptr;
  const TResourceEntry* End = Instance->Entries + Instance->Count;
  const TResourceEntry* Found = std::find_if(Instance->Entries, End, [&](const TResourceEntry& E) {
    return E.Type == Type && Matches(E);
  });
  return Found == End ? nullptr : Found;
}

// Function-local statics are set up on first use, so a registration running during static
// initialisation in another source file finds them ready. Until one runs, the module is an empty
// table, not null.
HINSTANCE& MainModule() {
  static const TResourceModule NoResources{};
  static HINSTANCE Module = &NoResources;
  return Module;
}

[[noreturn]] void NotFound(const std::string& Name) {
  throw EResNotFound(Format("Resource %s not found", Name.c_str()));
}

} // namespace

HINSTANCE MainInstance() {
  return MainModule();
}

TMainModuleRegistration::TMainModuleRegistration(HINSTANCE Module) {
  MainModule() = Module;
}

const TResourceEntry* FindResource(HINSTANCE Instance, const std::string& Name,
                                   TResourceType Type) {
  return FindEntry(Instance, Type, [&](const TResourceEntry& E) {
    // Numbered entries have a null name and must be ruled out before the comparison, which ignores
    // case.
    return E.Name != nullptr && ::strcasecmp(E.Name, Name.c_str()) == 0;
  });
}

const TResourceEntry* FindResource(HINSTANCE Instance, Integer ID, TResourceType Type) {
  return FindEntry(Instance, Type,
                   [&](const TResourceEntry& E) { return E.Name == nullptr && E.ID == ID; });
}

TResourceStream::TResourceStream(HINSTANCE Instance, const std::string& ResName,
                                 TResourceType ResType) {
  const TResourceEntry* Entry = FindResource(Instance, ResName, ResType);
  if (Entry == nullptr) NotFound(ResName);
  FData = Entry->Data;
  FSize = static_cast<Int64>(Entry->Size);
}

TResourceStream::TResourceStream(HINSTANCE Instance, Integer ResID, TResourceType ResType) {
  const TResourceEntry* Entry = FindResource(Instance, ResID, ResType);
  if (Entry == nullptr) NotFound(std::to_string(ResID));
  FData = Entry->Data;
  FSize = static_cast<Int64>(Entry->Size);
}

Integer TResourceStream::Read(void* Buffer, Integer Count) {
  // Seek allows positions past the end, which makes this negative; reading there gives 0 bytes.
  const Int64 Available = FSize - FPosition;
  if (Count <= 0 || Available <= 0) return 0;
  const Integer N = static_cast<Integer>(std::min<Int64>(Count, Available));
  std::memcpy(Buffer, FData + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

Integer TResourceStream::Write(const void*, Integer) {
  throw EStreamError("Can't write to a read-only resource stream");
}

void TResourceStream::SetSize(Int64) {
  throw EStreamError("Can't change the size of a read-only resource stream");
}

Int64 TResourceStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 Base = 0;
  if (Origin == soCurrent) Base = FPosition;
  if (Origin == soEnd) Base = FSize;
  // With 100 bytes, soEnd and -10 give 90, and soEnd and 20 give 120, which is accepted. Only a
  // target before the start is refused, leaving the position unchanged.
  const Int64 Target = Base + Offset;
  if (Target < 0) throw EStreamError("Invalid stream position");
  FPosition = Target;
  return FPosition;
}

} // namespace Platform
