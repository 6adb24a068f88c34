// tavrel render: paints a form file headless and writes its client area as PNG.
#include "Host/HeadlessRender.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/PngImage.h"
#include "Tavrel/Unit.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FormInput.h"

#include <optional>
#include <ostream>

namespace TavrelCli {

using namespace Platform;
using TavrelHost::TAfterStep;
using TavrelHost::TMouseStep;
using TavrelHost::TRenderStep;

namespace {

constexpr const char* RenderUsage =
    "usage: tavrel render [FORM] -o OUT.png [--size WxH] [--mouse X,Y] [--after MS]...\n\n"
    "Loads a form file (text or binary; the built-in demo when none is given), lays it out,\n"
    "paints it without a screen and writes its client area as PNG.\n"
    "  --size WxH   the client size to render at (default: the form's ClientWidth x "
    "ClientHeight)\n"
    "  --mouse X,Y  move the mouse to the client point X,Y of the form\n"
    "  --after MS   let MS milliseconds pass on the virtual clock, firing timers\n"
    "--mouse and --after may each be given several times; they apply in the order given,\n"
    "before the picture is taken. For instance, a glyph button of the demo lit under the\n"
    "mouse, then one step into its fade:\n"
    "  tavrel render -o lit.png --mouse 184,284\n"
    "  tavrel render -o fading.png --mouse 184,284 --mouse 10,10 --after 50\n";

// The virtual clock moves at most this far in one run (an hour).
constexpr long MaxAfter = 3600 * 1000;

constexpr long MaxRenderSide = 16384;

struct TRenderOptions {
  std::string Input;
  std::string Output;
  std::optional<TPoint> Size;
  std::vector<TRenderStep> Steps;
};

TPoint ParseSize(const std::string& Text) {
  const auto X = Text.find_first_of("xX");
  if (X == std::string::npos) throw EArgumentError("--size needs WxH, not '" + Text + "'");
  return {static_cast<Integer>(ParseInteger("--size", Text.substr(0, X), 1, MaxRenderSide)),
          static_cast<Integer>(ParseInteger("--size", Text.substr(X + 1), 1, MaxRenderSide))};
}

// Returns an error text, or nothing when the arguments are complete.
std::optional<std::string> ParseArguments(const std::vector<std::string>& Args,
                                          TRenderOptions& Options) {
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A == "-o") {
      if (I + 1 == Args.size()) return "-o needs a file name";
      Options.Output = Args[++I];
    } else if (A == "--size") {
      if (I + 1 == Args.size()) return "--size needs WxH";
      Options.Size = ParseSize(Args[++I]);
    } else if (A == "--mouse") {
      if (I + 1 == Args.size()) return "--mouse needs X,Y";
      Options.Steps.push_back(TMouseStep{ParsePoint(A, Args[++I])});
    } else if (A == "--after") {
      if (I + 1 == Args.size()) return "--after needs a number of milliseconds";
      Options.Steps.push_back(
          TAfterStep{static_cast<DWORD>(ParseInteger(A, Args[++I], 0, MaxAfter))});
    } else if (!A.empty() && A[0] == '-') {
      return "unknown option '" + A + "'";
    } else if (Options.Input.empty()) {
      Options.Input = A;
    } else {
      return "more than one form file given";
    }
  }
  if (Options.Output.empty()) return "-o OUT.png is required";
  return std::nullopt;
}

} // namespace

int RunRender(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (!Args.empty() && (Args[0] == "--help" || Args[0] == "-h")) {
    Out << RenderUsage;
    return ExitOk;
  }
  TRenderOptions Options;
  try {
    if (auto Problem = ParseArguments(Args, Options)) {
      Err << "tavrel render: " << *Problem << "\n" << RenderUsage;
      return ExitUsage;
    }
  } catch (const EArgumentError& E) {
    Err << "tavrel render: " << E.Message() << "\n";
    return ExitUsage;
  }
  try {
    THeadlessBackend Headless;
    // The layer controls' unit starts as it does when its package loads: it registers its
    // classes for the reader and creates the fade timer.
    Tavrel::TUnitScope Layers;
    TavrelHost::TLoadedForm Loaded = LoadFormArgument(Options.Input, Err);
    const std::unique_ptr<TDibSection> Picture =
        TavrelHost::RenderFormHeadless(*Loaded.Form, Headless, Options.Size, Options.Steps);
    Loaded.Form.reset();
    SavePngFile(*Picture, false, Options.Output);
  } catch (const Exception& E) {
    Err << "tavrel render: " << FormDisplayName(Options.Input) << ": " << E.Message() << "\n";
    return ExitUsage;
  }
  return ExitOk;
}

} // namespace TavrelCli
