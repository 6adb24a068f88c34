#pragma once
// The subcommands of the tavrel program. A command gets its own arguments (without the program
// and command names) and returns the exit status; it reports errors on Err.

#include <iosfwd>
#include <string>
#include <vector>

namespace TavrelCli {

struct TCommand {
  const char* Name;
  const char* Summary;
  int (*Run)(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
};

// Exit statuses shared by every command.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int RunComposite(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
int RunConvert(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
int RunView(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
int RunRender(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

// Every command, in the order the help lists them.
const std::vector<TCommand>& Commands();
// The whole program: dispatches argv to a command.
int RunTavrel(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

} // namespace TavrelCli
