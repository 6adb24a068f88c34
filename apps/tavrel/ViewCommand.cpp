// tavrel view: shows a form file in a real window and runs it until the window is closed.
#include "Host/WindowRun.h"
#include "Platform/Core/Exceptions.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/DisplayOpening.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/FormInput.h"

#include <memory>
#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

constexpr TCommandText ViewText = {
    "view",
    "show a form file in a window until it is closed",
    R"(Loads a form file (text or binary; the built-in demo when none is given) and shows it in
a window until the window is closed: glyph buttons light under the mouse and fade when it
leaves, clicks pass through transparent parts, and a scrolling picture follows a drag.
With --watch the form is loaded again each time its file is written, in the same place on the
screen; a form that fails to load leaves the last good one showing, with the error in the
window's title and in one line on the standard error.)",
    "Without a display, tavrel render [FORM] -o OUT.png paints it to a file instead.",
};

struct TViewOptions {
  std::string Input;
  TBudgetOptions Budget;
  bool Watch = false;
};

// Takes the loaded form by value because ownership of it moves on, to the display or to the
// watched view. It returns once Run does.
int RunShown(const TViewOptions& Options, TavrelHost::TWindowHost& Display,
             TavrelHost::TLoadedForm Loaded, std::ostream& Err) {
  if (!Options.Watch) {
    Display.Run(std::move(Loaded.Form));
    return ExitOk;
  }
  // The view gets two callbacks: one loads the same input again and keeps only the form, the other
  // prints a line and flushes it at once, while the window is still open. Both capture by
  // reference, which holds because Options and Err outlive this call.
  TavrelHost::TWatchedView View(
      Options.Input, std::move(Loaded.Form),
      [&] { return LoadFormArgument(Options.Input, Err).Form; },
      [&Err](const std::string& Line) { Err << "tavrel view: " << Line << std::endl; });
  Display.Run(View);
  return ExitOk;
}

int RunView(const TViewOptions& Options, std::ostream& Err) {
  // An empty input means the built-in demo and "-" the standard input; neither is a file that can
  // be written again and reloaded.
  if (Options.Watch && (Options.Input.empty() || Options.Input == "-"))
    throw EArgumentError("--watch needs a form file to watch");
  // Still in force while the window runs, so the forms that --watch loads again come under the
  // same limits as the first.
  const TDecodeLimitsScope Budget(CommandDecodeLimits(Options.Budget));
  const std::string FormName = FormDisplayName(Options.Input);
  // The form is read before the display is opened, so that a bad file is reported as such
  // wherever the command runs.
  TavrelHost::TLoadedForm Loaded = LoadFormArgument(Options.Input, Err);
  std::unique_ptr<TavrelHost::TWindowHost> Display;
  // Only the opening of the display is tried here, so the hint to use render appears for that
  // failure alone. For "a.dfm" it reads "try: tavrel render a.dfm -o OUT.png"; for the demo the
  // name is left out.
  try {
    Display = OpenDisplay();
  } catch (const Exception& E) {
    Err << "tavrel view: " << E.Message() << " (try: tavrel render "
        << (Options.Input.empty() ? "" : Options.Input + " ") << "-o OUT.png)\n";
    return ExitFailure;
  }
  // From here on an error concerns the running form, so the message carries its name. Errors from
  // LoadFormArgument are caught by neither try and go to the caller.
  try {
    return RunShown(Options, *Display, std::move(Loaded), Err);
  } catch (const Exception& E) {
    Err << "tavrel view: " << FormName << ": " << E.Message() << "\n";
    return ExitFailure;
  }
}

} // namespace

TCommand AddViewCommand(CLI::App& Program) {
  // Shared with the lambda returned below, since parsing and running both happen after this
  // function has ended.
  const auto Options = std::make_shared<TViewOptions>();
  CLI::App* Command = AddCommandParser(Program, ViewText);
  Command->add_option("FORM", Options->Input,
                      "the form file, - for the standard input (default: the built-in demo)");
  AddBudgetOptions(*Command, Options->Budget);
  Command->add_flag("--watch", Options->Watch,
                    "load the form again whenever its file is written, keeping the window's place");
  return {Command, [Options](std::ostream&, std::ostream& Err) { return RunView(*Options, Err); }};
}

} // namespace TavrelCli
