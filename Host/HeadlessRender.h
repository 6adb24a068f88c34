#pragma once
// Painting a form without a screen: what tests, thumbnails and the command line's render use.

#include "Host/RenderStep.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Form.h"
#include "Platform/Core/DibSection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TavrelHost {

// Shows the form on the headless backend (at the client size given, if any), lets it lay itself
// out and paint, applies the steps in order, and returns a copy of its client area.
std::unique_ptr<Platform::TDibSection>
RenderFormHeadless(Platform::TForm& Form, Platform::THeadlessBackend& Headless,
                   std::optional<Platform::TPoint> ClientSize = std::nullopt,
                   const std::vector<TRenderStep>& Steps = {});

// Loads a form file, renders it as above on a headless backend of its own (with the layer
// controls' unit started, as a program that uses them has it) and returns the picture.
std::unique_ptr<Platform::TDibSection>
RenderFormFileHeadless(const std::string& FileName,
                       std::optional<Platform::TPoint> ClientSize = std::nullopt,
                       const std::vector<TRenderStep>& Steps = {});

} // namespace TavrelHost
