#include "Platform/Designer/PropertyEditor.h"

#include "Platform/Core/Exceptions.h"

namespace Platform {

namespace {

bool IsOrdinal(TTypeKind Kind) {
  return Kind == tkInteger || Kind == tkEnumeration || Kind == tkSet || Kind == tkBoolean ||
         Kind == tkColor;
}

[[noreturn]] void WrongKind(const TPropInfo& Property, const char* Wanted) {
  throw EInvalidOperation(Format("Property %s is not %s", Property.Name.c_str(), Wanted));
}

std::string SetText(const TEnumInfo& Enum, Int64 Bits) {
  std::string Text;
  for (std::size_t I = 0; I < Enum.Names.size() && I < 64; ++I) {
    if ((Bits & (Int64{1} << I)) == 0) continue;
    if (!Text.empty()) Text += ',';
    Text += Enum.Names[I];
  }
  return "[" + Text + "]";
}

std::string OrdinalText(const TPropInfo& Property, Int64 Value) {
  switch (Property.Kind) {
  case tkBoolean:
    return Value != 0 ? "True" : "False";
  case tkEnumeration:
    if (const std::string* Name = Property.Enum->NameOf(Value)) return *Name;
    break;
  case tkSet:
    return SetText(*Property.Enum, Value);
  default:
    if (std::string Ident; Property.ToIdent != nullptr && Property.ToIdent(Value, Ident))
      return Ident;
    break;
  }
  return std::to_string(Value);
}

} // namespace

TPropertyEditor::TPropertyEditor(TPersistent& Component, const TPropInfo& Property)
    : FComponent(Component), FProperty(Property) {}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
  return {paMultiSelect, paRevertable};
}

std::string TPropertyEditor::GetValue() const {
  if (IsOrdinal(FProperty.Kind)) return OrdinalText(FProperty, GetOrdValue());
  if (FProperty.Kind == tkString) return FProperty.GetStr(FComponent);
  if (FProperty.Kind == tkFloat) return Format("%Lg", FProperty.GetFloat(FComponent));
  return "";
}

Int64 TPropertyEditor::GetOrdValue() const {
  if (!IsOrdinal(FProperty.Kind)) WrongKind(FProperty, "ordinal");
  return FProperty.GetOrd(FComponent);
}

TPersistent* TPropertyEditor::GetObjectValue() const {
  if (FProperty.Kind != tkClass) WrongKind(FProperty, "object-valued");
  return FProperty.GetObject(FComponent);
}

TPropertyAttributes TClassProperty::GetAttributes() const {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

std::string TClassProperty::GetValue() const {
  const TPersistent* Value = GetObjectValue();
  if (Value == nullptr) return "";
  std::string Text = "("; // appended: GCC 12 warns falsely on a literal plus a temporary
  return Text.append(Value->ClassName()).append(1, ')');
}

} // namespace Platform
