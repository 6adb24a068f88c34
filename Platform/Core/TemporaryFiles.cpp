#include "Platform/Core/TemporaryFiles.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace Platform {

namespace {

// A fixed table, so that the signal handler reads it without locks or allocation.
constexpr int MaxTemporaryFiles = 64;

struct TTemporarySlot {
  std::atomic<bool> Taken{false};
  std::atomic<bool> Live{false}; // Path is complete and names a file to remove
  char Path[PATH_MAX] = {};
};

TTemporarySlot Slots[MaxTemporaryFiles];

constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = sizeof CleanupSignals / sizeof CleanupSignals[0];

std::mutex HandlersLock;
int LiveCount = 0;                // under HandlersLock
bool Installed[SignalCount] = {}; // under HandlersLock: the handler is ours for that signal

extern "C" void RemoveTemporariesAndDie(int Signal) {
  for (TTemporarySlot& Slot : Slots)
    if (Slot.Live.load()) ::unlink(Slot.Path);
  // The handler ran once (SA_RESETHAND): the signal, raised again, ends the process as it
  // would have without us once the handler returns.
  ::raise(Signal);
}

// Handlers are there only while a temporary file exists, and only for signals whose action is
// still the default one.
void InstallHandlers() {
  for (int I = 0; I < SignalCount; ++I) {
    struct sigaction Current {};
    if (::sigaction(CleanupSignals[I], nullptr, &Current) != 0 || Current.sa_handler != SIG_DFL ||
        (Current.sa_flags & SA_SIGINFO))
      continue;
    struct sigaction Ours {};
    Ours.sa_handler = RemoveTemporariesAndDie;
    Ours.sa_flags = SA_RESETHAND;
    sigemptyset(&Ours.sa_mask);
    for (int Signal : CleanupSignals)
      sigaddset(&Ours.sa_mask, Signal);
    Installed[I] = ::sigaction(CleanupSignals[I], &Ours, nullptr) == 0;
  }
}

void RestoreHandlers() {
  for (int I = 0; I < SignalCount; ++I) {
    if (!Installed[I]) continue;
    struct sigaction Current {};
    ::sigaction(CleanupSignals[I], nullptr, &Current);
    // Someone may have installed a handler of their own since; that one stays.
    if (Current.sa_handler == RemoveTemporariesAndDie) ::signal(CleanupSignals[I], SIG_DFL);
    Installed[I] = false;
  }
}

} // namespace

int RegisterTemporaryFile(const std::string& Path) {
  if (Path.size() >= PATH_MAX) return -1;
  for (int Ticket = 0; Ticket < MaxTemporaryFiles; ++Ticket) {
    TTemporarySlot& Slot = Slots[Ticket];
    bool Free = false;
    if (!Slot.Taken.compare_exchange_strong(Free, true)) continue;
    std::memcpy(Slot.Path, Path.c_str(), Path.size() + 1);
    const std::lock_guard<std::mutex> Guard(HandlersLock);
    if (LiveCount++ == 0) InstallHandlers();
    Slot.Live.store(true);
    return Ticket;
  }
  return -1;
}

void ForgetTemporaryFile(int Ticket) {
  if (Ticket < 0 || Ticket >= MaxTemporaryFiles) return;
  TTemporarySlot& Slot = Slots[Ticket];
  Slot.Live.store(false);
  {
    const std::lock_guard<std::mutex> Guard(HandlersLock);
    if (--LiveCount == 0) RestoreHandlers();
  }
  Slot.Taken.store(false);
}

} // namespace Platform
