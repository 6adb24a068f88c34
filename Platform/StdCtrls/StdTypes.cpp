/*
 * Gives the enumerations their form-file names and lets controls measure text and find their form.
 * Each name list follows the order of its enumerators, so a new value must go to the same place in
 * both.
 */
#include "Platform/StdCtrls/StdTypes.h"

#include "Platform/Gdi/Gdi.h"

namespace Platform {

const TEnumInfo& AlignmentEnum() {
  static const TEnumInfo Info{{"taLeftJustify", "taRightJustify", "taCenter"}};
  return Info;
}
const TEnumInfo& TextLayoutEnum() {
  static const TEnumInfo Info{{"tlTop", "tlCenter", "tlBottom"}};
  return Info;
}
const TEnumInfo& BevelCutEnum() {
  static const TEnumInfo Info{{"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
  return Info;
}
const TEnumInfo& BorderStyleEnum() {
  static const TEnumInfo Info{{"bsNone", "bsSingle"}};
  return Info;
}

UINT AlignmentFlags(TAlignment Alignment) {
  switch (Alignment) {
  case taRightJustify:
    return DT_RIGHT;
  case taCenter:
    return DT_CENTER;
  default:
    return DT_LEFT;
  }
}

void MeasureText(const TFont& Font, const std::string& Text, TRect& Rect, UINT Flags) {
  HDC DC = CreateCompatibleDC(nullptr);
  HFONT Old = SelectObject(DC, Font.Handle());
  // Rect is input too: its width is where DT_WORDBREAK wraps.
  DrawTextA(DC, Text.c_str(), -1, Rect, Flags | DT_CALCRECT);
  // The font is deselected before the DC is deleted.
  SelectObject(DC, Old);
  DeleteDC(DC);
}

TForm* GetParentForm(TControl* Control) {
  while (Control != nullptr) {
    // The search starts at Control itself, so a form returns itself.
    if (auto* Form = dynamic_cast<TForm*>(Control)) return Form;
    Control = Control->Parent();
  }
  return nullptr;
}

} // namespace Platform
