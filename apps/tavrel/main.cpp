/*
 * Hands RunTavrel the arguments after argv[0]; its result is the exit status.
 */
#include "apps/tavrel/Commands.h"

#include <iostream>

int main(int argc, char** argv) {
  return TavrelCli::RunTavrel(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}
