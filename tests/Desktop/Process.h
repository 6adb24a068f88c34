#pragma once
// Programs started by the real-window tests: a child process with its own environment and its
// output in a log file, and short helper commands whose output is read back whole.

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Desktop {

// Whether a program of that name is on the PATH.
bool OnPath(const std::string& Program);

// What a finished command printed on standard output, and how it ended.
struct TCommandResult {
  int Status = -1; // exit status, or -1 when it did not exit normally
  std::string Out;
};
// Runs Args (Args[0] looked up on the PATH) with Extra added to the environment, waits for it
// and returns its output; standard error goes to ErrorLog (appended) when given.
TCommandResult RunCommand(const std::vector<std::string>& Args,
                          const std::map<std::string, std::string>& Extra = {},
                          const std::string& ErrorLog = "");

// A program running in the background. Destroying it ends it (SIGTERM, then SIGKILL after a
// grace period) unless it has already ended.
class TProcess {
public:
  // Starts Args with Extra added to the environment, in folder Dir (the current one when
  // empty), its standard output and error appended to Log (discarded when empty). KeepFd, when
  // not -1, stays open in the child (for Xvfb's -displayfd).
  TProcess(const std::vector<std::string>& Args, const std::map<std::string, std::string>& Extra,
           const std::string& Dir, const std::string& Log, int KeepFd = -1);
  ~TProcess();
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  pid_t Pid() const { return FPid; }
  bool Running();
  // Waits up to Timeout for the program to end: its exit status (128 + the signal when a
  // signal ended it), or -1 when it is still running.
  int Wait(std::chrono::milliseconds Timeout);
  // Sends a signal (SIGTERM asks it to end).
  void Signal(int Number);

private:
  void Reap(int Status);

  pid_t FPid = -1;
  bool FEnded = false;
  int FStatus = -1;
};

} // namespace Desktop
