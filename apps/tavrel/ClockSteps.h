#pragma once
// The steps that drive a form as a person and time do, shared by every command that takes them:
// --mouse X,Y moves the mouse to a client point, --after MS lets the virtual clock run. Every
// tick of the virtual clock is painted, so one run's --after steps add up to an hour at most.

#include "Host/RenderStep.h"

#include <string>
#include <vector>

namespace TavrelCli {

constexpr long MaxVirtualTime = 3600 * 1000;

TavrelHost::TRenderStep ParseMouseStep(const std::string& Option, const std::string& Text);
TavrelHost::TRenderStep ParseAfterStep(const std::string& Option, const std::string& Text);

// Raises EArgumentError, naming --after, when the steps' times add up to more than an hour.
void CheckTotalVirtualTime(const std::vector<const TavrelHost::TRenderStep*>& Steps);

} // namespace TavrelCli
