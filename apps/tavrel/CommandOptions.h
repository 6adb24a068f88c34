#pragma once
// How a command declares its options on the program's parser: each option is one statement, and
// values are turned into what the command needs by the project's own parsers (Arguments.h),
// whose errors name the option. Every option with a value takes "--opt value" and "--opt=value".

#include "Platform/Core/DecodeLimits.h"

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace TavrelCli {

// What help says about a command.
struct TCommandText {
  const char* Name;
  const char* Summary;     // one line, listed in the program's help
  const char* Description; // what follows it in the command's own help
  const char* Footer;      // notes and examples after the options
};

// What every help says of the exit status.
constexpr const char* ExitStatusNote =
    "Exit status: 0 on success, 1 when the work fails (a missing or damaged file, a write error, "
    "no display), 2 for a wrong command line (an unknown option, a bad value, a missing "
    "argument).";

// Adds a command's subcommand to the program's parser; its help ends with ExitStatusNote.
CLI::App* AddCommandParser(CLI::App& Program, const TCommandText& Text);

// The name messages use for an option's flags such as "-o,--output": its long form.
std::string OptionName(const std::string& Flags);

// -o,--output FILE: where the command writes; "-" is standard output.
CLI::Option* AddOutputOption(CLI::App& Command, std::string& Output, const std::string& Help);

// --max-pixels N: the decoding budget, how many pixels one picture that the command reads may
// have (pictures inside forms too); --max-memory MB: how much pixel memory everything the
// command loads and paints may hold together (by default 12 bytes a pixel of the decoding
// budget, at least 192 MB). CommandDecodeLimits gives the limits to run with: the library's
// defaults with the options applied.
struct TBudgetOptions {
  std::optional<long> MaxPixels;
  std::optional<long> MaxMemory;
};
void AddBudgetOptions(CLI::App& Command, TBudgetOptions& Budget);
Platform::TDecodeLimits CommandDecodeLimits(const TBudgetOptions& Budget);

// Options that do something only together with Leader: each needs it, and help lists them all
// in Group, Leader first.
void NeedTogether(const std::string& Group, CLI::Option* Leader,
                  std::initializer_list<CLI::Option*> Followers);

// An option whose text Parse(Name, Text) turns into Target (which may be a std::optional).
template <class TTarget, class TParser>
CLI::Option* AddParsedOption(CLI::App& Command, const std::string& Flags,
                             const std::string& ValueName, const std::string& Help, TTarget& Target,
                             TParser Parse) {
  const std::string Name = OptionName(Flags);
  return Command
      .add_option_function<std::string>(
          Flags, [&Target, Parse, Name](const std::string& Text) { Target = Parse(Name, Text); },
          Help)
      ->type_name(ValueName);
}

// A step option, which may repeat: each occurrence appends Parse(Name, Text) to Steps as soon as
// it is read, so that the steps of all such options keep the order of the command line.
template <class TStep, class TParser>
CLI::Option* AddStepOption(CLI::App& Command, const std::string& Flags,
                           const std::string& ValueName, const std::string& Help,
                           std::vector<TStep>& Steps, TParser Parse) {
  const std::string Name = OptionName(Flags);
  return Command
      .add_option_function<std::string>(
          Flags,
          [&Steps, Parse, Name](const std::string& Text) { Steps.push_back(Parse(Name, Text)); },
          Help)
      ->type_name(ValueName)
      ->trigger_on_parse();
}

} // namespace TavrelCli
