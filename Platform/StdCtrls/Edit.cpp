/*
 * Edits and draws one line of text held in FText, with FCaret as a byte index into it. Key and
 * mouse handlers either move the caret through SetSelStart or build a new string and pass it to
 * Edit, which stores both. Text changes come back through CMTextChanged, which limits the caret
 * and raises OnChange. Paint adjusts FScroll to the caret, and CaretAt uses that same scroll to
 * turn a click into a caret position.
 */
#include "Platform/StdCtrls/Edit.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Button.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/StdTypes.h"

#include <algorithm>

namespace Platform {

namespace {
constexpr Integer TextMargin = 2;
}

TEdit::TEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FTabStop = true;
  SetBounds(0, 0, 121, 21);
}

const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo Info("TEdit", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TEdit> B(I);
    Published::Align(B);
    Published::Color(B, clWindow);
    Published::Enabled(B);
    Published::Font(B);
    Published::ParentColor(B, false);
    Published::ParentFont(B);
    Published::ParentShowHint(B);
    B.Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false);
    Published::ShowHint(B);
    Published::TabOrder(B);
    Published::TabStop(B, true);
    B.String("Text", &TControl::GetText, &TControl::SetText);
    Published::Visible(B);
    Published::Event(B, "OnChange", &TEdit::OnChange);
    Published::OnClick(B);
    Published::OnEnter(B);
    Published::OnExit(B);
    Published::OnKeyDown(B);
    Published::OnKeyPress(B);
    Published::OnKeyUp(B);
    B.Creatable();
  });
  return Info;
}

void TEdit::SetSelStart(int Value) {
  // Keeps FCaret between 0 and the text's length, which the substr calls rely on: a start beyond
  // the end would throw. Callers may therefore pass FCaret - 1 at the start of the text.
  FCaret = std::clamp(Value, 0, static_cast<int>(FText.size()));
  Invalidate();
}

TRect TEdit::TextArea() const {
  TRect R = ClientRect();
  // Two pixels on each side are the sunken frame, and TextMargin adds two more at left and right.
  // A client area of 121 by 21 leaves 113 by 17. Paint and CaretAt must both use this area, or
  // clicks would miss the drawn characters.
  InflateRect(R, -(2 + TextMargin), -2);
  return R;
}

void TEdit::Edit(const std::string& NewText, int NewCaret) {
  const bool Changed = NewText != FText;
  // The caret is set before the text so that an OnChange handler already sees the new position.
  // ReadOnly is left to the callers to check.
  FCaret = NewCaret;
  if (Changed) SetText(NewText); // CM_TEXTCHANGED repaints and raises OnChange
  Invalidate();
}

void TEdit::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call comes first and takes Key by reference, so it can change the key before the
  // switch. The length is read afterwards in case a handler altered the text.
  TCustomControl::KeyDown(Key, Shift);
  const int Length = static_cast<int>(FText.size());
  switch (Key) {
  case VK_LEFT:
    SetSelStart(FCaret - 1);
    break;
  case VK_RIGHT:
    SetSelStart(FCaret + 1);
    break;
  case VK_HOME:
    SetSelStart(0);
    break;
  case VK_END:
    SetSelStart(Length);
    break;
  case VK_DELETE:
    // With "abcd" and the caret at 1, this gives "acd" and the caret stays at 1. In a read-only
    // field or at the end nothing is removed, but the key still counts as used.
    if (!FReadOnly && FCaret < Length)
      Edit(FText.substr(0, FCaret) + FText.substr(FCaret + 1), FCaret);
    break;
  case VK_RETURN:
  case VK_ESCAPE:
    // A single-line field has no use for them: they answer the form's default or cancel button.
    if (TForm* Form = GetParentForm(this); Form == nullptr || !ClickDialogButton(Form, Key)) return;
    break;
  default:
    return;
  }
  // Zero marks the key as used. The early returns above leave it intact for others.
  Key = 0;
}

void TEdit::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  if (FReadOnly || Key == 0) return;
  if (Key == static_cast<char>(VK_BACK)) {
    if (FCaret > 0) Edit(FText.substr(0, FCaret - 1) + FText.substr(FCaret), FCaret - 1);
  } else if (static_cast<unsigned char>(Key) >= 0x20) {
    Edit(FText.substr(0, FCaret) + Key + FText.substr(FCaret), FCaret + 1);
  }
}

int TEdit::CaretAt(Integer X) {
  TRect Area = TextArea();
  // Target is measured from the start of the text, so the scrolled-out pixels are added back.
  const Integer Target = X - Area.Left + FScroll;
  TPoint Size;
  HDC DC = CreateCompatibleDC(nullptr);
  HFONT Old = SelectObject(DC, Font()->Handle());
  int Best = 0;
  Integer BestDistance = Target < 0 ? -Target : Target;
  for (int I = 1; I <= static_cast<int>(FText.size()); ++I) {
    GetTextExtentPoint32A(DC, FText.c_str(), I, Size);
    const Integer Distance = Size.X > Target ? Size.X - Target : Target - Size.X;
    // The strict comparison gives a tie to the earlier boundary. With characters 7 pixels wide and
    // Target 10, the distances are 10, 3 and 4, so the caret goes to 1.
    if (Distance < BestDistance) {
      Best = I;
      BestDistance = Distance;
    }
  }
  // The font must be deselected before the DC is deleted, as it still belongs to Font().
  SelectObject(DC, Old);
  DeleteDC(DC);
  return Best;
}

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus()) SetFocus();
    SetSelStart(CaretAt(X));
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TEdit::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  DrawFrameEdge(C, R, feSunken);
  FillSolid(C, R, Enabled() ? FColor : clBtnFace);
  C->SetFont(Font());
  const TRect Area = TextArea();
  const Integer CaretX = C->TextWidth(FText.substr(0, FCaret));
  // Keep the caret inside the text area.
  if (CaretX - FScroll > Area.Width()) FScroll = CaretX - Area.Width();
  if (CaretX < FScroll) FScroll = CaretX;
  const Integer LineHeight = C->TextHeight("W");
  const Integer Top = Area.Top + (Area.Height() - LineHeight) / 2;
  // FillSolid left the brush solid; it is cleared so that the text does not paint its own
  // background.
  C->Brush()->SetStyle(bsClear);
  C->TextRect(Area, Area.Left - FScroll, Top, FText);
  if (Focused())
    FillSolid(
        C, {Area.Left + CaretX - FScroll, Top, Area.Left + CaretX - FScroll + 1, Top + LineHeight},
        clWindowText);
}

void TEdit::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  FCaret = std::min(FCaret, static_cast<int>(FText.size()));
  Invalidate();
  if (OnChange) OnChange(this);
}

void TEdit::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TEdit::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TEdit::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

} // namespace Platform
