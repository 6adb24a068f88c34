// tavrel view: shows a form file in a real window and runs it until the window is closed.
#include "Platform/Backends/SdlBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Dialogs/DialogForms.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FormRender.h"

#include <memory>
#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

constexpr const char* ViewUsage =
    "usage: tavrel view FORM\n\n"
    "Loads a form file (text or binary) and shows it in a window until the window is closed.\n"
    "Without a display, use tavrel render FORM -o OUT.png to paint it to a file instead.\n";

} // namespace

int RunView(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (!Args.empty() && (Args[0] == "--help" || Args[0] == "-h")) {
    Out << ViewUsage;
    return ExitOk;
  }
  if (Args.size() != 1 || Args[0].empty() || Args[0][0] == '-') {
    Err << "tavrel view: " << (Args.empty() ? "no form file given" : "one form file, no options")
        << "\n"
        << ViewUsage;
    return ExitUsage;
  }
  const std::string& FileName = Args[0];
  // The form is read before the display is opened, so that a bad file is reported as such
  // wherever the command runs.
  std::unique_ptr<TSdlBackend> Display;
  std::unique_ptr<TForm> Form;
  try {
    Form = LoadFormFile(FileName, Err);
  } catch (const Exception& E) {
    Err << "tavrel view: " << FileName << ": " << E.Message() << "\n";
    return ExitUsage;
  }
  try {
    Display = std::make_unique<TSdlBackend>();
  } catch (const Exception& E) {
    Err << "tavrel view: " << E.Message() << " (try: tavrel render " << FileName
        << " -o OUT.png)\n";
    return ExitUsage;
  }
  Display->SetDialogRunner(RunDialogForm);
  try {
    Application().SetMainForm(Form.get());
    Form->Show();
    Application().Run();
    Application().SetMainForm(nullptr);
    Form.reset();
  } catch (const Exception& E) {
    Application().SetMainForm(nullptr);
    Err << "tavrel view: " << FileName << ": " << E.Message() << "\n";
    return ExitFailure;
  }
  return ExitOk;
}

} // namespace TavrelCli
