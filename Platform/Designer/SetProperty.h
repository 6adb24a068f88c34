#pragma once
// The editors of set-valued properties. The inspector shows a set as its text ("[fsBold,
// fsItalic]", which may also be typed) and lists beneath it one row per element of the set's
// type, each False or True by whether the set holds it: checking an element's row puts it in
// the set, clearing the row takes it out, the other elements staying as they were.

#include "Platform/Designer/PropertyEditor.h"

namespace Platform {

class TSetProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;

  // Its elements below, and no list: the elements are chosen in their own rows.
  TPropertyAttributes GetAttributes() const override;
  std::vector<std::string> GetValues() const override { return {}; }
  std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const override;
};

// One element of the set property it is made for (Element: its index in the set's names).
class TSetElementProperty : public TPropertyEditor {
public:
  TSetElementProperty(TPersistent& Component, const TPropInfo& Property, std::size_t Element);

  std::string GetName() const override;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  // False or True (in any case); EPropertyError for any other text.
  void SetValue(const std::string& Value) override;
  std::vector<std::string> GetValues() const override { return {"False", "True"}; }
  bool IsBoolean() const override { return true; }

private:
  Int64 Bit() const { return Int64{1} << FElement; }

  std::size_t FElement;
};

} // namespace Platform
