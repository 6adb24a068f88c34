// The resource entry points of TChannel. They read from the module that holds unit Channels,
// through that module's own instance handle: the units are linked into the program, so that
// module is the program's (not a resource module's, and not another library's).

#include "Channels/Channel.h"
#include "Platform/Resources/Resources.h"

namespace Channels {

namespace {

Platform::HINSTANCE HInstance() {
  return Platform::MainInstance();
}

} // namespace

void TChannel::LoadFromResourceID(Integer ResID) {
  Platform::TResourceStream Stream(HInstance(), ResID, Platform::RT_BITMAP);
  LoadFromStream(Stream);
}

void TChannel::LoadFromResourceName(const std::string& ResName) {
  Platform::TResourceStream Stream(HInstance(), ResName, Platform::RT_BITMAP);
  LoadFromStream(Stream);
}

} // namespace Channels
