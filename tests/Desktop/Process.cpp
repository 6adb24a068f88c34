/*
 * Runs child programs by fork and exec, either to the end with their output read back through a
 * pipe (RunCommand) or in the background behind an object that polls and ends them (TProcess).
 * Both ways build the arguments, environment and log descriptor before the fork, so the child
 * needs no memory allocation. A TProcess notices its child's end through Running, which collects
 * the exit status. Wait, Signal and the destructor go through Running first, so a pid already
 * collected is not signalled.
 */
#include "Desktop/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Desktop {

namespace {

// The environment of a child: ours with Extra put in (replacing what has the same name).
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& Extra) {
  std::vector<std::string> Result;
  for (char** E = environ; *E != nullptr; ++E) {
    const std::string Entry = *E;
    const std::string Name = Entry.substr(0, Entry.find('='));
    if (Extra.count(Name) == 0) Result.push_back(Entry);
  }
  for (const auto& [Name, Value] : Extra)
    Result.push_back(Name + "=" + Value);
  return Result;
}

// The result points into the buffers of Strings, so Strings must outlive it and stay unchanged.
// The closing null marks the end of the list for execvp and environ.
std::vector<char*> Pointers(std::vector<std::string>& Strings) {
  std::vector<char*> Result;
  for (std::string& S : Strings)
    Result.push_back(S.data());
  Result.push_back(nullptr);
  return Result;
}

// In the child after fork: only async-signal-safe calls until exec.
[[noreturn]] void Exec(std::vector<char*>& Args, std::vector<char*>& Env, const std::string& Dir,
                       int Out, int Err, int KeepFd) {
  // _exit skips the exit handlers and buffered output copied from the parent. A failure here shows
  // up as exit status 127, as a failed exec does.
  if (!Dir.empty() && ::chdir(Dir.c_str()) != 0) ::_exit(127);
  const int Null = ::open("/dev/null", O_RDONLY);
  if (Null >= 0) ::dup2(Null, 0);
  // Descriptors made by dup2 lack the close-on-exec flag, so 1 and 2 survive the exec although Out
  // and Err were opened with it.
  if (Out >= 0) ::dup2(Out, 1);
  if (Err >= 0) ::dup2(Err, 2);
  // Every other inherited descriptor is closed so the child holds none of the tests' pipes.
  for (int Fd = 3; Fd < 1024; ++Fd)
    if (Fd != KeepFd) ::close(Fd);
  // A test that dies takes its X server, window manager and program with it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // execvp takes no environment argument, so the child's is put in place first; the PATH it
  // searches is then the child's too.
  environ = Env.data();
  ::execvp(Args[0], Args.data());
  ::_exit(127);
}

int OpenLog(const std::string& Log) {
  const std::string Name = Log.empty() ? "/dev/null" : Log;
  const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (Fd < 0) throw std::runtime_error("cannot write " + Name + ": " + std::strerror(errno));
  return Fd;
}

// A child ended by SIGKILL (9) gives 137, one ended by SIGTERM (15) gives 143.
int DecodeStatus(int Status) {
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return -1;
}

} // namespace

bool OnPath(const std::string& Program) {
  const char* Path = std::getenv("PATH");
  std::stringstream Folders(Path ? Path : "/usr/bin:/bin");
  for (std::string Folder; std::getline(Folders, Folder, ':');)
    if (!Folder.empty() && ::access((Folder + "/" + Program).c_str(), X_OK) == 0) return true;
  return false;
}

TCommandResult RunCommand(const std::vector<std::string>& Args,
                          const std::map<std::string, std::string>& Extra,
                          const std::string& ErrorLog) {
  int Pipe[2];
  if (::pipe2(Pipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const int Err = OpenLog(ErrorLog);
  std::vector<std::string> ArgCopy = Args, Env = ChildEnvironment(Extra);
  std::vector<char*> ArgV = Pointers(ArgCopy), EnvV = Pointers(Env);
  const pid_t Pid = ::fork();
  if (Pid == 0) Exec(ArgV, EnvV, "", Pipe[1], Err, -1);
  ::close(Pipe[1]);
  ::close(Err);
  TCommandResult Result;
  char Buffer[65536];
  // End of file comes once the write ends are closed, which is why the parent closed its own copy
  // above. Reading before waitpid keeps a child that prints more than the pipe holds from blocking
  // forever.
  for (;;) {
    const ssize_t N = ::read(Pipe[0], Buffer, sizeof Buffer);
    if (N > 0) {
      Result.Out.append(Buffer, static_cast<std::size_t>(N));
      continue;
    }
    if (N < 0 && errno == EINTR) continue;
    break;
  }
  ::close(Pipe[0]);
  int Status = 0;
  if (Pid > 0 && ::waitpid(Pid, &Status, 0) == Pid) Result.Status = DecodeStatus(Status);
  return Result;
}

TProcess::TProcess(const std::vector<std::string>& Args,
                   const std::map<std::string, std::string>& Extra, const std::string& Dir,
                   const std::string& Log, int KeepFd) {
  const int Out = OpenLog(Log);
  std::vector<std::string> ArgCopy = Args, Env = ChildEnvironment(Extra);
  std::vector<char*> ArgV = Pointers(ArgCopy), EnvV = Pointers(Env);
  FPid = ::fork();
  if (FPid == 0) Exec(ArgV, EnvV, Dir, Out, Out, KeepFd);
  ::close(Out);
  // A failed fork throws, but a program that cannot be executed does not: it appears as a child
  // that ended with 127.
  if (FPid < 0) throw std::runtime_error("cannot start " + Args[0]);
}

TProcess::~TProcess() {
  if (!Running()) return;
  Signal(SIGTERM);
  if (Wait(std::chrono::seconds(3)) < 0) {
    Signal(SIGKILL);
    Wait(std::chrono::seconds(3));
  }
}

// Called once waitpid has returned the pid, which the system may then give to another process;
// FEnded stops further waits and signals.
void TProcess::Reap(int Status) {
  FEnded = true;
  FStatus = DecodeStatus(Status);
}

bool TProcess::Running() {
  if (FEnded || FPid <= 0) return false;
  int Status = 0;
  if (::waitpid(FPid, &Status, WNOHANG) == FPid) Reap(Status);
  return !FEnded;
}

int TProcess::Wait(std::chrono::milliseconds Timeout) {
  const auto Until = std::chrono::steady_clock::now() + Timeout;
  // Running comes first in the condition, so even a zero Timeout checks the child once.
  while (Running() && std::chrono::steady_clock::now() < Until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return FEnded ? FStatus : -1;
}

void TProcess::Signal(int Number) {
  if (Running()) ::kill(FPid, Number);
}

} // namespace Desktop
