#pragma once
// Steps of the headless design and edit-channel commands, run in order on shown windows: each
// step's message handling finishes before the next begins, and a step that fails is named in
// front of its error. A step that cannot be done is an argument error (exit status 2); one whose
// file cannot be read or written fails the work (exit status 1).

#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Pictures/Graphic.h"
#include "apps/tavrel/Arguments.h"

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
      const bool FileFault = dynamic_cast<const Platform::EStreamError*>(&E) != nullptr ||
                             dynamic_cast<const Platform::EInvalidGraphic*>(&E) != nullptr;
      if (FileFault) throw Platform::Exception(Step.Text + ": " + E.Message());
      throw EArgumentError(Step.Text + ": " + E.Message());
    }
  }
}

} // namespace TavrelCli
