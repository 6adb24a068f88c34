#pragma once
// Errors reported against the file they concern, written once for every command.

#include "Platform/Core/Exceptions.h"

#include <new>
#include <string>

namespace TavrelCli {

// Runs Step and reports what goes wrong in it against FileName: an error becomes
// "FILE: reason", unless its message names the file already (the file streams' own errors say
// Cannot open file "FILE").
template <class TStep>
auto AgainstFile(const std::string& FileName, TStep&& Step) -> decltype(Step()) {
  try {
    return Step();
  } catch (const Platform::Exception& E) {
    if (E.Message().find('"' + FileName + '"') != std::string::npos) throw;
    throw Platform::Exception(FileName + ": " + E.Message());
  } catch (const std::bad_alloc&) {
    throw Platform::Exception(FileName + ": " + Platform::SOutOfMemory);
  }
}

} // namespace TavrelCli
