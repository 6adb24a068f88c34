/*
 * Compares the channel's saved bytes with a kept copy to decide whether closing must ask. The open
 * button's handler is wrapped so that a failed import can renew that copy.
 */
#include "apps/tavrel/ChannelEditClosing.h"

#include "Platform/Controls/Application.h"
#include "Platform/Core/Streams.h"

namespace TavrelCli {

using namespace Platform;

namespace {

std::vector<Byte> StreamOf(const Channels::TChannel& Channel) {
  TMemoryStream Stream;
  Channel.SaveToStream(Stream);
  return Stream.Bytes();
}

} // namespace

TChannelEditClosing::TChannelEditClosing(TavrelReg::TChannelEdit& Editor,
                                         const Channels::TChannel& Channel, std::string FileName,
                                         std::function<void()> Write)
    : FChannel(Channel), FFileName(std::move(FileName)), FWrite(std::move(Write)),
      FUnchanged(StreamOf(Channel)) {
  TNotifyEvent Open = Editor.SBOpen->OnClick;
  // The handler captures this, so this object must stay in place while the button can be clicked.
  Editor.SBOpen->OnClick = [this, Open](TObject* Sender) {
    // Taken before the import, which may empty the channel; edits pending before a failed import
    // still count as changes.
    const bool WasUnchanged = !Changed();
    try {
      if (Open) Open(Sender);
    } catch (...) {
      if (WasUnchanged) FUnchanged = StreamOf(FChannel);
      throw;
    }
  };
}

bool TChannelEditClosing::Changed() const {
  return StreamOf(FChannel) != FUnchanged;
}

bool TChannelEditClosing::MayClose() {
  if (!Changed()) return true;
  switch (Application().MessageBox("Save changes to " + FFileName + "?", "Channel editor",
                                   MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    FWrite();
    // Reached only if the write did not throw; otherwise the change stays pending.
    FUnchanged = StreamOf(FChannel);
    return true;
  case IDNO:
    return true;
  default:
    return false;
  }
}

} // namespace TavrelCli
