#pragma once
// How the designer names a component it adds: the class name without its leading T, followed
// by the lowest number from 1 up that no component of the form (nor the form itself) has, so a
// form's first layer is Layer1 and its first image layer ImageLayer1. Names compare without
// regard to case, as the form reader finds them.

#include "Platform/Classes/Component.h"

#include <functional>
#include <string>

namespace TavrelDesigner {

std::string UniqueComponentName(const Platform::TComponent& Root,
                                const Platform::TClassInfo& Class);
// The same for a class known by name, where Taken says which names are in use.
std::string UniqueComponentName(const std::string& ClassName,
                                const std::function<bool(const std::string&)>& Taken);

} // namespace TavrelDesigner
