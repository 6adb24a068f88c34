/*
 * Tells whether a file was written or replaced since the last call to Changed, using inotify. It
 * watches the folder, so the watch outlives a save that renames a new file over the old one, and
 * Changed picks out the events by name.
 */
#include "Host/FileWatcher.h"

#include "Platform/Core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace TavrelHost {

using namespace Platform;

TFileWatcher::TFileWatcher(const std::string& FileName)
    : FName(std::filesystem::path(FileName).filename().string()) {
  const std::filesystem::path Parent = std::filesystem::path(FileName).parent_path();
  const std::filesystem::path Folder = Parent.empty() ? std::filesystem::path(".") : Parent;
  // Without IN_NONBLOCK the read loop in Changed would wait for the next event instead of ending.
  FHandle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (FHandle < 0 ||
      ::inotify_add_watch(FHandle, Folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    std::string Message = "Cannot watch ";
    Message += Folder.string();
    Message += ": ";
    Message += std::strerror(errno);
    // The destructor does not run when the constructor throws, so the handle is closed here.
    if (FHandle >= 0) ::close(FHandle);
    throw EFOpenError(Message);
  }
}

TFileWatcher::~TFileWatcher() {
  ::close(FHandle);
}

bool TFileWatcher::Changed() {
  alignas(inotify_event) char Buffer[4096];
  bool Written = false;
  for (;;) {
    const ssize_t Got = ::read(FHandle, Buffer, sizeof Buffer);
    if (Got <= 0) return Written;
    for (ssize_t At = 0; At < Got;) {
      const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
      if (Event->len > 0 && FName == Event->name) Written = true;
      // Events vary in length: len counts the name and its padding after the fixed part.
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
}

} // namespace TavrelHost
