#pragma once
// TChannelProperty: the property inspector's editor for every channel-typed property. It shows
// the channel's size and opens the channel editor on the component's own channel.

#include "Channels/Channel.h"
#include "Platform/Designer/PropertyEditor.h"

namespace TavrelReg {

class TChannelProperty : public Platform::TClassProperty {
public:
  using TClassProperty::TClassProperty;

  // Opens the editor window modally on the channel and frees it on every way out. A property
  // holding no channel has nothing to edit: the editor needs one, so nothing happens.
  void Edit() override;
  // The class editor's attributes with a dialog and without sub-properties.
  Platform::TPropertyAttributes GetAttributes() const override;
  // "()" without a channel, "(None)" for an empty one, else "(width x height)".
  std::string GetValue() const override;

private:
  Channels::TChannel* Channel() const;
};

} // namespace TavrelReg
