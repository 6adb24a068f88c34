/*
 * Presents a set property as True/False rows that all work on the one ordinal stored in the
 * component. A row keeps only its element index and reads the ordinal anew each time, so edits in
 * sibling rows are never overwritten by a stale copy.
 */
#include "Platform/Designer/SetProperty.h"

#include <algorithm>

namespace Platform {

TPropertyAttributes TSetProperty::GetAttributes() const {
  return TPropertyEditor::GetAttributes().Exclude(paValueList).Include(paSubProperties);
}

std::vector<std::unique_ptr<TPropertyEditor>> TSetProperty::GetProperties() const {
  std::vector<std::unique_ptr<TPropertyEditor>> Elements;
  // A set holds at most 64 elements: one bit of the value each.
  const std::size_t Count = std::min<std::size_t>(GetPropInfo().Enum->Names.size(), 64);
  for (std::size_t I = 0; I < Count; ++I)
    Elements.push_back(std::make_unique<TSetElementProperty>(GetComponent(), GetPropInfo(), I));
  return Elements;
}

TSetElementProperty::TSetElementProperty(TPersistent& Component, const TPropInfo& Property,
                                         std::size_t Element)
    : TPropertyEditor(Component, Property), FElement(Element) {}

std::string TSetElementProperty::GetName() const {
  // Unchecked index: GetProperties passes only positions below the size of Names.
  return GetPropInfo().Enum->Names[FElement];
}

TPropertyAttributes TSetElementProperty::GetAttributes() const {
  return {paMultiSelect, paValueList, paRevertable};
}

std::string TSetElementProperty::GetValue() const {
  return (GetOrdValue() & Bit()) != 0 ? "True" : "False";
}

void TSetElementProperty::SetValue(const std::string& Value) {
  // Parsed before anything is written, so a rejected text leaves the set unchanged.
  const std::optional<bool> Checked = BooleanOfText(Value);
  if (!Checked)
    throw EPropertyError(
        Format("'%s' is not a valid value of %s", Value.c_str(), GetName().c_str()));
  const Int64 Bits = GetOrdValue();
  // With Bits 5 (elements 0 and 2), checking element 1 gives 5 | 2 = 7; clearing element 0 gives 5
  // & ~1 = 4.
  GetPropInfo().SetOrd(GetComponent(), *Checked ? Bits | Bit() : Bits & ~Bit());
}

} // namespace Platform
