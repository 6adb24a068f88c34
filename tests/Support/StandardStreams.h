#pragma once
// The process's standard streams connected to pipes for one call, as another program at the
// other end of a pipe would see them.

#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace TestSupport {

// What Body writes to the descriptor Fd (STDOUT_FILENO or STDERR_FILENO), read through a pipe.
inline std::string CaptureOutput(int Fd, const std::function<void()>& Body) {
  std::fflush(nullptr);
  std::cout.flush();
  std::cerr.flush();
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "(no pipe)";
  std::string Received;
  std::thread Reader([&Received, Read = Pipe[0]] {
    char Chunk[4096];
    for (ssize_t N; (N = ::read(Read, Chunk, sizeof Chunk)) > 0;)
      Received.append(Chunk, static_cast<std::size_t>(N));
    ::close(Read);
  });
  const int Saved = ::dup(Fd);
  ::dup2(Pipe[1], Fd);
  ::close(Pipe[1]);
  struct TRestore {
    int Fd, Saved;
    ~TRestore() {
      std::fflush(nullptr);
      ::dup2(Saved, Fd); // drops the pipe's last writer: the reader sees its end
      ::close(Saved);
    }
  };
  {
    const TRestore Restore{Fd, Saved};
    Body();
  }
  Reader.join();
  return Received;
}

// Runs Body with the standard input reading Data from a pipe (which cannot seek).
inline void WithStandardInput(const std::string& Data, const std::function<void()>& Body) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return;
  std::thread Writer([&Data, Write = Pipe[1]] {
    // Should Body stop reading early, the write fails with EPIPE instead of ending the process.
    sigset_t Blocked;
    sigemptyset(&Blocked);
    sigaddset(&Blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &Blocked, nullptr);
    for (std::size_t Done = 0; Done < Data.size();) {
      const ssize_t N = ::write(Write, Data.data() + Done, Data.size() - Done);
      if (N <= 0) break;
      Done += static_cast<std::size_t>(N);
    }
    ::close(Write);
  });
  const int Saved = ::dup(STDIN_FILENO);
  ::dup2(Pipe[0], STDIN_FILENO);
  ::close(Pipe[0]);
  struct TRestore {
    int Saved;
    ~TRestore() {
      ::dup2(Saved, STDIN_FILENO); // drops the pipe's reader: a writer still at it stops
      ::close(Saved);
    }
  };
  {
    const TRestore Restore{Saved};
    Body();
  }
  Writer.join();
}

} // namespace TestSupport
