#include "apps/tavrel/Commands.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace TavrelCli {

const std::vector<TCommand>& Commands() {
  static const std::vector<TCommand> List = {
      {"composite", "composite masks, glyphs and captions into a picture, as the layer controls do",
       RunComposite},
      {"convert", "convert a form file between text and binary, or check it", RunConvert},
      {"render", "paint a form file headless and write it as PNG", RunRender},
      {"view", "show a form file in a window until it is closed", RunView},
  };
  return List;
}

namespace {

void PrintUsage(std::ostream& Out) {
  Out << "usage: tavrel COMMAND [ARGS...]\n"
         "       tavrel COMMAND --help\n\n"
         "Layered, partly transparent controls and their imaging library.\n\n"
         "commands:\n";
  std::size_t Width = 0;
  for (const auto& C : Commands())
    Width = std::max(Width, std::strlen(C.Name));
  for (const auto& C : Commands())
    Out << "  " << C.Name << std::string(Width - std::strlen(C.Name) + 2, ' ') << C.Summary << "\n";
}

} // namespace

int RunTavrel(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (Args.empty()) {
    PrintUsage(Err);
    return ExitUsage;
  }
  if (Args[0] == "--help" || Args[0] == "-h" || Args[0] == "help") {
    PrintUsage(Out);
    return ExitOk;
  }
  for (const auto& C : Commands()) {
    if (Args[0] == C.Name)
      return C.Run(std::vector<std::string>(Args.begin() + 1, Args.end()), Out, Err);
  }
  Err << "tavrel: unknown command '" << Args[0] << "' (see tavrel --help)\n";
  return ExitUsage;
}

} // namespace TavrelCli
