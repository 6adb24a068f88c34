#pragma once
// The class registry: the classes a form stream may create, by name. A stream can create only
// registered classes; FindClass names the missing one in its error.

#include "Platform/Classes/TypeInfo.h"

#include <string>

namespace Platform {

// Registering a class twice is harmless; another class under a registered name raises
// EFilerError.
void RegisterClass(const TClassInfo& Class);
void RegisterClasses(std::initializer_list<const TClassInfo*> Classes);
void UnRegisterClass(const TClassInfo& Class);
// The registered class of that name (case ignored), or nullptr.
const TClassInfo* GetClass(const std::string& ClassName);
// As GetClass, but a missing class raises EClassNotFound "Class X not found".
const TClassInfo& FindClass(const std::string& ClassName);

} // namespace Platform
