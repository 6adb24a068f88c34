/*
 * Translates between an event's method pointer and the handler name the inspector shows. Setting a
 * name checks it, publishes it on the form, then binds the event to the form's method.
 */
#include "FormDesigner/EventProperty.h"

#include <cctype>

namespace TavrelDesigner {

using namespace Platform;

namespace {

bool IsIdentifier(const std::string& Text) {
  // "Click1" passes and "1Click" fails. The casts matter because the character tests are undefined
  // for negative values.
  if (Text.empty() || std::isdigit(static_cast<unsigned char>(Text[0]))) return false;
  for (char C : Text)
    if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_') return false;
  return true;
}

} // namespace

TEventProperty::TEventProperty(TDesignForm& Form, TPersistent& Component, const TPropInfo& Event)
    : TPropertyEditor(Component, Event), FForm(Form) {}

std::string TEventProperty::GetValue() const {
  const auto [Data, Method] = GetPropInfo().GetMethod(GetComponent());
  // A handler bound to an object other than the form reads as empty.
  return Method != nullptr && Data == &FForm ? Method->Name : std::string();
}

void TEventProperty::SetValue(const std::string& Value) {
  const TPropInfo& Event = GetPropInfo();
  if (Value.empty()) return Event.SetMethod(GetComponent(), nullptr, nullptr);
  if (!IsIdentifier(Value))
    throw EPropertyError("'" + Value + "' is not a valid handler name for " + Event.Name);
  if (!Event.BindInert || !Event.EventType)
    throw EPropertyError(Event.Name + " takes no handler here");
  FForm.PublishHandler(Value, *Event.EventType, Event.BindInert);
  const TMethodInfo* Method = FForm.ClassInfo()->FindMethod(Value);
  // The name may already belong to a method of another event type; checking before SetMethod keeps
  // the event's old handler.
  if (Method->Event != *Event.EventType)
    throw EPropertyError(Value + " handles another kind of event than " + Event.Name);
  Event.SetMethod(GetComponent(), Method, &FForm);
}

} // namespace TavrelDesigner
