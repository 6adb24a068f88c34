// tavrel inspect: the properties of a form's components as the object inspector shows them,
// or the component palette.
#include "FormDesigner/DesignerHost.h"
#include "FormDesigner/LoadedPackages.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/DesignPackages.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/FormInput.h"
#include "apps/tavrel/InputFiles.h"

#include <ostream>
#include <strings.h>

namespace TavrelCli {

using namespace Platform;
using namespace TavrelDesigner;

namespace {

constexpr TCommandText InspectText = {
    "inspect",
    "print a form's properties as the object inspector shows them, or the palette",
    R"(Prints each component's published properties as the designer's object inspector shows
them, one line each in published order: NAME.PROP = VALUE, the properties of nested objects
as NAME.Font.Height = -11. The form comes first, then its components; NAME limits the lines
to one of them. --palette prints the component palette instead, one line per page.)",
    R"(For instance:
  tavrel inspect examples/demo.dfm Backdrop
  tavrel inspect --palette)",
};

// Filled by the parser and read by RunInspect. An empty Input or Name means that the argument was
// not given.
struct TInspectOptions {
  std::string Input;
  std::string Name;
  bool Palette = false;
};

void PrintLines(std::ostream& Out, const std::vector<std::string>& Lines) {
  for (const std::string& Line : Lines)
    Out << Line << '\n';
}

// The locals are destroyed in reverse order, so the packages go before the registrations and the
// backend set up ahead of them.
int PrintPalette(std::ostream& Out) {
  THeadlessBackend Headless;
  TStandardRegistrations Standard;
  TLoadedPackages Packages(DesignPackages());
  PrintLines(Out, PaletteLines(TPaletteModel(Packages.Packages())));
  return ExitOk;
}

int PrintForm(const TInspectOptions& Options, std::ostream& Out) {
  // The input is read before the backend and the designer host are built, so an unreadable form
  // fails before that work. The content is then moved into the host and must not be used here
  // afterwards.
  std::optional<std::vector<Byte>> Content = ReadFormToDesign(Options.Input, false);
  THeadlessBackend Headless;
  TDesignerHost Host(Options.Input, DesignPackages(), std::move(Content));
  TDesignForm& Form = Host.Form();
  if (!Options.Name.empty()) {
    // The form's own name is tried first, without regard to case; any other name is looked up
    // among its components. Either way One points at an object the host holds, so it is valid only
    // while Host lives.
    TComponent* One = strcasecmp(Options.Name.c_str(), Form.Name().c_str()) == 0
                          ? &Form
                          : Form.FindComponent(Options.Name);
    if (One == nullptr) throw EArgumentError("the form has no component named " + Options.Name);
    PrintLines(Out, InspectorLines(*One));
    return ExitOk;
  }
  // Without NAME the form's lines come first, then those of each component in index order.
  PrintLines(Out, InspectorLines(Form));
  for (int I = 0; I < Form.ComponentCount(); ++I)
    PrintLines(Out, InspectorLines(*Form.Components(I)));
  return ExitOk;
}

// Both argument checks stand outside AgainstFile. What PrintForm throws, including the error for
// an unknown NAME, passes through it under the input's display name.
int RunInspect(const TInspectOptions& Options, std::ostream& Out) {
  if (Options.Palette) {
    // Testing Input is enough to catch a stray NAME too: positional arguments fill in order, so in
    // "inspect --palette Backdrop" the word lands in FORM.
    if (!Options.Input.empty()) throw EArgumentError("--palette takes no form");
    return PrintPalette(Out);
  }
  if (Options.Input.empty()) throw EArgumentError("a form file or --palette is needed");
  return AgainstFile(InputDisplayName(Options.Input), [&] { return PrintForm(Options, Out); });
}

} // namespace

TCommand AddInspectCommand(CLI::App& Program) {
  // The parser writes into these options after this function has returned, and the command reads
  // them later still. The lambda's copy of the shared pointer keeps them alive; a local object
  // would leave the bound references dangling.
  const auto Options = std::make_shared<TInspectOptions>();
  CLI::App* Command = AddCommandParser(Program, InspectText);
  Command->add_option("FORM", Options->Input, "the form file, - for the standard input");
  Command->add_option("NAME", Options->Name, "only this component (the form's name: the form)");
  Command->add_flag("--palette", Options->Palette, "print the palette's pages and classes");
  return {Command,
          [Options](std::ostream& Out, std::ostream&) { return RunInspect(*Options, Out); }};
}

} // namespace TavrelCli
