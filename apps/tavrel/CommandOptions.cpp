/*
 * Builds the parts of a command line that commands share: the subcommand with its help, the output
 * option, the decoding budget and groups of dependent options. Declaring comes first and parsing
 * fills the variables bound here, so CommandDecodeLimits has to run after the parse. Budget values
 * the user did not give stay unset and leave the library's limits alone.
 */
#include "apps/tavrel/CommandOptions.h"

#include "apps/tavrel/Arguments.h"

namespace TavrelCli {

CLI::App* AddCommandParser(CLI::App& Program, const TCommandText& Text) {
  CLI::App* Command = Program.add_subcommand(Text.Name);
  Command->description(std::string(Text.Summary) + ".\n" + Text.Description);
  Command->footer(std::string(Text.Footer) + "\n\n" + ExitStatusNote);
  return Command;
}

std::string OptionName(const std::string& Flags) {
  const auto Long = Flags.find("--");
  // For "-o,--output" Long is 3 and no comma follows, so the huge length is cut at the end of the
  // text: "--output". For "--output,-o" it stops at the comma.
  if (Long != std::string::npos) return Flags.substr(Long, Flags.find(',', Long) - Long);
  return Flags.substr(0, Flags.find(','));
}

CLI::Option* AddOutputOption(CLI::App& Command, std::string& Output, const std::string& Help) {
  return Command.add_option("-o,--output", Output, Help)->type_name("FILE");
}

void AddBudgetOptions(CLI::App& Command, TBudgetOptions& Budget) {
  const std::string PixelsHelp = "decode pictures of at most N pixels each, N from 1 to " +
                                 std::to_string(Platform::MaxPicturePixels) + " (default " +
                                 std::to_string(Platform::DefaultMaxDecodePixels) +
                                 "); larger ones are refused";
  AddParsedOption(Command, "--max-pixels", "N", PixelsHelp, Budget.MaxPixels,
                  [](const std::string& Option, const std::string& Text) {
                    return ParseInteger(Option, Text, 1, Platform::MaxPicturePixels);
                  });
  constexpr long MaxMegabytes = Platform::MaxPixelMemoryLimit >> 20;
  const std::string MemoryHelp =
      "let the form's pictures, channels, caches and client area hold at most MB megabytes of "
      "pixel memory together, MB from 1 to " +
      std::to_string(MaxMegabytes) + " (default " +
      std::to_string(Platform::DefaultMaxPixelMemory >> 20) +
      ", or 12 bytes a pixel of a larger --max-pixels); a form that needs more is refused";
  AddParsedOption(Command, "--max-memory", "MB", MemoryHelp, Budget.MaxMemory,
                  [](const std::string& Option, const std::string& Text) {
                    return ParseInteger(Option, Text, 1, MaxMegabytes);
                  });
}

Platform::TDecodeLimits CommandDecodeLimits(const TBudgetOptions& Budget) {
  Platform::TDecodeLimits Limits;
  if (Budget.MaxPixels) Limits.MaxPixels = *Budget.MaxPixels;
  // Widened before the shift: 4096 megabytes become 2^32 bytes, which a 32-bit long could not
  // hold.
  if (Budget.MaxMemory) Limits.MaxPixelMemory = Platform::Int64(*Budget.MaxMemory) << 20;
  return Limits;
}

// The need runs one way: Leader may be given alone, a follower without Leader is a command line
// error.
void NeedTogether(const std::string& Group, CLI::Option* Leader,
                  std::initializer_list<CLI::Option*> Followers) {
  Leader->group(Group);
  for (CLI::Option* Follower : Followers)
    Follower->needs(Leader)->group(Group);
}

} // namespace TavrelCli
