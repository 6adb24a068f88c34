/*
 * Helpers with which the commands declare their subcommand and the options they share. They only
 * set up the parser; values arrive later, when it runs, in variables that the caller must keep
 * alive until then.
 */
#include "apps/tavrel/CommandOptions.h"

#include "apps/tavrel/Arguments.h"

namespace TavrelCli {

CLI::App* AddCommandParser(CLI::App& Program, const TCommandText& Text) {
  CLI::App* Command = Program.add_subcommand(Text.Name);
  // The program's command list cuts the description at the first line break and drops the full
  // stop, so Summary must stay on one line.
  Command->description(std::string(Text.Summary) + ".\n" + Text.Description);
  Command->footer(Text.Footer);
  return Command;
}

std::string OptionName(const std::string& Flags) {
  const auto Long = Flags.find("--");
  // For "-o,--output" Long is 3 and no comma follows, so the oversized count makes substr run to
  // the end: "--output".
  if (Long != std::string::npos) return Flags.substr(Long, Flags.find(',', Long) - Long);
  return Flags.substr(0, Flags.find(','));
}

CLI::Option* AddOutputOption(CLI::App& Command, std::string& Output, const std::string& Help) {
  return Command.add_option("-o,--output", Output, Help)->type_name("FILE");
}

CLI::Option* AddMaxPixelsOption(CLI::App& Command, std::optional<long>& MaxPixels) {
  const std::string Help = "decode pictures of at most N pixels each, N from 1 to " +
                           std::to_string(Platform::MaxPicturePixels) + " (default " +
                           std::to_string(Platform::DefaultMaxDecodePixels) +
                           "); larger ones are refused";
  return AddParsedOption(Command, "--max-pixels", "N", Help, MaxPixels,
                         [](const std::string& Option, const std::string& Text) {
                           return ParseInteger(Option, Text, 1, Platform::MaxPicturePixels);
                         });
}

Platform::TDecodeLimits CommandDecodeLimits(const std::optional<long>& MaxPixels) {
  Platform::TDecodeLimits Limits;
  // Without the option the library's default budget stays in force.
  if (MaxPixels) Limits.MaxPixels = *MaxPixels;
  return Limits;
}

void NeedTogether(const std::string& Group, CLI::Option* Leader,
                  std::initializer_list<CLI::Option*> Followers) {
  Leader->group(Group);
  // The need runs one way: Leader may be given without its followers.
  for (CLI::Option* Follower : Followers)
    Follower->needs(Leader)->group(Group);
}

} // namespace TavrelCli
