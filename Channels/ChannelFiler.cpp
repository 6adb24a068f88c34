// A channel in a form stream: the binary property "Data" holding its channel stream.
#include "Channels/Channel.h"
#include "Platform/Core/Filer.h"

namespace Channels {

// The inherited DefineProperties is deliberately not called: "Data" is all a channel stores.
void TChannel::DefineProperties(Platform::TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data", [this](Platform::TStream& Stream) { LoadFromStream(Stream); },
      [this](Platform::TStream& Stream) { SaveToStream(Stream); }, DataStored(Filer->Ancestor()));
}

} // namespace Channels
