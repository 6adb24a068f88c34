/*
 * Hands each kind of render step to what carries it out: the backend for the mouse and the clock,
 * ApplySetStep for properties.
 */
#include "Host/RenderStep.h"

#include "Host/SetStep.h"

namespace TavrelHost {

using namespace Platform;

namespace {

struct TStepApplier {
  TForm& Form;
  THeadlessBackend& Headless;

  void operator()(const TMouseStep& Step) const {
    // The step holds a client point, while the backend takes screen coordinates.
    Headless.MouseMove(Form.ClientToScreen(Step.Point));
  }
  void operator()(const TAfterStep& Step) const { Headless.AdvanceClock(Step.Milliseconds); }
  void operator()(const TSetStep& Step) const { ApplySetStep(Form, Step); }
};

} // namespace

void ApplyRenderStep(TForm& Form, THeadlessBackend& Headless, const TRenderStep& Step) {
  std::visit(TStepApplier{Form, Headless}, Step);
}

} // namespace TavrelHost
