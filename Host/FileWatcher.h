#pragma once
// TFileWatcher: tells when a file has been written anew, through inotify on its folder, so a
// file that an editor saves by renaming a new one into place is followed as well as one that
// is written where it lies. It never blocks: Changed drains what has arrived.

#include <string>

namespace TavrelHost {

class TFileWatcher {
public:
  // Raises EFOpenError naming the folder when it cannot be watched.
  explicit TFileWatcher(const std::string& FileName);
  ~TFileWatcher();
  TFileWatcher(const TFileWatcher&) = delete;
  TFileWatcher& operator=(const TFileWatcher&) = delete;

  // Whether the file was closed after writing, or renamed into place, since the last call.
  bool Changed();

private:
  int FHandle = -1;
  std::string FName; // the file's name in its folder
};

} // namespace TavrelHost
