#pragma once
// What happens to a shown form before its picture is taken, one step at a time, in order.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Form.h"
#include "Platform/Core/Geometry.h"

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

using TRenderStep = std::variant<TMouseStep, TAfterStep>;

// Applies one step to a form shown on the headless backend.
void ApplyRenderStep(Platform::TForm& Form, Platform::THeadlessBackend& Headless,
                     const TRenderStep& Step);

} // namespace TavrelHost
