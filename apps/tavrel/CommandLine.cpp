// The program's one parser: every command adds itself to it; help, version and argument errors
// are handled here alike for all of them.
#include "Platform/Core/Exceptions.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

namespace TavrelCli {

namespace {

constexpr const char* ProgramName = "tavrel";
constexpr const char* Version = "tavrel " TAVREL_VERSION;

// The commands in the order help lists them; a new command is one more line here.
constexpr TCommand (*const CommandAdders[])(CLI::App&) = {
    AddCompositeCommand, AddConvertCommand, AddDesignCommand, AddEditChannelCommand,
    AddInspectCommand,   AddRenderCommand,  AddViewCommand,
};

// The program's list of commands shows each command's first line; its own help shows the rest.
// Options list what they need and exclude by name, in a fixed order.
class TFormatter : public CLI::Formatter {
public:
  std::string make_option_opts(const CLI::Option* Option) const override {
    std::string Opts;
    if (Option->get_type_size() != 0 && !Option->get_type_name().empty())
      Opts += " " + Option->get_type_name();
    if (Option->get_required()) Opts += " REQUIRED";
    Opts += Relation("Needs", Option->get_needs());
    Opts += Relation("Excludes", Option->get_excludes());
    return Opts;
  }

  std::string make_subcommand(const CLI::App* Command) const override {
    std::string Summary = Command->get_description();
    Summary = Summary.substr(0, Summary.find('\n'));
    if (!Summary.empty() && Summary.back() == '.') Summary.pop_back();
    std::ostringstream Line;
    CLI::detail::format_help(Line, Command->get_name(), Summary, get_column_width());
    return Line.str();
  }

  // Descriptions are wrapped to the width of a terminal.
  std::string make_option_desc(const CLI::Option* Option) const override {
    constexpr std::size_t LineWidth = 100;
    const std::size_t Width = LineWidth - get_column_width();
    std::istringstream Words(Option->get_description());
    std::string Text, Word;
    std::size_t LineLength = 0;
    while (Words >> Word) {
      if (LineLength > 0 && LineLength + 1 + Word.size() > Width) {
        Text += '\n';
        LineLength = 0;
      } else if (LineLength > 0) {
        Text += ' ';
        ++LineLength;
      }
      Text += Word;
      LineLength += Word.size();
    }
    return Text;
  }

private:
  static std::string Relation(const char* Label, const std::set<CLI::Option*>& Others) {
    if (Others.empty()) return "";
    std::vector<std::string> Names;
    for (const CLI::Option* Other : Others)
      Names.push_back(Other->get_name());
    std::sort(Names.begin(), Names.end());
    std::string Text = std::string(" ") + Label + ":";
    for (const std::string& Name : Names)
      Text += " " + Name;
    return Text;
  }
};

class TProgram {
public:
  TProgram() {
    Parser.formatter(std::make_shared<TFormatter>());
    Parser.set_help_flag("-h,--help", "print this help and exit (also after a command)");
    Parser.set_version_flag("-V,--version", Version, "print the program's version and exit");
    Parser.require_subcommand(1);
    Parser.footer(std::string("tavrel help COMMAND (or tavrel COMMAND --help) describes a "
                              "command. - stands for the standard input or output wherever a "
                              "file is read or written.\n\n") +
                  ExitStatusNote);
    for (const auto Add : CommandAdders)
      Commands.push_back(Add(Parser));
    AddHelpCommand();
    for (const TCommand& Command : Commands)
      Command.Parser->set_help_flag("-h,--help", "print this help and exit");
  }

  const TCommand* Find(const std::string& Name) const {
    const auto Found = std::find_if(Commands.begin(), Commands.end(), [&](const TCommand& C) {
      return C.Parser->get_name() == Name;
    });
    return Found == Commands.end() ? nullptr : &*Found;
  }

  std::string HelpOf(const TCommand* Command) const {
    // The formatter is asked directly: the parser's own help would describe the command that
    // was parsed (help itself) instead.
    const CLI::App& Subject = Command ? *Command->Parser : Parser;
    std::string Help = Subject.get_formatter()->make_help(
        &Subject, Command ? std::string(ProgramName) + " " + Subject.get_name() : ProgramName,
        CLI::AppFormatMode::Normal);
    if (!Help.empty() && Help.back() != '\n') Help += '\n';
    return Help;
  }

  // Runs the command that the parsed arguments chose.
  int RunChosen(std::ostream& Out, std::ostream& Err) const {
    for (const TCommand& Command : Commands)
      if (Command.Parser->parsed()) return Command.Run(Out, Err);
    return ExitUsage; // require_subcommand makes the parser refuse this case
  }

  CLI::App Parser{"Layered, partly transparent controls and their imaging library.", ProgramName};

private:
  // tavrel help [COMMAND]: the same text as COMMAND --help.
  void AddHelpCommand() {
    CLI::App* Help = Parser.add_subcommand("help", "describe a command (tavrel help render)");
    Help->add_option("COMMAND", HelpTopic, "the command to describe");
    Commands.push_back({Help, [this](std::ostream& Out, std::ostream&) {
                          const TCommand* Topic = HelpTopic.empty() ? nullptr : Find(HelpTopic);
                          if (!HelpTopic.empty() && Topic == nullptr)
                            throw EArgumentError("no command '" + HelpTopic + "'");
                          Out << HelpOf(Topic);
                          return ExitOk;
                        }});
  }

  std::vector<TCommand> Commands;
  std::string HelpTopic;
};

// -h and --help are honoured anywhere before a "--".
bool AsksForHelp(const std::vector<std::string>& Args) {
  for (const std::string& Arg : Args) {
    if (Arg == "--") return false;
    if (Arg == "-h" || Arg == "--help") return true;
  }
  return false;
}

int ArgumentError(std::ostream& Err, const std::string& Who, const std::string& Message) {
  Err << Who << ": " << Message << " (see " << Who << " --help)\n";
  return ExitUsage;
}

} // namespace

int RunTavrel(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  const auto Program = std::make_unique<TProgram>();
  const TCommand* Command = Args.empty() ? nullptr : Program->Find(Args[0]);
  const std::string Who = Command ? std::string(ProgramName) + " " + Args[0] : ProgramName;
  try {
    if (AsksForHelp(Args)) {
      Out << Program->HelpOf(Command);
      return ExitOk;
    }
    if (Args.empty()) throw EArgumentError("no command given");
    if (Command == nullptr && (Args[0].empty() || Args[0][0] != '-'))
      throw EArgumentError("unknown command '" + Args[0] + "'");
    Program->Parser.parse(std::vector<std::string>(Args.rbegin(), Args.rend()));
    return Program->RunChosen(Out, Err);
  } catch (const CLI::CallForVersion&) {
    Out << Version << "\n";
    return ExitOk;
  } catch (const CLI::RequiredError& E) {
    // An argument the command does not know is the likelier fault: a misspelt -o shows as a
    // missing one.
    const std::vector<std::string> Unknown =
        (Command ? *Command->Parser : Program->Parser).remaining();
    return ArgumentError(Err, Who,
                         Unknown.empty() ? E.what() : "unknown argument '" + Unknown.front() + "'");
  } catch (const CLI::ParseError& E) {
    return ArgumentError(Err, Who, E.what());
  } catch (const EArgumentError& E) {
    return ArgumentError(Err, Who, E.Message());
  } catch (const Platform::Exception& E) {
    // The command line was right but the work failed: a file, a write, the display.
    Err << Who << ": " << E.Message() << "\n";
    return ExitFailure;
  } catch (const std::bad_alloc&) {
    Err << Who << ": " << Platform::SOutOfMemory << "\n";
    return ExitFailure;
  }
}

} // namespace TavrelCli
