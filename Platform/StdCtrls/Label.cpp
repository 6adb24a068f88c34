/*
 * Sizes, places and paints a caption on its parent's surface. DrawFlags turns the properties into
 * DT_ flags, which both measuring and painting use, so the two agree on line breaks and prefixes.
 * Changes that can alter the text's extent go through AdjustBounds; those that only move the text
 * just repaint. While properties are being read no resizing happens, and Loaded makes up for it.
 */
#include "Platform/StdCtrls/Label.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"

namespace Platform {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = FControlStyle + TControlStyle{csOpaque, csReplicatable};
  SetBounds(0, 0, 65, 17);
}

const TClassInfo& TLabel::StaticClassInfo() {
  // The defaults listed here for the label's own properties equal its starting state, so change
  // both together.
  static const TClassInfo Info("TLabel", &TGraphicControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TLabel> B(I);
    Published::Align(B);
    B.Enumeration("Alignment", AlignmentEnum(), &TLabel::Alignment, &TLabel::SetAlignment,
                  taLeftJustify);
    B.Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true);
    Published::Caption(B);
    Published::Color(B, clBtnFace);
    Published::Enabled(B);
    B.Component<TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    Published::Font(B);
    B.Enumeration("Layout", TextLayoutEnum(), &TLabel::Layout, &TLabel::SetLayout, tlTop);
    Published::ParentColor(B);
    Published::ParentFont(B);
    Published::ParentShowHint(B);
    Published::PopupMenu(B);
    B.Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true);
    Published::ShowHint(B);
    B.Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
    Published::Visible(B);
    B.Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
    Published::OnClick(B);
    Published::OnDblClick(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    B.Creatable();
  });
  return Info;
}

void TLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Turning AutoSize off leaves the bounds as they are, because AdjustBounds then returns at once.
  AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  // Transparency has no field of its own: it is the absence of csOpaque in the control style.
  if (Transparent() == Value) return;
  if (Value)
    FControlStyle.Exclude(csOpaque);
  else
    FControlStyle.Include(csOpaque);
  Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The label is told when the control is freed, and Notification then clears the pointer. The old
  // registration is dropped first, so one control at a time is watched.
  if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

UINT TLabel::DrawFlags() const {
  UINT Flags = DT_EXPANDTABS | AlignmentFlags(FAlignment);
  if (FWordWrap) Flags |= DT_WORDBREAK;
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Flags;
}

std::string TLabel::MeasuredText() const {
  // An empty caption, or a lone "&" that is only a prefix mark, is measured with a space added so
  // that it still takes up a line.
  if (FText.empty() || (FShowAccelChar && FText == "&")) return FText + " ";
  return FText;
}

TRect TLabel::TextRect() const {
  TRect R = ClientRect();
  if (FLayout == tlTop) return R;
  TRect Calc = R;
  MeasureText(*Font(), MeasuredText(), Calc, DrawFlags());
  // A height of 50 with 17 pixels of text leaves 33: tlBottom moves the block down 33, tlCenter
  // 16. Text taller than the label makes this negative and moves the block up.
  const Integer Spare = FHeight - Calc.Bottom;
  OffsetRect(R, 0, FLayout == tlBottom ? Spare : Spare / 2);
  return R;
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || (ComponentState() & (csLoading | csReading)) != 0) return;
  TRect R = ClientRect();
  // R.Right is used as a width below, which needs text measured from the left edge, so centring
  // and right alignment are removed.
  UINT Flags = DrawFlags() & ~(DT_CENTER | DT_RIGHT);
  MeasureText(*Font(), MeasuredText(), R, Flags);
  Integer X = FLeft;
  // The right edge stays put: left 100 and width 65 with text 40 wide gives 100 + 65 - 40 = 125,
  // still ending at 165.
  if (FAlignment == taRightJustify) X += FWidth - R.Right;
  SetBounds(X, FTop, R.Right, R.Bottom);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::Paint() {
  TCanvas* C = Canvas();
  if (!Transparent()) FillSolid(C, ClientRect(), FColor);
  C->SetFont(Font());
  DrawControlText(C, FText, TextRect(), DrawFlags(), Enabled());
}

void TLabel::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  AdjustBounds();
  // Repainting is asked for separately because the bounds may stay the same, as they do without
  // AutoSize.
  Invalidate();
}

void TLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
  Invalidate();
}

} // namespace Platform
