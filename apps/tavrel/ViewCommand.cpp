// tavrel view: shows a form file in a real window and runs it until the window is closed.
#include "Host/WindowRun.h"
#include "Platform/Core/Exceptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FormInput.h"

#include <memory>
#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

constexpr const char* ViewUsage =
    "usage: tavrel view [FORM]\n\n"
    "Loads a form file (text or binary; the built-in demo when none is given) and shows it in\n"
    "a window until the window is closed: glyph buttons light under the mouse and fade when it\n"
    "leaves, clicks pass through transparent parts, and a scrolling picture follows a drag.\n"
    "Without a display, use tavrel render [FORM] -o OUT.png to paint it to a file instead.\n";

} // namespace

int RunView(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (!Args.empty() && (Args[0] == "--help" || Args[0] == "-h")) {
    Out << ViewUsage;
    return ExitOk;
  }
  if (Args.size() > 1 || (Args.size() == 1 && (Args[0].empty() || Args[0][0] == '-'))) {
    Err << "tavrel view: one form file, no options\n" << ViewUsage;
    return ExitUsage;
  }
  const std::string FileName = Args.empty() ? "" : Args[0];
  // The form is read before the display is opened, so that a bad file is reported as such
  // wherever the command runs.
  TavrelHost::TLoadedForm Loaded;
  try {
    Loaded = LoadFormArgument(FileName, Err);
  } catch (const Exception& E) {
    Err << "tavrel view: " << FormDisplayName(FileName) << ": " << E.Message() << "\n";
    return ExitUsage;
  }
  std::unique_ptr<TavrelHost::TWindowHost> Display;
  try {
    Display = std::make_unique<TavrelHost::TWindowHost>();
  } catch (const Exception& E) {
    Err << "tavrel view: " << E.Message() << " (try: tavrel render "
        << (FileName.empty() ? "" : FileName + " ") << "-o OUT.png)\n";
    return ExitUsage;
  }
  try {
    Display->Run(std::move(Loaded.Form));
  } catch (const Exception& E) {
    Err << "tavrel view: " << FormDisplayName(FileName) << ": " << E.Message() << "\n";
    return ExitFailure;
  }
  return ExitOk;
}

} // namespace TavrelCli
