/*
 * Works out class names at run time and supplies the fallback of assignment: Assign hands over to
 * the source's AssignTo, whose default ends in an error naming both classes.
 */
#include "Platform/Core/Persistent.h"

#include "Platform/Core/Exceptions.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Platform {

std::string TObject::ClassName() const {
  const char* Mangled = typeid(*this).name();
  int Status = 0;
  std::unique_ptr<char, void (*)(void*)> Demangled(
      abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), std::free);
  std::string Name = (Status == 0 && Demangled) ? Demangled.get() : Mangled;
  // Keeps what follows the last separator: in "Platform::TChannel" it is found at 8, so the name
  // is taken from 10. If demangling failed, this works on the mangled name.
  const auto Colon = Name.rfind("::");
  return Colon == std::string::npos ? Name : Name.substr(Colon + 2);
}

void TPersistent::Assign(const TPersistent* Source) {
  if (Source != nullptr) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  Dest->AssignError(this);
}

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string SourceName = Source != nullptr ? Source->ClassName() : "nil";
  throw EConvertError(
      Format("Cannot assign a %s to a %s", SourceName.c_str(), ClassName().c_str()));
}

} // namespace Platform
