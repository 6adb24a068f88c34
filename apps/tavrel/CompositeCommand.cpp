#include "apps/tavrel/Commands.h"

#include <ostream>

namespace TavrelCli {

int RunComposite(const std::vector<std::string>&, std::ostream&, std::ostream& Err) {
  Err << "tavrel composite: not built yet\n";
  return ExitFailure;
}

} // namespace TavrelCli
