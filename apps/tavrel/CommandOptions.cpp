#include "apps/tavrel/CommandOptions.h"

namespace TavrelCli {

CLI::App* AddCommandParser(CLI::App& Program, const TCommandText& Text) {
  CLI::App* Command = Program.add_subcommand(Text.Name);
  Command->description(std::string(Text.Summary) + ".\n" + Text.Description);
  Command->footer(Text.Footer);
  return Command;
}

std::string OptionName(const std::string& Spec) {
  const auto Long = Spec.find("--");
  if (Long != std::string::npos) return Spec.substr(Long, Spec.find(',', Long) - Long);
  return Spec.substr(0, Spec.find(','));
}

CLI::Option* AddOutputOption(CLI::App& Command, std::string& Output, const std::string& Help) {
  return Command.add_option("-o,--output", Output, Help)->type_name("FILE");
}

void NeedTogether(const std::string& Group, CLI::Option* Leader,
                  std::initializer_list<CLI::Option*> Followers) {
  Leader->group(Group);
  for (CLI::Option* Follower : Followers)
    Follower->needs(Leader)->group(Group);
}

} // namespace TavrelCli
