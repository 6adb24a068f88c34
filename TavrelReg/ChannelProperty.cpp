/*
 * Shows a channel property as text and opens the modal editor on the very object the property
 * refers to. Edit and GetValue both start from Channel and handle its null result.
 */
#include "TavrelReg/ChannelProperty.h"

#include "Platform/Core/Exceptions.h"
#include "TavrelReg/ChannelEdit.h"

#include <memory>

namespace TavrelReg {

using namespace Platform;

Channels::TChannel* TChannelProperty::Channel() const {
  return dynamic_cast<Channels::TChannel*>(GetObjectValue());
}

void TChannelProperty::Edit() {
  Channels::TChannel* Value = Channel();
  if (Value == nullptr) return;
  // The form has no owner, so the unique_ptr alone deletes it.
  auto Form = std::make_unique<TChannelEdit>(nullptr);
  // The channel must be set before the window is shown, because its handlers use it.
  Form->SetChannel(Value);
  Form->ShowModal();
}

TPropertyAttributes TChannelProperty::GetAttributes() const {
  return TClassProperty::GetAttributes().Include(paDialog).Exclude(paSubProperties);
}

std::string TChannelProperty::GetValue() const {
  const Channels::TChannel* Value = Channel();
  if (Value == nullptr) return "()";
  if (!Value->Active()) return "(None)";
  return Format("(%d x %d)", Value->Width(), Value->Height());
}

} // namespace TavrelReg
