/*
 * Turns published property values into text for the designer and text back into values, by the
 * kind of the property. Reading goes through the getters in TPropInfo; writing parses the whole
 * text first and calls the setter only with a result, so text that does not parse raises
 * EPropertyError and leaves the property alone. Component references are written as names and
 * looked up in the edited component's owner. TClassProperty takes no text but opens the object it
 * holds, whose properties get editors of their own through the registry.
 */
#include "Platform/Designer/PropertyEditor.h"

#include "Platform/Classes/Component.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Designer/DesignRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace Platform {

namespace {

// The kinds whose value travels as an Int64 through GetOrd and SetOrd.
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
    // A value without a name leaves the switch and is shown as a number.
    if (const std::string* Name = Property.Enum->NameOf(Value)) return *Name;
    break;
  case tkSet:
    return SetText(*Property.Enum, Value);
  default:
    // Integers and colours: a property with a ToIdent function shows the identifier where there is
    // one, otherwise the number.
    if (std::string Ident; Property.ToIdent != nullptr && Property.ToIdent(Value, Ident))
      return Ident;
    break;
  }
  return std::to_string(Value);
}

// Marked noreturn, so that the parsers can end in it without a return value.
[[noreturn]] void InvalidValue(const TPropInfo& Property, const std::string& Text) {
  throw EPropertyError(
      Format("'%s' is not a valid value of %s", Text.c_str(), Property.Name.c_str()));
}

// Strips spaces and tabs only. Text of nothing else gives an empty string, which callers have to
// handle.
std::string Trimmed(const std::string& Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string::npos) return "";
  return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// A decimal or $-hexadecimal integer, the whole text.
bool ParseNumber(const std::string& Text, Int64& Value) {
  const std::string T = Trimmed(Text);
  const bool Hex = !T.empty() && T[0] == '$';
  const std::string Digits = Hex ? T.substr(1) : T;
  if (Digits.empty()) return false;
  // strtoll reports overflow through errno but does not reset it on success, so an older error
  // would otherwise reject a good number.
  errno = 0;
  char* End = nullptr;
  Value = std::strtoll(Digits.c_str(), &End, Hex ? 16 : 10);
  // The end must be the terminator: $FF gives 255, while 12x stops at the x and fails. Value may
  // have been written even then.
  return errno == 0 && *End == '\0';
}

// The inverse of SetText, with blanks allowed around names: for names A, B, C the text [A, C]
// gives 1 + 4 = 5. A name given twice sets its bit once.
Int64 ParseSet(const TPropInfo& Property, const std::string& Text) {
  std::string T = Trimmed(Text);
  if (T.size() < 2 || T.front() != '[' || T.back() != ']') InvalidValue(Property, Text);
  T = T.substr(1, T.size() - 2);
  Int64 Bits = 0;
  std::size_t Start = 0;
  // Start may equal the size, so that the empty name after a trailing comma is seen and refused.
  // After the last name Start is size + 1, which ends the loop.
  while (Start <= T.size()) {
    const std::size_t Comma = std::min(T.find(',', Start), T.size());
    const std::string Name = Trimmed(T.substr(Start, Comma - Start));
    Start = Comma + 1;
    if (Name.empty()) {
      // An empty name is accepted only when nothing but blanks stands between the brackets, which
      // is the empty set.
      if (Comma == T.size() && Bits == 0 && Trimmed(T).empty()) break;
      InvalidValue(Property, Text);
    }
    const int Index = Property.Enum->IndexOf(Name);
    // The index becomes a bit number in an Int64, so an unknown name or one past bit 63 is
    // refused.
    if (Index < 0 || Index >= 64) InvalidValue(Property, Text);
    Bits |= Int64{1} << Index;
  }
  return Bits;
}

Int64 ParseOrdinal(const TPropInfo& Property, const std::string& Text) {
  Int64 Value = 0;
  switch (Property.Kind) {
  case tkBoolean:
    if (const auto Boolean = BooleanOfText(Text)) return *Boolean ? 1 : 0;
    break;
  case tkEnumeration: // a subrange's first name need not be ordinal 0
    if (const auto Ordinal = Property.Enum->OrdinalOf(Trimmed(Text))) return *Ordinal;
    break;
  case tkSet:
    return ParseSet(Property, Text);
  default:
    // Identifiers are tried before numbers. The range, with both ends included, is checked for
    // numbers only; a value from FromIdent is taken as it is.
    if (Property.FromIdent != nullptr && Property.FromIdent(Trimmed(Text), Value)) return Value;
    if (ParseNumber(Text, Value) && Value >= Property.MinValue && Value <= Property.MaxValue)
      return Value;
    break;
  }
  InvalidValue(Property, Text);
}

} // namespace

// Blanks around the word and its case do not matter. Other texts, 1 and 0 among them, give no
// value, so the caller decides what that means.
std::optional<bool> BooleanOfText(const std::string& Text) {
  if (strcasecmp(Trimmed(Text).c_str(), "True") == 0) return true;
  if (strcasecmp(Trimmed(Text).c_str(), "False") == 0) return false;
  return std::nullopt;
}

TPropertyEditor::TPropertyEditor(TPersistent& Component, const TPropInfo& Property)
    : FComponent(Component), FProperty(Property) {}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
  TPropertyAttributes Attributes{paMultiSelect, paRevertable};
  // These kinds have a fixed choice of values, which GetValues supplies; component references get
  // a list too, marked as sorted.
  if (FProperty.Kind == tkBoolean || FProperty.Kind == tkEnumeration || FProperty.Kind == tkSet ||
      FProperty.Kind == tkColor)
    Attributes.Include(paValueList);
  if (FProperty.Kind == tkComponent) Attributes.Include(paValueList).Include(paSortList);
  return Attributes;
}

std::string TPropertyEditor::GetValue() const {
  if (IsOrdinal(FProperty.Kind)) return OrdinalText(FProperty, GetOrdValue());
  if (FProperty.Kind == tkString) return FProperty.GetStr(FComponent);
  if (FProperty.Kind == tkFloat) return Format("%Lg", FProperty.GetFloat(FComponent));
  if (FProperty.Kind == tkComponent) {
    const TComponent* Value = FProperty.GetComponent(FComponent);
    // An unset reference reads as an empty string, which SetValue turns back into nullptr.
    return Value != nullptr ? Value->Name() : "";
  }
  return "";
}

void TPropertyEditor::SetValue(const std::string& Value) {
  // Asked before the text is looked at, so even a valid value is refused.
  if (GetAttributes().Contains(paReadOnly))
    throw EPropertyError(Format("%s is read-only", FProperty.Name.c_str()));
  if (IsOrdinal(FProperty.Kind))
    return FProperty.SetOrd(FComponent, ParseOrdinal(FProperty, Value));
  switch (FProperty.Kind) {
  case tkString:
    return FProperty.SetStr(FComponent, Value);
  case tkFloat: {
    char* End = nullptr;
    const std::string T = Trimmed(Value);
    const long double F = std::strtold(T.c_str(), &End);
    // The test for empty text is needed because strtold then stops at the terminator at once,
    // which looks like a complete number.
    if (T.empty() || *End != '\0') InvalidValue(FProperty, Value);
    return FProperty.SetFloat(FComponent, F);
  }
  case tkComponent:
    try {
      // An empty name clears the reference. The setter may still refuse the component found, and
      // that error is turned into the one other bad values raise.
      return FProperty.SetComponent(FComponent, FindReference(Trimmed(Value)));
    } catch (const EReadError&) { // a component of the wrong class
      InvalidValue(FProperty, Value);
    }
  default:
    throw EPropertyError(Format("%s cannot be set from text", FProperty.Name.c_str()));
  }
}

// A reference names a component of the form that owns the edited component, or that form.
TComponent* TPropertyEditor::ReferenceRoot() const {
  // The edited object may be a plain TPersistent, such as one reached through TClassProperty.
  // That, like a component without an owner, has no root: no name can then be resolved and
  // GetValues offers none.
  const auto* Component = dynamic_cast<const TComponent*>(&FComponent);
  return Component != nullptr ? Component->Owner() : nullptr;
}

TComponent* TPropertyEditor::FindReference(const std::string& Name) const {
  if (Name.empty()) return nullptr;
  TComponent* Root = ReferenceRoot();
  TComponent* Found = nullptr;
  // The root is compared by its own name first, because the search through FindComponent is for
  // the components it owns.
  if (Root != nullptr)
    Found = strcasecmp(Root->Name().c_str(), Name.c_str()) == 0 ? Root : Root->FindComponent(Name);
  if (Found == nullptr) InvalidValue(FProperty, Name);
  return Found;
}

std::vector<std::string> TPropertyEditor::GetValues() const {
  switch (FProperty.Kind) {
  case tkBoolean:
    return {"False", "True"};
  case tkEnumeration:
  case tkSet:
    return FProperty.Enum->Names;
  case tkColor: {
    std::vector<std::string> Names;
    GetColorValues([&Names](const std::string& Ident) { Names.push_back(Ident); });
    return Names;
  }
  case tkComponent: {
    std::vector<std::string> Names;
    TComponent* Root = ReferenceRoot();
    // Without a root or an Accepts test there is no telling which components fit, so the list
    // stays empty.
    if (Root == nullptr || !FProperty.Accepts) return Names;
    // The root can be a value itself, just as FindReference allows, so it is tested along with the
    // components it owns.
    if (FProperty.Accepts(Root)) Names.push_back(Root->Name());
    for (int I = 0; I < Root->ComponentCount(); ++I)
      if (FProperty.Accepts(Root->Components(I))) Names.push_back(Root->Components(I)->Name());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  default:
    return {};
  }
}

Int64 TPropertyEditor::GetOrdValue() const {
  // The ordinal getter is only for ordinal kinds, so a wrong request raises EInvalidOperation
  // before it is called.
  if (!IsOrdinal(FProperty.Kind)) WrongKind(FProperty, "ordinal");
  return FProperty.GetOrd(FComponent);
}

TPersistent* TPropertyEditor::GetObjectValue() const {
  if (FProperty.Kind != tkClass) WrongKind(FProperty, "object-valued");
  return FProperty.GetObject(FComponent);
}

TPropertyAttributes TClassProperty::GetAttributes() const {
  // Read-only concerns the text alone: the value changes through the sub-properties.
  return {paMultiSelect, paSubProperties, paReadOnly};
}

void TClassProperty::SetValue(const std::string&) {
  throw EPropertyError(Format("%s is edited through its own properties", GetName().c_str()));
}

std::vector<std::unique_ptr<TPropertyEditor>> TClassProperty::GetProperties() const {
  TPersistent* Object = GetObjectValue();
  // A property holding no object has nothing to expand, though it still has this editor, since
  // that is chosen by declared class.
  if (Object == nullptr) return {};
  // The new editors have Object as their component, so their changes go straight into it. Objects
  // nested deeper open only when their own editor is asked for its properties.
  return GetPropertyEditors(*Object);
}

std::string TClassProperty::GetValue() const {
  // The text names the class of the object held, not the declared one: an object of class TFont
  // reads as (TFont).
  const TPersistent* Value = GetObjectValue();
  if (Value == nullptr) return "";
  std::string Text = "("; // appended: GCC 12 warns falsely on a literal plus a temporary
  return Text.append(Value->ClassName()).append(1, ')');
}

} // namespace Platform
