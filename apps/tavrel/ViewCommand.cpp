// tavrel view: shows a form file in a real window and runs it until the window is closed.
#include "Platform/Backends/SdlBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Dialogs/DialogForms.h"
#include "Tavrel/Unit.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FormRender.h"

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
  const std::string Shown = FileName.empty() ? "the built-in demo" : FileName;
  // The form is read before the display is opened, so that a bad file is reported as such
  // wherever the command runs.
  std::unique_ptr<TSdlBackend> Display;
  std::unique_ptr<TForm> Form;
  try {
    Form = FileName.empty() ? LoadDemoForm(Err) : LoadFormFile(FileName, Err);
  } catch (const Exception& E) {
    Err << "tavrel view: " << Shown << ": " << E.Message() << "\n";
    return ExitUsage;
  }
  try {
    Display = std::make_unique<TSdlBackend>();
  } catch (const Exception& E) {
    Err << "tavrel view: " << E.Message() << " (try: tavrel render "
        << (FileName.empty() ? "" : FileName + " ") << "-o OUT.png)\n";
    return ExitUsage;
  }
  Display->SetDialogRunner(RunDialogForm);
  // The layer controls' unit starts on the real display: its check warns about a poor display
  // mode, and its fade timer runs on the display's clock.
  Tavrel::TUnitScope Layers;
  try {
    Application().SetMainForm(Form.get());
    Form->Show();
    Application().Run();
    Application().SetMainForm(nullptr);
    Form.reset();
  } catch (const Exception& E) {
    Application().SetMainForm(nullptr);
    Err << "tavrel view: " << Shown << ": " << E.Message() << "\n";
    return ExitFailure;
  }
  return ExitOk;
}

} // namespace TavrelCli
