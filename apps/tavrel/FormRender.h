#pragma once
// Loading a form file as a TForm and painting it headless: the pieces of tavrel render, kept
// apart so that other commands can load and paint forms the same way.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Form.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TavrelCli {

// Reads a form file (text or binary, with or without resource header) into a new TForm, whatever
// the root's stored class. Events naming methods nobody publishes stay unassigned; their names
// are reported once on Err. Errors of the file or the reader are raised.
std::unique_ptr<Platform::TForm> LoadFormFile(const std::string& FileName, std::ostream& Err);

// The same for a form held in memory (Name is what messages call it).
std::unique_ptr<Platform::TForm> LoadFormBytes(const std::vector<Platform::Byte>& Bytes,
                                               const std::string& Name, std::ostream& Err);
// The demo form built into the program.
std::unique_ptr<Platform::TForm> LoadDemoForm(std::ostream& Err);

// What happens to a shown form before its picture is taken: the mouse moves to a client point,
// or the virtual clock advances (firing timers and handling what they cause).
struct TRenderStep {
  enum TKind { skMouse, skAfter };
  TKind Kind = skMouse;
  Platform::TPoint Point;
  Platform::DWORD Milliseconds = 0;
};

// Shows the form on the headless backend (with the client size given, if any), lets it lay
// itself out and paint, applies the steps in order, and returns a copy of its client area.
std::unique_ptr<Platform::TDibSection> RenderForm(Platform::TForm& Form,
                                                  Platform::THeadlessBackend& Headless,
                                                  std::optional<Platform::TPoint> ClientSize,
                                                  const std::vector<TRenderStep>& Steps = {});

} // namespace TavrelCli
