#pragma once
// Errors reported against the file they concern, written once for every command.

#include "Platform/Core/Exceptions.h"
#include "apps/tavrel/Arguments.h"

#include <new>
#include <string>

namespace TavrelCli {

// Runs Step and reports what goes wrong in it against FileName: an error becomes
// "FILE: reason", unless its message names the file already (the file streams' own errors say
// Cannot open file "FILE"; an inner step may have said "FILE: reason" or "FILE is ..."). Argument
// errors stay
// what they are.
template <class TStep>
auto AgainstFile(const std::string& FileName, TStep&& Step) -> decltype(Step()) {
  try {
    return Step();
  } catch (const EArgumentError&) {
    throw;
  } catch (const Platform::Exception& E) {
    if (E.Message().find('"' + FileName + '"') != std::string::npos ||
        E.Message().rfind(FileName + ":", 0) == 0 || E.Message().rfind(FileName + " ", 0) == 0)
      throw;
    throw Platform::Exception(FileName + ": " + E.Message());
  } catch (const std::bad_alloc&) {
    throw Platform::Exception(FileName + ": " + Platform::SOutOfMemory);
  }
}

} // namespace TavrelCli
