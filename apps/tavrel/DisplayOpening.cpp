/*
 * Creates the window host while descriptor 2 points at /dev/null, then puts the saved descriptor
 * back.
 */
#include "apps/tavrel/DisplayOpening.h"

#include <fcntl.h>
#include <unistd.h>

namespace TavrelCli {

namespace {

// The standard error goes to /dev/null for the object's lifetime.
class TQuietStandardError {
public:
  TQuietStandardError() : FSaved(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when a saved copy exists, since the destructor could not undo it otherwise.
    if (FSaved >= 0 && Null >= 0) ::dup2(Null, STDERR_FILENO);
    if (Null >= 0) ::close(Null);
  }
  ~TQuietStandardError() {
    if (FSaved < 0) return;
    ::dup2(FSaved, STDERR_FILENO);
    ::close(FSaved);
  }
  TQuietStandardError(const TQuietStandardError&) = delete;
  TQuietStandardError& operator=(const TQuietStandardError&) = delete;

private:
  int FSaved;
};

} // namespace

std::unique_ptr<TavrelHost::TWindowHost> OpenDisplay() {
  // A named local, so it lasts through the construction below and is undone even when that throws.
  const TQuietStandardError Quiet;
  return std::make_unique<TavrelHost::TWindowHost>();
}

} // namespace TavrelCli
