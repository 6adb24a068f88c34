// tavrel render: paints a form file headless and writes its client area as a picture.
#include "Host/HeadlessRender.h"
#include "Host/SetStep.h"
#include "Tavrel/Unit.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/ClockSteps.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/FormInput.h"
#include "apps/tavrel/PictureOutput.h"

#include <memory>
#include <optional>

namespace TavrelCli {

using namespace Platform;
using TavrelHost::TAfterStep;
using TavrelHost::TMouseStep;
using TavrelHost::TRenderStep;
using TavrelHost::TSetStep;

namespace {

constexpr TCommandText RenderText = {
    "render",
    "paint a form file headless and write it as a picture",
    R"(Loads a form file (text or binary; the built-in demo when none is given), lays it out,
paints it without a screen and writes its client area as PNG, a 24-bit bitmap or JPEG (by
--format or the output's extension).)",
    R"(The steps (--mouse, --after, --set) may each be given several times; they apply in the
order given, after the form is shown and before the picture is taken. For instance, a glyph
button of the demo lit under the mouse, then one step into its fade, and the demo with its
framed layer hidden and its tint in another colour:
  tavrel render -o lit.png --mouse 184,284
  tavrel render -o fading.png --mouse 184,284 --mouse 10,10 --after 50
  tavrel render -o changed.png --set Framed.Visible=False --set Tinted.Color=clMaroon
An unknown component, property or value, or a file that does not load, is an error.)",
};

constexpr long MaxRenderSide = 16384;

// All three kinds of step share the one vector Steps, which keeps their order relative to each
// other; a list for each kind would lose it.
struct TRenderOptions {
  std::string Input;
  std::string Output;
  std::optional<TPoint> Size;
  std::vector<TRenderStep> Steps;
  TBudgetOptions Budget;
  TPictureOutput Picture;
};

// NAME.PROP=VALUE; whether the component, property and value exist is known only once the form
// is loaded, when the step applies.
TRenderStep ParseSetStep(const std::string& Option, const std::string& Text) {
  // The first dot and the first equals sign divide the text, so the value may contain either.
  // "Framed.Visible=False" has its dot at 6 and its equals sign at 14, giving "Framed", "Visible"
  // and "False". A nested property stays whole: "Label.Font.Height=-11" gives "Label" and
  // "Font.Height".
  const std::size_t Equals = Text.find('=');
  const std::size_t Dot = Text.find('.');
  // Refuses an empty name (".Color=1"), an empty property ("A.=1", where Dot + 1 equals Equals)
  // and a dot found only in the value ("Width=1.5"). An empty value passes: "A.Caption=" sets the
  // property from an empty string.
  if (Equals == std::string::npos || Dot == 0 || Dot == std::string::npos || Dot + 1 >= Equals)
    throw EArgumentError(Option + " needs NAME.PROP=VALUE, not '" + Text + "'");
  return TSetStep{Text.substr(0, Dot), Text.substr(Dot + 1, Equals - Dot - 1),
                  Text.substr(Equals + 1)};
}

int RunRender(const TRenderOptions& Options, std::ostream& Err) {
  // A scope object, kept in a named local so that it lasts until the function returns and spans
  // the loading of the form, its steps and the writing of the picture.
  const TDecodeLimitsScope Budget(CommandDecodeLimits(Options.Budget));
  // Settled before the form is loaded, so a wrong output name or an unfitting picture option fails
  // before any painting.
  const TPictureFormat Format = ChoosePictureFormat(Options.Output, Options.Picture);
  // The check takes pointers, which point into Options.Steps and stay valid because Options is
  // const here. It looks at the steps together, before the first of them runs.
  std::vector<const TRenderStep*> Clock;
  for (const TRenderStep& Step : Options.Steps)
    Clock.push_back(&Step);
  CheckTotalVirtualTime(Clock);
  THeadlessBackend Headless;
  // The layer controls' unit starts as it does when its package loads: it registers its
  // classes for the reader and creates the fade timer.
  Tavrel::TUnitScope Layers;
  const std::string FormName = FormDisplayName(Options.Input);
  // Declared after the backend and the unit scope, so the form is destroyed before either of them.
  // Moving it above them would let it outlive the unit that registers its classes.
  TavrelHost::TLoadedForm Loaded = LoadFormArgument(Options.Input, Err);
  // Painting, with its steps, runs inside AgainstFile under the form's name. The picture is
  // written after it, so an error in writing does not pass through that call.
  const std::unique_ptr<TDibSection> Picture = AgainstFile(FormName, [&] {
    try {
      return TavrelHost::RenderFormHeadless(*Loaded.Form, Headless, Options.Size, Options.Steps);
    } catch (const TavrelHost::ESetStepError& E) {
      // A --set that cannot be applied is a mistake on the command line, although it shows only
      // once the form is loaded, so it becomes an argument error. Other exceptions leave the inner
      // try unchanged.
      throw EArgumentError(E.Message());
    }
  });
  WritePicture(*Picture, Options.Output, Format, Options.Picture);
  return ExitOk;
}

} // namespace

TCommand AddRenderCommand(CLI::App& Program) {
  const auto Options = std::make_shared<TRenderOptions>();
  CLI::App* Command = AddCommandParser(Program, RenderText);
  Command->add_option("FORM", Options->Input,
                      "the form file, - for the standard input (default: the built-in demo)");
  // Required, so ChoosePictureFormat always has an output name or "-" to go by.
  AddOutputOption(*Command, Options->Output, "the picture to write (.png, .bmp, .jpg)")->required();
  AddPictureOutputOptions(*Command, Options->Picture);
  AddParsedOption(*Command, "--size", "WxH",
                  "the client size to render at (default: the form's ClientWidth x "
                  "ClientHeight)",
                  Options->Size, [](const std::string& Option, const std::string& Text) {
                    return ParseSize(Option, Text, MaxRenderSide);
                  });
  // The three step options below append to the same Options->Steps, each with its own parser.
  AddStepOption(*Command, "--mouse", "X,Y", "step: move the mouse to the client point X,Y",
                Options->Steps, ParseMouseStep);
  AddStepOption(*Command, "--after", "MS",
                "step: let MS milliseconds pass on the virtual clock, firing timers",
                Options->Steps, ParseAfterStep);
  AddStepOption(*Command, "--set", "NAME.PROP=VALUE",
                "step: set a published property of component NAME (or of the form) at run "
                "time, the value as tavrel inspect prints it or as a text form file writes it "
                "(clRed, #RRGGBB, 'It''s'); @FILE loads a channel or picture property from a "
                "file",
                Options->Steps, ParseSetStep);
  AddBudgetOptions(*Command, Options->Budget);
  return {Command,
          [Options](std::ostream&, std::ostream& Err) { return RunRender(*Options, Err); }};
}

} // namespace TavrelCli
