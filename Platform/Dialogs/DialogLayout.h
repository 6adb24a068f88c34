#pragma once
// What the dialog forms share: placing controls at fixed bounds and the look of a dialog.

#include "Platform/Controls/Form.h"
#include "Platform/StdCtrls/Button.h"

#include <string>

namespace Platform::DialogLayout {

template <typename T> T* Place(TWinControl* Parent, TRect R) {
  auto* C = new T(Parent);
  C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  C->SetParent(Parent);
  return C;
}

inline TButton* PlaceButton(TForm* Form, TRect R, const std::string& Caption, TModalResult Result) {
  auto* B = Place<TButton>(Form, R);
  B->SetCaption(Caption);
  B->SetModalResult(Result);
  return B;
}

inline void FormLook(TForm* Form, const std::string& Title, Integer Width, Integer Height) {
  Form->SetBorderStyle(bsDialog);
  Form->SetCaption(Title);
  Form->SetClientWidth(Width);
  Form->SetClientHeight(Height);
  Form->SetPosition(poScreenCenter);
}

// The icon and button of a dialog's complaint about what was typed.
constexpr UINT MB_ICONWARNINGOK = MB_OK | MB_ICONWARNING;

} // namespace Platform::DialogLayout
