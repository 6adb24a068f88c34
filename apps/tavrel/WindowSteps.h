#pragma once
// Steps of the headless design and edit-channel commands, run in order on shown windows: each
// step's message handling finishes before the next begins, and a step that fails is named in
// front of its error.

#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"

#include <variant>
#include <vector>

namespace TavrelCli {

// TStep has the step's text as the user wrote it (Text) and what it does (Action, a variant
// that TRunner visits).
template <class TStep, class TRunner>
void RunWindowSteps(const std::vector<TStep>& Steps, TRunner& Runner) {
  for (const TStep& Step : Steps) {
    try {
      std::visit(Runner, Step.Action);
      Platform::Application().ProcessMessages();
    } catch (const Platform::Exception& E) {
      throw Platform::Exception(Step.Text + ": " + E.Message());
    }
  }
}

} // namespace TavrelCli
