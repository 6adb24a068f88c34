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

// Exit statuses shared by every command, so that scripts can tell the two failures apart.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1; // the work failed: a missing or damaged file, a write, no display
constexpr int ExitUsage = 2;   // the command line is wrong: an unknown option, a bad value

// What a command does once its arguments are parsed: it prints on Out, reports on Err and returns
// the exit status. It may raise EArgumentError for arguments it refuses (exit status 2), and
// Platform::Exception for a file it cannot use or work that fails (exit status 1).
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
