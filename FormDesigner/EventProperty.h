#pragma once
// TEventProperty: an event on the inspector's events page, shown and edited as the name of its
// handler, a method of the designed form. A name the form does not know yet becomes one of its
// published methods (its body lives in the program's source, not here); an empty name clears
// the event.

#include "FormDesigner/DesignForm.h"
#include "Platform/Designer/PropertyEditor.h"

namespace TavrelDesigner {

class TEventProperty : public Platform::TPropertyEditor {
public:
  TEventProperty(TDesignForm& Form, Platform::TPersistent& Component,
                 const Platform::TPropInfo& Event);

  std::string GetValue() const override;
  // EPropertyError for a text that is no identifier, or a method that does not fit the event.
  void SetValue(const std::string& Value) override;
  Platform::TPropertyAttributes GetAttributes() const override { return {}; }
  std::vector<std::string> GetValues() const override { return {}; }

private:
  TDesignForm& FForm;
};

} // namespace TavrelDesigner
