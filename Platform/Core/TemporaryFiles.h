#pragma once
// Temporary files that must not outlive the process: each one registered here is removed if
// SIGINT, SIGTERM or SIGHUP ends the process while it exists. The process then still dies of the
// signal, as it would have. Signals that a program handles itself (or ignores) are left to it;
// its own way out runs the destructors that remove the files.

#include <string>

namespace Platform {

// Registers Path (before the file is created, so that no moment is uncovered); returns a ticket
// for ForgetTemporaryFile, or -1 when the table is full (the file is then only removed on the
// ordinary ways out).
int RegisterTemporaryFile(const std::string& Path);

// The file was renamed into place or removed: nothing is to be removed for it any more.
void ForgetTemporaryFile(int Ticket);

} // namespace Platform
