/*
 * Hands out two folder paths fixed at compile time, each built on first call.
 */
#include "Support/TestPaths.h"

namespace TestSupport {

const std::string& SourceDir() {
  static const std::string Dir = TAVREL_SOURCE_DIR;
  return Dir;
}

const std::string& SharedDir() {
  static const std::string Dir = TAVREL_SHARED_DIR;
  return Dir;
}

} // namespace TestSupport
