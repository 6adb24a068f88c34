// tavrel design: the form designer, in real windows or headless with scripted steps.
#include "FormDesigner/DesignerShot.h"
#include "FormDesigner/DesignerWindows.h"
#include "Host/PropertyText.h"
#include "Host/SetStep.h"
#include "Host/WindowRun.h"
#include "Platform/Controls/Application.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/DesignPackages.h"
#include "apps/tavrel/DisplayOpening.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/FormInput.h"
#include "apps/tavrel/InputFiles.h"
#include "apps/tavrel/PictureOutput.h"
#include "apps/tavrel/WindowSteps.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>
#include <variant>

namespace TavrelCli {

using namespace Platform;
using namespace TavrelDesigner;

namespace {

constexpr TCommandText DesignText = {
    "design",
    "design a form file: palette, object inspector, grab handles, undo, save",
    R"(Opens FORM in the form designer (a new, empty form when there is no such file), with the
package's controls on the palette page "Tavrel" beside the standard controls. Click to select,
drag to move or resize on an 8-pixel grid (Alt ignores it), choose a class on the palette and
click on the form to add one, Delete deletes, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+S saves the
form in the kind of file it came from. Shift- or Ctrl-click, or a rubber band over the form,
selects several; the arrows nudge by a pixel (Ctrl: by the grid; Shift: resize), Escape selects
the parent; Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+D cut, copy, paste and duplicate through the
system clipboard as text. The bars beside the palette hold the file commands and the align
tools; the right button opens the form's context menu; the tree above the inspector lists
every component. Closing with unsaved changes asks.)",
    R"(With --headless no window opens; the steps apply in the order given, as the palette, the
inspector and the mouse would do them, and any step that cannot be done ends the command with
exit status 2 and one line naming it, saving nothing. --save writes the form as it is at that
step once every step has succeeded. For instance:
  tavrel design form.dfm --headless --add TLayer --at 16,16 --set Color=clRed --move 8,0 --save
  tavrel design form.dfm --headless --select Layer1 -o designer.png
  tavrel design form.dfm --headless --add TLayer --at 96,96 --select Layer1,Layer2 --align tops --save)",
};

// At is empty when --add is parsed and is filled by the --at that follows; RunDesign refuses a
// step that still lacks it.
struct TAddStep {
  std::string Class;
  std::optional<TPoint> At;
};
struct TSelectStep {
  std::vector<std::string> Names; // several together, or the one (the form's name: the form)
};
struct TSetStep {
  std::string Property, Value;
};
struct TMoveStep {
  TPoint Delta;
};
struct TSizeStep {
  TPoint Size;
};
// This type and the next carry no data: the type alone picks the overload in TStepRunner.
struct TDeleteStep {};
struct TSaveStep {};
// An align or size tool, or (no tool) bringing to the front or sending to the back.
struct TAlignStep {
  std::optional<TAlignTool> Tool;
  bool Front = false;
};
// Copy, cut, paste and duplicate differ only in the host method to call, so one step type holds a
// pointer to it.
struct TClipboardStep {
  void (TDesignerHost::*Command)();
};
using TDesignAction = std::variant<TAddStep, TSelectStep, TSetStep, TMoveStep, TSizeStep,
                                   TDeleteStep, TSaveStep, TAlignStep, TClipboardStep>;

struct TDesignStep {
  std::string Text; // the step as given, for messages
  TDesignAction Action;
};

// Steps holds the actions in command line order, which is the order they are applied in.
struct TDesignOptions {
  std::string Input;
  bool Headless = false;
  std::string Output;
  TPictureOutput Picture;
  std::vector<TDesignStep> Steps;
};

// The position is a separate option, so the step starts without one and PlaceLastAdd completes it.
TDesignStep ParseAddStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, TAddStep{Text, std::nullopt}};
}
// Cuts the text at commas into at least one name. "Layer1,Layer2" gives Comma 6, then Start 7 and
// Comma 13, the end of the text, and Start 14 ends the loop.
TDesignStep ParseSelectStep(const std::string& Option, const std::string& Text) {
  TSelectStep Step;
  // The <= matters: with < an empty text or a trailing comma, as in "Layer1,", would end the loop
  // unnoticed. This way Start equals the size once more, Comma equals Start, and the empty name is
  // refused.
  for (std::size_t Start = 0; Start <= Text.size();) {
    const std::size_t Comma = std::min(Text.find(',', Start), Text.size());
    if (Comma == Start) throw EArgumentError(Option + " needs NAME[,NAME...], not '" + Text + "'");
    Step.Names.push_back(Text.substr(Start, Comma - Start));
    Start = Comma + 1;
  }
  return {Option + " " + Text, Step};
}
// "front" and "back" are not among the align tools, so they are recognised first and stored
// without a tool. The error lists the names from AlignTools, which keeps the message in step with
// the tools there are.
TDesignStep ParseAlignStep(const std::string& Option, const std::string& Text) {
  if (Text == "front" || Text == "back")
    return {Option + " " + Text, TAlignStep{{}, Text == "front"}};
  const std::optional<TAlignTool> Tool = FindAlignTool(Text);
  if (!Tool) {
    std::string Names;
    for (TAlignTool T : AlignTools())
      Names += std::string(AlignToolName(T)) + ", ";
    throw EArgumentError(Option + " takes " + Names + "front or back, not '" + Text + "'");
  }
  return {Option + " " + Text, TAlignStep{Tool, false}};
}
TDesignStep ParseSetStep(const std::string& Option, const std::string& Text) {
  // Splits at the first '=', so the value may hold more of them: "Caption=a=b" sets Caption to
  // "a=b". "Caption=" is accepted with an empty value, "=a" is refused for want of a property.
  const auto Equals = Text.find('=');
  if (Equals == std::string::npos || Equals == 0)
    throw EArgumentError(Option + " needs PROP=VALUE, not '" + Text + "'");
  return {Option + " " + Text, TSetStep{Text.substr(0, Equals), Text.substr(Equals + 1)}};
}
TDesignStep ParseMoveStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, TMoveStep{ParsePoint(Option, Text)}};
}
TDesignStep ParseSizeStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, TSizeStep{ParseSize(Option, Text, MaxCoordinate)}};
}

// --at belongs to the --add just before it.
void PlaceLastAdd(std::vector<TDesignStep>& Steps, const std::string& Text) {
  // Only the very last step is looked at, so --add TLayer --move 8,0 --at 16,16 is refused, and so
  // is a second --at for the same --add. This depends on steps being appended while the command
  // line is read.
  TAddStep* Add = Steps.empty() ? nullptr : std::get_if<TAddStep>(&Steps.back().Action);
  if (Add == nullptr || Add->At) throw EArgumentError("--at must follow an --add");
  Add->At = ParsePoint("--at", Text);
  // Messages then show the whole step, such as "--add TLayer --at 16,16".
  Steps.back().Text += " --at " + Text;
}

// Applies steps to the designer, with one overload for each alternative of TDesignAction; a new
// kind of step needs one here too. It only refers to the host, which must outlive it, and collects
// what --save asks for in Saved.
class TStepRunner {
public:
  explicit TStepRunner(TDesignerHost& Host) : FHost(Host) {}

  // At is dereferenced unchecked, relying on RunDesign having refused every --add without a
  // position.
  void operator()(const TAddStep& S) { FHost.Add(S.Class, *S.At); }
  void operator()(const TSelectStep& S) {
    // ParseSelectStep never yields an empty list, so front() is valid here.
    if (S.Names.size() == 1) return FHost.Select(S.Names.front());
    FHost.SelectMany(S.Names);
  }
  void operator()(const TAlignStep& S) {
    if (S.Tool) return FHost.Surface().AlignSelection(*S.Tool);
    S.Front ? FHost.Surface().BringSelectionToFront() : FHost.Surface().SendSelectionToBack();
  }
  void operator()(const TClipboardStep& S) { (FHost.*S.Command)(); }
  // The value is read as render's --set reads it, then given to the inspector as its text; a
  // file (@FILE) is loaded into the property as render loads one.
  void operator()(const TSetStep& S) {
    // The file goes to the component the inspector shows. When that is null or not a TComponent
    // the cast gives null, and the form's own name is used. ApplySetStep works on the form
    // directly instead of through the inspector, hence the ChangeBy around it.
    if (!S.Value.empty() && S.Value.front() == '@') {
      const auto* Inspected = dynamic_cast<const TComponent*>(FHost.Inspector().Component());
      const std::string Name = Inspected != nullptr ? Inspected->Name() : FHost.Form().Name();
      return FHost.ChangeBy([&] {
        TavrelHost::ApplySetStep(FHost.Form(), {Name, S.Property, S.Value});
      });
    }
    // The property's kind decides how the value is turned into the inspector's text, so its row is
    // looked up before the value is set.
    const TPropInfo& Property = FHost.Inspector().Row(S.Property).Editor->GetPropInfo();
    FHost.SetProperty(S.Property, TavrelHost::InspectorPropertyText(Property.Kind, S.Value));
  }
  void operator()(const TMoveStep& S) { FHost.Surface().MoveSelection(S.Delta.X, S.Delta.Y); }
  void operator()(const TSizeStep& S) { FHost.Surface().SizeSelection(S.Size.X, S.Size.Y); }
  void operator()(const TDeleteStep&) { FHost.Surface().DeleteSelection(); }
  // Keeps the bytes in memory and writes no file. A second --save replaces the first, and steps
  // after the last --save do not reach the form file.
  void operator()(const TSaveStep&) { Saved = FHost.Document().FileBytes(); }

  std::optional<std::vector<Byte>> Saved;

private:
  TDesignerHost& FHost;
};

// An inherited form whose ancestors do not load is designed against its own inherited records.
void MentionAncestorError(const TDesignerHost& Host, const std::string& FormFile,
                          std::ostream& Err) {
  if (!Host.Document().AncestorError().empty())
    Err << "tavrel design: " << FormFile << ": designed without its ancestors, which do not load: "
        << Host.Document().AncestorError() << "\n";
}

// Runs the steps against windows on a headless backend, then writes the picture and the form. A
// step that fails leaves by an exception before either is written.
int RunHeadless(const TDesignOptions& Options, std::ostream& Err) {
  std::optional<std::vector<Byte>> Content = ReadFormToDesign(Options.Input, true);
  // Declared before the host and the windows, so that it is destroyed after both.
  THeadlessBackend Headless;
  TDesignerHost Host(Options.Input, DesignPackages(), std::move(Content));
  MentionAncestorError(Host, Options.Input, Err);
  TDesignerWindows Windows(Host);
  Windows.Show();
  // Handles what showing the windows has queued, so that the first step meets a settled designer.
  Application().ProcessMessages();
  TStepRunner Runner(Host);
  RunWindowSteps(Options.Steps, Runner);
  // The picture shows the designer after the last step, whereas Saved holds the form as it was at
  // --save. It is written first, so a picture that cannot be written also leaves the form file
  // unchanged.
  if (!Options.Output.empty()) {
    const std::unique_ptr<TBitmap> Shot = DesignerShot(Windows, Headless);
    WritePicture(*Shot->Handle(), Options.Output,
                 ChoosePictureFormat(Options.Output, Options.Picture), Options.Picture);
  }
  if (Runner.Saved)
    AgainstFile(Options.Input == StandardStreamName ? "standard output" : Options.Input,
                [&] { WriteFileAtomically(Options.Input, *Runner.Saved); });
  return ExitOk;
}

// Where unsaved changes go when the designer is ended from outside (SIGTERM, SIGINT: the
// display's event loop turns both into a quit request) rather than closed: beside the form, a
// hidden file of the same kind, ".NAME.recovered.EXT".
std::filesystem::path RecoveryCopyName(const std::string& FormFile) {
  const std::filesystem::path Form(FormFile);
  // "forms/main.dfm" gives "forms/.main.recovered.dfm". Only the last extension is split off, and
  // a name without a directory gives a copy in the current one.
  return Form.parent_path() /
         ("." + Form.stem().string() + ".recovered" + Form.extension().string());
}

void MentionRecoveryCopy(const std::string& FormFile, std::ostream& Err) {
  std::error_code Error;
  const std::filesystem::path Copy = RecoveryCopyName(FormFile);
  // The overload with an error code does not throw: when the directory cannot be examined, the
  // answer is simply no and the designer opens without the notice.
  if (std::filesystem::exists(Copy, Error))
    Err << "tavrel design: " << FormFile
        << ": a recovery copy of unsaved changes exists: " << Copy.string() << "\n";
}

// The message comes after the write, so it is not printed when writing the copy fails.
void WriteRecoveryCopy(TDesignerHost& Host, const std::string& FormFile, std::ostream& Err) {
  const std::filesystem::path Copy = RecoveryCopyName(FormFile);
  AgainstFile(Copy.string(),
              [&] { WriteFileAtomically(Copy.string(), Host.Document().FileBytes()); });
  Err << "tavrel design: " << FormFile << ": ended with unsaved changes; they are kept in "
      << Copy.string() << "\n";
}

// Opens the display before reading the form, so that without one the user gets the hint about
// --headless and exit status 1 at once. After the event loop ends it decides whether unsaved
// changes need a recovery copy.
int RunInWindows(const TDesignOptions& Options, std::ostream& Err) {
  // Declared outside the try block because the display must last until the designer's windows are
  // gone.
  std::unique_ptr<TavrelHost::TWindowHost> Display;
  try {
    Display = OpenDisplay();
  } catch (const Exception& E) {
    Err << "tavrel design: " << E.Message() << " (try: tavrel design " << Options.Input
        << " --headless ...)\n";
    return ExitFailure;
  }
  // A form from the standard input has no file to put a recovery copy beside, so it gets neither
  // the notice nor a copy.
  const bool FromFile = Options.Input != StandardStreamName;
  if (FromFile) MentionRecoveryCopy(Options.Input, Err);
  TDesignerHost Host(Options.Input, DesignPackages(), ReadFormToDesign(Options.Input, true));
  MentionAncestorError(Host, Options.Input, Err);
  TDesignerWindows Windows(Host);
  bool Closed = false; // by the user, who was asked about unsaved changes
  // Capturing the local by reference works because Run returns before Closed goes out of scope.
  Windows.OnClosed = [&Closed] {
    Closed = true;
    Application().Terminate();
  };
  Windows.PlaceForm();
  Windows.Show();
  Application().Run();
  // Closed still false means the loop was ended from outside and nobody was asked about the
  // changes. After an ordinary close the user has already decided, and a copy would bring back
  // changes they chose to drop.
  if (!Closed && FromFile && Host.Modified()) WriteRecoveryCopy(Host, Options.Input, Err);
  return ExitOk;
}

// Checks the command line as a whole before a form is read or a window opened, then picks one of
// the two ways to run.
int RunDesign(const TDesignOptions& Options, std::ostream& Err) {
  if (!Options.Headless && (!Options.Steps.empty() || !Options.Output.empty()))
    throw EArgumentError("steps and -o need --headless");
  // Can only be tested now: while parsing, an --add is stored before it is known whether --at
  // follows.
  for (const TDesignStep& Step : Options.Steps)
    if (const auto* Add = std::get_if<TAddStep>(&Step.Action); Add && !Add->At)
      throw EArgumentError(Step.Text + " needs --at X,Y after it");
  // The result is dropped on purpose. The call is there so that an unusable output name is refused
  // before any step runs; RunHeadless chooses the format again when it writes.
  if (!Options.Output.empty()) ChoosePictureFormat(Options.Output, Options.Picture);
  return AgainstFile(InputDisplayName(Options.Input), [&] {
    return Options.Headless ? RunHeadless(Options, Err) : RunInWindows(Options, Err);
  });
}

} // namespace

// Declares the options and returns the action that owns them. Step options run their callbacks
// during the parse, the others bind to fields that RunDesign reads afterwards.
TCommand AddDesignCommand(CLI::App& Program) {
  const auto Options = std::make_shared<TDesignOptions>();
  CLI::App* Command = AddCommandParser(Program, DesignText);
  Command
      ->add_option("FORM", Options->Input,
                   "the form file (created when saved if missing); - reads the standard "
                   "input and --save then writes to the standard output")
      ->required();
  Command->add_flag("--headless", Options->Headless, "no window: apply the steps, then stop");
  AddOutputOption(*Command, Options->Output,
                  "a picture of the designer's windows (.png, .bmp, .jpg; - for the standard "
                  "output)");
  AddPictureOutputOptions(*Command, Options->Picture);
  // The callbacks below capture this reference, which stays valid for as long as the returned
  // action holds Options.
  auto& Steps = Options->Steps;
  AddStepOption(*Command, "--add", "CLASS", "step: choose CLASS on the palette ...", Steps,
                ParseAddStep);
  // Not a step of its own: it completes the last one. It has to run as soon as it is read, because
  // CLI11 otherwise calls the callbacks after parsing, option by option, and in --add A --at 1,1
  // --add B --at 2,2 both positions would meet the same last step.
  Command
      ->add_option_function<std::string>(
          "--at", [&Steps](const std::string& Text) { PlaceLastAdd(Steps, Text); },
          "... and click at the client point X,Y of the form (on the grid)")
      ->type_name("X,Y")
      ->trigger_on_parse();
  AddStepOption(*Command, "--select", "NAME[,NAME...]",
                "step: select the component NAME (the form's name selects the form), or several "
                "together (the first is the align tools' reference)",
                Steps, ParseSelectStep);
  AddStepOption(*Command, "--align", "TOOL",
                "step: an align or size tool on the selection (lefts, centres, rights, tops, "
                "middles, bottoms, same-width, same-height, space-across, space-down), or front "
                "or back",
                Steps, ParseAlignStep);
  // These take no value, so AddStepOption does not fit; the flag itself serves as the step's text.
  // The lambda copies Flag and Run by name, since the list is gone when the parser calls it and
  // C++17 does not let structured bindings be captured directly.
  for (const auto& [Flag, Run, Help] :
       {std::tuple{"--copy", &TDesignerHost::Copy, "step: copy the selection to the clipboard"},
        std::tuple{"--cut", &TDesignerHost::Cut, "step: cut the selection to the clipboard"},
        std::tuple{"--paste", &TDesignerHost::Paste,
                   "step: paste the clipboard's components onto the selection or beside it"},
        std::tuple{"--duplicate", &TDesignerHost::Duplicate,
                   "step: a copy of the selection a grid step away"}})
    Command
        ->add_flag_callback(
            Flag,
            [&Steps, Flag = Flag, Run = Run] {
              Steps.push_back({Flag, TClipboardStep{Run}});
            },
            Help)
        ->trigger_on_parse();
  AddStepOption(*Command, "--set", "PROP=VALUE",
                "step: set a property of the selection, the value read as render's --set reads it "
                "(Font.Height=-11, Caption=Hello world, Color=#FF0000)",
                Steps, ParseSetStep);
  AddStepOption(*Command, "--move", "DX,DY", "step: move the selection by DX,DY pixels", Steps,
                ParseMoveStep);
  AddStepOption(*Command, "--size", "WxH", "step: give the selection the size WxH", Steps,
                ParseSizeStep);
  // Triggered while parsing like the other steps, so that --delete keeps its place among them.
  Command
      ->add_flag_callback(
          "--delete",
          [&Steps] {
            Steps.push_back({"--delete", TDeleteStep{}});
          },
          "step: delete the selection and the controls on it")
      ->trigger_on_parse();
  // May be given more than once, and its place counts: --save --move 8,0 stores the form as it was
  // before the move.
  Command
      ->add_flag_callback(
          "--save",
          [&Steps] {
            Steps.push_back({"--save", TSaveStep{}});
          },
          "step: save the form as it is now (written once every step has succeeded)")
      ->trigger_on_parse();
  // Only Err is passed on: a form or picture sent to "-" is written by name through the file
  // functions, not through the Out stream.
  return {Command,
          [Options](std::ostream&, std::ostream& Err) { return RunDesign(*Options, Err); }};
}

} // namespace TavrelCli
