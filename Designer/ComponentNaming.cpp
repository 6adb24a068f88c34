/*
 * Builds a name from the class name and counts upward until the name is free.
 */
#include "Designer/ComponentNaming.h"

#include <strings.h>

namespace TavrelDesigner {

std::string UniqueComponentName(const Platform::TComponent& Root,
                                const Platform::TClassInfo& Class) {
  const std::string& ClassName = Class.Name();
  const std::string Base = ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't')
                               ? ClassName.substr(1)
                               : ClassName;
  for (int Number = 1;; ++Number) {
    const std::string Name = Base + std::to_string(Number);
    // The form's own name is compared separately and without regard to case, so "layer1" also
    // rules out Layer1.
    if (Root.FindComponent(Name) == nullptr && strcasecmp(Root.Name().c_str(), Name.c_str()) != 0)
      return Name;
  }
}

} // namespace TavrelDesigner
