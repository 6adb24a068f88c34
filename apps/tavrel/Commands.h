#pragma once
// The commands of the tavrel program. Each command lives in a file of its own and adds itself to
// the program's one parser: its subcommand, its options bound to state that its action owns.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace TavrelCli {

// Exit statuses shared by every command.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// What a command does once its arguments are parsed: it prints on Out, reports on Err and returns
// the exit status. It may raise EArgumentError for a combination of arguments it refuses, and
// Platform::Exception for a file it cannot use.
using TCommandAction = std::function<int(std::ostream& Out, std::ostream& Err)>;

struct TCommand {
  CLI::App* Parser; // the subcommand, owned by the program's parser
  TCommandAction Run;
};

// Each adds its command to Program (help lists them in this order).
TCommand AddCompositeCommand(CLI::App& Program);
TCommand AddConvertCommand(CLI::App& Program);
TCommand AddDesignCommand(CLI::App& Program);
TCommand AddEditChannelCommand(CLI::App& Program);
TCommand AddInspectCommand(CLI::App& Program);
TCommand AddRenderCommand(CLI::App& Program);
TCommand AddViewCommand(CLI::App& Program);

// The whole program: parses the arguments (without the program's name) and runs the command.
int RunTavrel(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

} // namespace TavrelCli
