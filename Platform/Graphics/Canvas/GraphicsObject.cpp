/*
 * Passes the changed object to its OnChange handler, if one is set.
 */
#include "Platform/Graphics/Canvas/GraphicsObject.h"

namespace Platform {

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace Platform
