#pragma once
// What closing the channel editor's window does with the channel's file: nothing while the
// channel is as the file has it, and a changed channel is written only when the person answers
// Yes to the question the designer asks too. A failed import empties the channel; a channel that
// only a failed import emptied still counts as the file's, so closing neither asks nor writes.

#include "Channels/Channels.h"
#include "TavrelReg/ChannelEdit.h"

#include <functional>
#include <string>
#include <vector>

namespace TavrelCli {

class TChannelEditClosing {
public:
  // Watches Editor, which edits Channel as read from the file named FileName; Write writes the
  // channel to that file.
  TChannelEditClosing(TavrelReg::TChannelEdit& Editor, const Channels::TChannel& Channel,
                      std::string FileName, std::function<void()> Write);

  bool Changed() const;
  // Whether the editor may close: with a changed channel it asks whether to save it (Yes writes
  // the file, No drops the change, Cancel keeps the editor open).
  bool MayClose();

private:
  const Channels::TChannel& FChannel;
  std::string FFileName;
  std::function<void()> FWrite;
  std::vector<Platform::Byte> FUnchanged; // the channel's stream that counts as the file's
};

} // namespace TavrelCli
