#pragma once
// One run of the whole program in the test's process, with what it printed.

#include "apps/tavrel/Commands.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

struct TTavrelRun {
  int Status;
  std::string Out, Err;
};

inline TTavrelRun RunTavrelCapturing(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const int Status = TavrelCli::RunTavrel(Args, Out, Err);
  return {Status, Out.str(), Err.str()};
}

inline int CountLines(const std::string& Text) {
  return static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}
