/*
 * Keeps one process-wide map from lower-cased class names to class descriptions. Registration,
 * removal and lookup fold the name through Key first, so TEdit and TEDIT reach the same entry. The
 * map holds bare pointers, so a registered TClassInfo must outlive its entry.
 */
#include "Platform/Classes/ClassRegistry.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Platform {

namespace {

std::string Key(const std::string& Name) {
  std::string K = Name;
  std::transform(K.begin(), K.end(), K.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return K;
}

// The map is built on first call, so registration also works from static initialisers that run
// before this file's own.
std::map<std::string, const TClassInfo*>& Registry() {
  static std::map<std::string, const TClassInfo*> Classes;
  return Classes;
}

} // namespace

void RegisterClass(const TClassInfo& Class) {
  auto [It, Inserted] = Registry().emplace(Key(Class.Name()), &Class);
  if (!Inserted && It->second != &Class)
    throw EFilerError(Format("A class named %s already exists", Class.Name().c_str()));
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Classes) {
  for (const TClassInfo* C : Classes)
    RegisterClass(*C);
}

void UnRegisterClass(const TClassInfo& Class) {
  const auto It = Registry().find(Key(Class.Name()));
  // The pointer comparison keeps a class from removing another one registered under the same name.
  if (It != Registry().end() && It->second == &Class) Registry().erase(It);
}

const TClassInfo* GetClass(const std::string& ClassName) {
  const auto It = Registry().find(Key(ClassName));
  return It == Registry().end() ? nullptr : It->second;
}

const TClassInfo& FindClass(const std::string& ClassName) {
  const TClassInfo* Class = GetClass(ClassName);
  if (Class == nullptr) throw EClassNotFound(Format("Class %s not found", ClassName.c_str()));
  return *Class;
}

} // namespace Platform
