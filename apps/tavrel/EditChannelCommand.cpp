// tavrel edit-channel: the channel editor window on a channel file, as the channel property's
// ellipsis button opens it, in a real window or headless with scripted steps.
#include "Host/RenderStep.h"
#include "Host/WindowRun.h"
#include "Platform/Controls/Application.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel4/Package.h"
#include "TavrelReg/ChannelEdit.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/ChannelEditClosing.h"
#include "apps/tavrel/ClockSteps.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/DisplayOpening.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/InputFiles.h"
#include "apps/tavrel/PictureOutput.h"
#include "apps/tavrel/StandInFile.h"
#include "apps/tavrel/WindowSteps.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

namespace TavrelCli {

using namespace Platform;
using Channels::TChannel;
using Channels::TChannelMode;
using TavrelReg::TChannelEdit;

namespace {

constexpr TCommandText EditChannelText = {
    "edit-channel",
    "open the channel editor on a channel file",
    R"(Opens the channel editor window on the channel in FILE, exactly as a channel property's
ellipsis button opens it: an alpha channel as a mask over the checkerboard, a colour channel
as a glyph button. Import, export and clear change the channel at once; closing the window
with a changed channel asks whether to write it back to FILE (an emptied one as the empty
channel); a channel that only a failed import emptied is left unwritten.
A FILE that does not exist starts as a new, empty channel of --mode (alpha by default); an
existing file's mode is what its palette says (all grey: alpha), unless --mode is given.)",
    R"(With --headless no window opens; the steps apply in the order given, each as its tool
button with the dialog answering, and any step that cannot be done ends the command with one line
naming it (exit status 2, or 1 when a file cannot be read or written), writing nothing. For
instance:
  tavrel edit-channel mask.bmp --headless --import examples/masks/soft-disc.bmp -o editor.png)",
};

struct TImportStep {
  std::string FileName;
};
struct TExportStep {
  std::string FileName;
};
struct TClearStep {};
struct TFilterStep {};
struct TColorStep {
  TColor Color;
};
using TEditAction = std::variant<TImportStep, TExportStep, TClearStep, TFilterStep, TColorStep,
                                 TavrelHost::TRenderStep>;

// One step of the command line, kept in the order given; "--import a.bmp" has that whole text as
// Text and a TImportStep holding "a.bmp" as Action.
struct TEditStep {
  std::string Text; // the step as given, for messages
  TEditAction Action;
};

struct TEditOptions {
  std::string File;
  // Empty unless --mode was given; RunEditChannel then takes the mode from the file's palette, or
  // alpha for a new file.
  std::optional<TChannelMode> Mode;
  bool Headless = false;
  std::string Output;
  TPictureOutput Picture;
  std::vector<TEditStep> Steps;
};

// The match is exact and case-sensitive: "colour" gives the colour mode, while "Alpha" raises
// EArgumentError.
TChannelMode ParseMode(const std::string& Option, const std::string& Text) {
  if (Text == "alpha") return Channels::cmAlphaChannel;
  if (Text == "color" || Text == "colour") return Channels::cmColorChannel;
  throw EArgumentError(Option + " is alpha or color, not '" + Text + "'");
}

// Makes the parser for steps whose only argument is a file name: the text goes into TAction
// unchecked, so a bad name shows up only when the step or its write runs.
template <class TAction> auto StepWith() {
  return [](const std::string& Option, const std::string& Text) {
    return TEditStep{Option + " " + Text, TAction{Text}};
  };
}

TEditStep ParseColorStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, TColorStep{ParseColor(Option, Text)}};
}
TEditStep ParseMouseEditStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, ParseMouseStep(Option, Text)};
}
TEditStep ParseAfterEditStep(const std::string& Option, const std::string& Text) {
  return {Option + " " + Text, ParseAfterStep(Option, Text)};
}

void LoadChannelBytes(TChannel& Channel, const std::vector<Byte>& Bytes) {
  TMemoryStream Stream;
  // An empty vector may have a null data pointer, so nothing is written for it and the channel
  // loads from an empty stream.
  if (!Bytes.empty()) Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Writing leaves the position at the end; without the rewind the load would find no bytes.
  Stream.SetPosition(0);
  Channel.LoadFromFileStream(Stream);
}

// A palette that is all grey is a mask's; any colour makes the channel a glyph.
TChannelMode ModeOfFile(const std::vector<Byte>& Bytes) {
  // A throwaway channel, because the real one is constructed with its mode and so needs the answer
  // first.
  TChannel Probe(Channels::cmColorChannel);
  LoadChannelBytes(Probe, Bytes);
  // With no active content there is no palette to judge, so the file counts as alpha, the same
  // default a new file gets.
  if (!Probe.Active()) return Channels::cmAlphaChannel;
  const Byte* P = Probe.Palette();
  // Walks 256 entries of four bytes and compares the first three of each; the fourth is ignored.
  // An entry 7,7,7 is grey and the walk goes on, while 0,0,255 ends it at once with the colour
  // mode.
  for (int I = 0; I < 256; ++I, P += 4)
    if (P[0] != P[1] || P[1] != P[2]) return Channels::cmColorChannel;
  return Channels::cmAlphaChannel;
}

// The channel's saved form as bytes; RunEditChannel compares two of these to learn whether the
// steps changed anything.
std::vector<Byte> ChannelStream(const TChannel& Channel) {
  TMemoryStream Stream;
  Channel.SaveToStream(Stream);
  return Stream.Bytes();
}

void WriteChannel(const TChannel& Channel, const std::string& FileName) {
  AgainstFile(FileName == StandardStreamName ? "standard output" : FileName,
              [&] { Channel.SaveToFile(FileName); });
}

// Runs the editor's steps as its tool buttons would, with the dialogs answering.
class TEditRunner {
public:
  // Keeps references only, so the editor, the channel and the backend must outlive the runner. The
  // channel must be the one set on the editor, or exports would copy something the buttons do not
  // change.
  TEditRunner(TChannelEdit& Editor, const TChannel& Channel, THeadlessBackend& Headless)
      : FEditor(Editor), FChannel(Channel), FHeadless(Headless) {}

  // The dialogs take a file name: the standard streams pass through a file in their place.
  void operator()(const TImportStep& S) {
    if (S.FileName != StandardStreamName) return Import(S.FileName);
    // Stays in scope until Import has returned, so the path is valid throughout the button's
    // click.
    const TStandInFile Input("standard-input.bmp");
    Input.Write(AgainstFile("standard input", [] { return ReadInput(StandardStreamName); }));
    Import(Input.Path());
  }
  // The channel as it is at this step is kept and written only once every step has succeeded,
  // under the name given (the save dialog would add its default extension).
  void operator()(const TExportStep& S) {
    // The save button is not pressed, but its state is still checked, so an export fails in the
    // same cases as the button would.
    CheckAvailable(*FEditor.SBSave);
    // A copy, because later steps act on the same channel: with "--export a.bmp --clear", a.bmp
    // still gets the content from before the clear.
    auto Copy = std::make_unique<TChannel>(FChannel.Mode());
    Copy->Assign(&FChannel);
    FExports.push_back({S.FileName, std::move(Copy)});
  }
  void operator()(const TClearStep&) { Press(*FEditor.SBClear); }
  void operator()(const TFilterStep&) { Press(*FEditor.SBFilter); }
  void operator()(const TColorStep& S) {
    // Queued before the press, because the dialog that takes the answer opens inside the button's
    // click.
    FHeadless.QueueDialogAnswer({true, "", S.Color});
    Press(*FEditor.SBColor);
  }
  void operator()(const TavrelHost::TRenderStep& S) {
    TavrelHost::ApplyRenderStep(FEditor, FHeadless, S);
  }

private:
  void Import(const std::string& FileName) {
    // As with the colour, the answer has to be waiting before the click; here it carries the file
    // name.
    FHeadless.QueueDialogAnswer({true, FileName, clBlack});
    Press(*FEditor.SBOpen);
  }
  // A button that is hidden or disabled cannot be pressed: the step cannot be done.
  static void CheckAvailable(const TToolButton& Button) {
    // The message tells the two cases apart by visibility: a button that is shown but disabled is
    // put down to an empty channel, a hidden one to a colour channel.
    if (!Button.Visible() || !Button.Enabled())
      throw Exception(std::string("the button \"") + Button.Hint() + "\" is not available" +
                      (Button.Visible() ? " for an empty channel" : " for a colour channel"));
  }
  void Press(TToolButton& Button) {
    CheckAvailable(Button);
    Button.Click();
  }

public:
  // Writes the kept copies in step order. RunSteps calls it after the last step and the snapshot,
  // so an error in either leaves no export file behind.
  void WriteExports() const {
    for (const TPendingExport& E : FExports)
      AgainstFile(E.FileName == StandardStreamName ? "standard output" : E.FileName,
                  [&] { E.Channel->SaveToFile(E.FileName); });
  }

private:
  // An export waiting to be written: the name as given on the command line and the runner's own
  // copy of the channel.
  struct TPendingExport {
    std::string FileName;
    std::unique_ptr<TChannel> Channel;
  };

  TChannelEdit& FEditor;
  const TChannel& FChannel; // the one the editor edits
  THeadlessBackend& FHeadless;
  std::vector<TPendingExport> FExports;
};

// Shows the editor, applies the steps, takes the picture, and only then writes: exports first, the
// picture last. FILE itself is left to RunEditChannel, which writes it after this returns.
void RunSteps(const TEditOptions& Options, TChannelEdit& Editor, const TChannel& Channel,
              THeadlessBackend& Headless) {
  Editor.Show();
  // Handles the messages that showing the window has caused before the first step acts on the
  // editor.
  Application().ProcessMessages();
  TEditRunner Runner(Editor, Channel, Headless);
  RunWindowSteps(Options.Steps, Runner);
  // Stays null without -o, and the test at the end then skips the picture.
  std::unique_ptr<TDibSection> Shot;
  if (!Options.Output.empty()) {
    // Paints what the steps changed before the copy is taken; taking it ahead of the exports keeps
    // it in front of every write.
    PaintWindowTree(Editor.Handle());
    Shot = Headless.Snapshot(Editor.Handle());
  }
  Runner.WriteExports();
  if (Shot)
    WritePicture(*Shot, Options.Output, ChoosePictureFormat(Options.Output, Options.Picture),
                 Options.Picture);
}

// The standard input can be read once, and one thing at most goes to the standard output.
void CheckStandardStreams(const TEditOptions& Options) {
  // A FILE of "-" counts on both sides, since a changed channel goes back to the standard output.
  // So "- -o -" gives one input and two outputs and is refused, even if no step would change the
  // channel.
  int Inputs = Options.File == StandardStreamName, Outputs = Inputs + (Options.Output == "-");
  for (const TEditStep& Step : Options.Steps) {
    // The alternative is tested first because std::get throws on a step of another kind.
    Inputs += std::holds_alternative<TImportStep>(Step.Action) &&
              std::get<TImportStep>(Step.Action).FileName == StandardStreamName;
    Outputs += std::holds_alternative<TExportStep>(Step.Action) &&
               std::get<TExportStep>(Step.Action).FileName == StandardStreamName;
  }
  if (Inputs > 1) throw EArgumentError("only one input can be read from standard input (-)");
  if (Outputs > 1) throw EArgumentError("only one output can go to standard output (-)");
}

// Arguments are checked before anything is read, and the channel is loaded before a backend or
// display is made. The editor then works directly on Channel, which is written back after the
// headless steps or through the closing handler of a real window.
int RunEditChannel(const TEditOptions& Options, std::ostream& Err) {
  if (!Options.Headless && (!Options.Steps.empty() || !Options.Output.empty()))
    throw EArgumentError("steps and -o need --headless");
  // The result is dropped, as RunSteps chooses again when it writes; calling it here lets an error
  // about the format come before any work is done.
  if (!Options.Output.empty()) ChoosePictureFormat(Options.Output, Options.Picture);
  CheckStandardStreams(Options);
  // Picks out the mouse and clock steps for the check on total virtual time. The pointers lead
  // into Options.Steps, which must not change while they are in use.
  std::vector<const TavrelHost::TRenderStep*> Clock;
  for (const TEditStep& Step : Options.Steps)
    if (const auto* Render = std::get_if<TavrelHost::TRenderStep>(&Step.Action))
      Clock.push_back(Render);
  CheckTotalVirtualTime(Clock);
  const std::string Name = InputDisplayName(Options.File);
  std::error_code Error;
  // No value means a new channel, whereas an existing file of zero bytes gives a value holding an
  // empty vector and still goes through loading.
  std::optional<std::vector<Byte>> Content;
  if (Options.File == StandardStreamName || std::filesystem::exists(Options.File, Error))
    Content = AgainstFile(Name, [&] { return ReadInput(Options.File); });
  // An explicit --mode wins, then the palette of an existing file, then alpha. The file is probed
  // only when --mode is absent.
  const TChannelMode Mode = Options.Mode ? *Options.Mode
                            : Content    ? AgainstFile(Name, [&] { return ModeOfFile(*Content); })
                                         : Channels::cmAlphaChannel;
  TChannel Channel(Mode);
  if (Content) AgainstFile(Name, [&] { LoadChannelBytes(Channel, *Content); });
  // Taken from the loaded channel and not from the file's bytes, so a file that would merely be
  // saved in another layout does not count as changed.
  const std::vector<Byte> Before = ChannelStream(Channel);

  // Exactly one of these two gets set. Both are declared outside the block below so that they are
  // destroyed after the editor and the package.
  std::unique_ptr<THeadlessBackend> Headless;
  std::unique_ptr<TavrelHost::TWindowHost> Display;
  if (Options.Headless) {
    Headless = std::make_unique<THeadlessBackend>();
  } else {
    try {
      Display = OpenDisplay();
    } catch (const Exception& E) {
      Err << "tavrel edit-channel: " << E.Message() << " (try: --headless)\n";
      return ExitFailure;
    }
  }
  {
    // The editor's layout is a resource of the package, which a designer has loaded.
    Tavrel4::TPackageScope Package;
    // Created after the package scope and so destroyed before it. It has no owner, which leaves
    // the deletion to the unique_ptr.
    auto Editor = std::make_unique<TChannelEdit>(nullptr);
    // The editor gets the channel's address, so what the buttons do shows up in Channel itself,
    // and Channel has to outlive the editor.
    Editor->SetChannel(&Channel);
    if (Headless) {
      RunSteps(Options, *Editor, Channel, *Headless);
      // Reached only if every step and every output succeeded. When the steps leave the bytes
      // equal, FILE is not touched, and a FILE that did not exist is not created.
      if (ChannelStream(Channel) != Before) WriteChannel(Channel, Options.File);
    } else {
      // In a window the file is written only when the person says so on closing.
      TChannelEditClosing Closing(*Editor, Channel, Name,
                                  [&] { WriteChannel(Channel, Options.File); });
      // Shows the window again for as long as MayClose refuses, so one that may not close yet
      // comes back with the channel as it stands.
      do
        Editor->ShowModal();
      while (!Closing.MayClose());
    }
  }
  return ExitOk;
}

} // namespace

// The parser's options write into the shared Options while the command line is parsed, and the
// returned function reads them afterwards. That function holds the shared pointer, which keeps the
// targets alive after this one returns.
TCommand AddEditChannelCommand(CLI::App& Program) {
  const auto Options = std::make_shared<TEditOptions>();
  CLI::App* Command = AddCommandParser(Program, EditChannelText);
  Command
      ->add_option("FILE", Options->File,
                   "the channel file (a palette bitmap); - reads the standard input and writes a "
                   "changed channel to the standard output")
      ->required();
  AddParsedOption(*Command, "--mode", "alpha|color", "the mode of the channel", Options->Mode,
                  ParseMode);
  Command->add_flag("--headless", Options->Headless, "no window: apply the steps, then close");
  AddOutputOption(*Command, Options->Output,
                  "a picture of the editor's client area (.png, .bmp, .jpg; - for the standard "
                  "output)");
  AddPictureOutputOptions(*Command, Options->Picture);
  // All the step options append to this one vector, which is what keeps their order across
  // different options.
  auto& Steps = Options->Steps;
  AddStepOption(*Command, "--import", "F", "step: import the channel from F (- standard input)",
                Steps, StepWith<TImportStep>());
  AddStepOption(*Command, "--export", "F", "step: export the channel to F (- standard output)",
                Steps, StepWith<TExportStep>());
  // Without trigger_on_parse the callback would wait until parsing ends, and the clear in
  // "--import a.bmp --clear --import b.bmp" would lose its place between the imports.
  Command
      ->add_flag_callback(
          "--clear",
          [&Steps] {
            Steps.push_back({"--clear", TClearStep{}});
          },
          "step: clear the channel")
      ->trigger_on_parse();
  // Needs trigger_on_parse for the same reason as --clear: its place among the other steps
  // matters.
  Command
      ->add_flag_callback(
          "--filter",
          [&Steps] {
            Steps.push_back({"--filter", TFilterStep{}});
          },
          "step: press the filter / mask button")
      ->trigger_on_parse();
  AddStepOption(*Command, "--color", "C", "step: choose the preview colour C (#RRGGBB, none, ...)",
                Steps, ParseColorStep);
  AddStepOption(*Command, "--mouse", "X,Y", "step: move the mouse to the client point X,Y", Steps,
                ParseMouseEditStep);
  AddStepOption(*Command, "--after", "MS", "step: let MS milliseconds pass, firing timers", Steps,
                ParseAfterEditStep);
  return {Command,
          [Options](std::ostream&, std::ostream& Err) { return RunEditChannel(*Options, Err); }};
}

} // namespace TavrelCli
