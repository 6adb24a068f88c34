/*
 * Climbs the parents to the topmost window and converts by way of screen coordinates, so
 * containers nested to any depth need no summing of offsets.
 */
#include "FormDesigner/FormCoordinates.h"

namespace TavrelDesigner {

using namespace Platform;

TWinControl& FormOf(TWinControl& Control) {
  TWinControl* Form = &Control;
  while (Form->Parent() != nullptr)
    Form = Form->Parent();
  return *Form;
}

TRect RectOnForm(TWinControl& Container, TRect Rect) {
  const TPoint Origin = FormOf(Container).ScreenToClient(Container.ClientToScreen({0, 0}));
  OffsetRect(Rect, Origin.X, Origin.Y);
  return Rect;
}

} // namespace TavrelDesigner
