#pragma once
// Setting a published property of a shown form's component at run time, as a render step.

#include "Host/RenderStep.h"
#include "Platform/Core/Exceptions.h"

namespace TavrelHost {

// A set step that names no component, property or value of the form: the step itself is wrong.
class ESetStepError : public Platform::Exception {
public:
  using Platform::Exception::Exception;
};

// Finds the component (the form itself by its own name), then the property (a dotted path walks
// into nested objects such as Font), and sets it through its setter: the value read as every
// command reads one (PropertyText.h) and handed to the form reader, or for a channel or picture
// property "@FILE", the file loaded and handed over as the setter's argument. An unknown component,
// property or value, or a file that does not load, raises an Exception whose message names the step
// and what was wrong.
void ApplySetStep(Platform::TForm& Form, const TSetStep& Step);

} // namespace TavrelHost
