#pragma once
// What happens to a shown form before its picture is taken, one step at a time, in order.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Form.h"
#include "Platform/Core/Geometry.h"

#include <string>
#include <variant>

namespace TavrelHost {

// The mouse moves to a point of the form's client area (entering and leaving what lies there).
struct TMouseStep {
  Platform::TPoint Point;
};

// The virtual clock advances, firing the timers that fall due and handling what they cause.
struct TAfterStep {
  Platform::DWORD Milliseconds = 0;
};

// A published property of a component of the form (or of the form itself, by its name) is set
// through its setter, as a program would at run time. Value is written as in a text form file
// ("False", "clBlue", "40", "'It''s here'", "$00336699"); a channel or picture property takes
// "@FILE", the file loaded as the setter's argument. Property may walk into nested objects
// ("Font.Color").
struct TSetStep {
  std::string Component;
  std::string Property;
  std::string Value;
};

using TRenderStep = std::variant<TMouseStep, TAfterStep, TSetStep>;

// Applies one step to a form shown on the headless backend. A set step that cannot be applied
// raises an Exception naming it (see ApplySetStep).
void ApplyRenderStep(Platform::TForm& Form, Platform::THeadlessBackend& Headless,
                     const TRenderStep& Step);

} // namespace TavrelHost
