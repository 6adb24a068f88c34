/*
 * Makes a component name from a class name by trying numbers until one is free.
 */
#include "FormDesigner/ComponentNaming.h"

#include <strings.h>

namespace TavrelDesigner {

std::string UniqueComponentName(const std::string& ClassName,
                                const std::function<bool(const std::string&)>& Taken) {
  // TButton gives Button; a class name of one letter is kept whole. With Button1 and Button3 taken
  // the result is Button2.
  const std::string Base = ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't')
                               ? ClassName.substr(1)
                               : ClassName;
  for (int Number = 1;; ++Number) {
    std::string Name = Base + std::to_string(Number);
    if (!Taken(Name)) return Name;
  }
}

std::string UniqueComponentName(const Platform::TComponent& Root,
                                const Platform::TClassInfo& Class) {
  return UniqueComponentName(Class.Name(), [&Root](const std::string& Name) {
    // The root is compared separately, since FindComponent looks among the components it owns.
    return Root.FindComponent(Name) != nullptr ||
           strcasecmp(Root.Name().c_str(), Name.c_str()) == 0;
  });
}

} // namespace TavrelDesigner
