#include "Platform/Controls/ControlProperties.h"

namespace Platform::Published {

const TEnumInfo& AlignEnum() {
  static const TEnumInfo Info{
      {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
  return Info;
}

} // namespace Platform::Published
