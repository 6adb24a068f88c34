#pragma once
// Property editors: what the designer's property inspector uses to show and edit one published
// property of the selected component. An editor reads and writes the property through the
// component's property table; the base editor shows ordinal and string values as text, and
// TClassProperty is the editor of object-valued properties, whose own properties the inspector
// lists beneath it (as it lists a set's elements beneath the set, SetProperty.h).

#include "Platform/Classes/TypeInfo.h"
#include "Platform/Controls/ControlTypes.h" // TSmallSet
#include "Platform/Core/Exceptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class TComponent;

// A text the inspector was given that is no value of the property.
class EPropertyError : public Exception {
public:
  using Exception::Exception;
};

// False or True as the inspector takes them (in any case, blanks around ignored); nothing for
// any other text.
std::optional<bool> BooleanOfText(const std::string& Text);

enum TPropertyAttribute : Byte {
  paValueList,
  paSubProperties,
  paDialog,
  paMultiSelect,
  paAutoUpdate,
  paSortList,
  paReadOnly,
  paRevertable
};
using TPropertyAttributes = TSmallSet<TPropertyAttribute>;

class TPropertyEditor {
public:
  // Edits Property of Component (the first selected component); both outlive the editor.
  TPropertyEditor(TPersistent& Component, const TPropInfo& Property);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // The inspector's ellipsis button; the base editor has no dialog and does nothing.
  virtual void Edit() {}
  virtual TPropertyAttributes GetAttributes() const;
  // The text the inspector shows for the value.
  virtual std::string GetValue() const;
  // Sets the value from the text the inspector takes, as GetValue shows it: an identifier of
  // the enumeration, False or True, a number or a cl... name for a colour, "[a,b]" for a set,
  // the text itself for a string, the name of a component of the form for a reference.
  // EPropertyError for a text that is no value of the property, or for a read-only one.
  virtual void SetValue(const std::string& Value);
  // What the inspector's list offers (paValueList): the enumeration's or set's identifiers,
  // False and True, the cl... colour names, the names of the form's components a reference
  // can name (the form too where it fits) in the order of their names.
  virtual std::vector<std::string> GetValues() const;
  // The editors of the rows the inspector lists beneath this one (paSubProperties): none here.
  virtual std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const { return {}; }
  // Whether the value is False or True, which the inspector shows as a check box.
  virtual bool IsBoolean() const { return FProperty.Kind == tkBoolean; }
  // The name the inspector shows: the property's.
  virtual std::string GetName() const { return FProperty.Name; }

  TPersistent& GetComponent() const { return FComponent; }
  const TPropInfo& GetPropInfo() const { return FProperty; }

  // The value of an ordinal property; EInvalidOperation for any other kind.
  Int64 GetOrdValue() const;
  // The object of an object-valued property (nullptr for none); EInvalidOperation for other kinds.
  TPersistent* GetObjectValue() const;

private:
  TComponent* ReferenceRoot() const;
  TComponent* FindReference(const std::string& Name) const;

  TPersistent& FComponent;
  const TPropInfo& FProperty;
};

// The editor of object-valued properties: read-only text naming the class, the object's
// published properties below, each through the editor the registry gives it.
class TClassProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;

  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& Value) override;
  std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const override;
};

} // namespace Platform
