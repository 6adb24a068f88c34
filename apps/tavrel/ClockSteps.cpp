/*
 * Converts mouse and time options into render steps and limits the total time of a run.
 */
#include "apps/tavrel/ClockSteps.h"

#include "apps/tavrel/Arguments.h"

namespace TavrelCli {

TavrelHost::TRenderStep ParseMouseStep(const std::string& Option, const std::string& Text) {
  return TavrelHost::TMouseStep{ParsePoint(Option, Text)};
}

TavrelHost::TRenderStep ParseAfterStep(const std::string& Option, const std::string& Text) {
  return TavrelHost::TAfterStep{
      static_cast<Platform::DWORD>(ParseInteger(Option, Text, 0, MaxVirtualTime))};
}

// Each step is limited on its own when parsed, but the sum needs this check: two steps of 2000000
// ms pass singly, yet their 4000000 exceeds 3600000. Mouse steps add nothing.
void CheckTotalVirtualTime(const std::vector<const TavrelHost::TRenderStep*>& Steps) {
  long Total = 0;
  for (const TavrelHost::TRenderStep* Step : Steps)
    if (const auto* After = std::get_if<TavrelHost::TAfterStep>(Step)) Total += After->Milliseconds;
  if (Total > MaxVirtualTime)
    throw EArgumentError("--after: the steps add up to " + std::to_string(Total) +
                         " ms; a run may pass at most " + std::to_string(MaxVirtualTime) +
                         " ms (an hour)");
}

} // namespace TavrelCli
