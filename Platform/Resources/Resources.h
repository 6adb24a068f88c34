#pragma once
// Module resources. A module is a library or program that carries resources: bitmaps, raw data
// and the like, embedded at build time from files of the source tree by the CMake function
// tavrel_add_resources (Platform/Resources/CMakeLists.txt). Its instance handle (HINSTANCE) is
// the address of its resource table, so each module finds only its own resources.
//
// A program's own resources make up the main module (MainInstance); the units linked into the
// program statically belong to it. A library with resources of its own declares its module in
// the header that tavrel_add_resources generates for it.
//
// Resources have a type (RT_BITMAP, RT_RCDATA, ...) and either a name (compared without regard
// to case, as the platform does) or a number. RT_BITMAP resources hold a packed DIB: the bitmap
// file less its 14-byte file header.

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"
#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <string>

namespace Platform {

using TResourceType = Word;
constexpr TResourceType RT_CURSOR = 1;
constexpr TResourceType RT_BITMAP = 2;
constexpr TResourceType RT_ICON = 3;
constexpr TResourceType RT_RCDATA = 10;
constexpr TResourceType RT_GROUP_ICON = 14;

struct TResourceEntry {
  TResourceType Type = 0;
  const char* Name = nullptr; // nullptr for a resource known by number
  Integer ID = 0;
  const Byte* Data = nullptr;
  std::size_t Size = 0;
};

struct TResourceModule {
  const char* ModuleName = "";
  const TResourceEntry* Entries = nullptr;
  std::size_t Count = 0;
};

using HINSTANCE = const TResourceModule*;
using HMODULE = HINSTANCE;

// The program's module: its resources, or none if it was built without any.
HINSTANCE MainInstance();
// Makes Module the program's module; the source generated for a program does this once.
struct TMainModuleRegistration {
  explicit TMainModuleRegistration(HINSTANCE Module);
};

// The resource, or nullptr if the module (nullptr for none) has no such resource.
const TResourceEntry* FindResource(HINSTANCE Instance, const std::string& Name, TResourceType Type);
const TResourceEntry* FindResource(HINSTANCE Instance, Integer ID, TResourceType Type);

// A read-only stream over a resource's bytes (no copy is made). A missing resource raises
// EResNotFound "Resource <name> not found" (the number for a numbered one).
class TResourceStream : public TStream {
public:
  TResourceStream(HINSTANCE Instance, const std::string& ResName, TResourceType ResType);
  // The platform's CreateFromID.
  TResourceStream(HINSTANCE Instance, Integer ResID, TResourceType ResType);

  Integer Read(void* Buffer, Integer Count) override;
  // Resources cannot be changed: both raise EStreamError.
  Integer Write(const void* Buffer, Integer Count) override;
  void SetSize(Int64 NewSize) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;

  const Byte* Memory() const { return FData; }

private:
  const Byte* FData = nullptr;
  Int64 FSize = 0;
  Int64 FPosition = 0;
};

} // namespace Platform
