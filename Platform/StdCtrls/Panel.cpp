/*
 * Paints a bevelled container and keeps its aligned children off the edges. Paint works inwards
 * through the client rectangle, each ring leaving a smaller one for the next, while FaceRect
 * computes the same final rectangle by adding up the insets. The two must stay in step, or
 * children would cover the bevels or leave a gap. Setters that move the face go through Changed,
 * which repaints and lays the children out again.
 */
#include "Platform/StdCtrls/Panel.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"

namespace Platform {

namespace {

// The colours of a bevel cut: top-left, bottom-right.
std::pair<TColor, TColor> BevelColors(TBevelCut Cut) {
  if (Cut == bvLowered) return {clBtnShadow, clBtnHighlight};
  // Light on the top and left reads as raised; every cut other than bvLowered gets these colours.
  return {clBtnHighlight, clBtnShadow};
}

// bvSpace takes its width without drawing, in the panel's colour.
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, Integer Width, TColor Face) {
  // With bvNone the rectangle keeps its size, whereas bvSpace still uses up Width.
  if (Cut == bvNone) return;
  auto [Top, Bottom] = Cut == bvSpace ? std::pair{Face, Face} : BevelColors(Cut);
  Frame3D(Canvas, Rect, Top, Bottom, Width);
}

} // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csOpaque};
  FColor = clBtnFace;
  FParentColor = false;
  // FColor is assigned directly, so the brush has to be given the same colour here.
  FBrush->SetColor(FColor);
  SetBounds(0, 0, 185, 41);
}

const TClassInfo& TPanel::StaticClassInfo() {
  // Defaults given for the panel's own properties repeat the member initialisers, so change them
  // together.
  static const TClassInfo Info("TPanel", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TPanel> B(I);
    Published::Align(B);
    B.Enumeration("Alignment", AlignmentEnum(), &TPanel::Alignment, &TPanel::SetAlignment,
                  taCenter);
    B.Enumeration("BevelInner", BevelCutEnum(), &TPanel::BevelInner, &TPanel::SetBevelInner,
                  bvNone);
    B.Enumeration("BevelOuter", BevelCutEnum(), &TPanel::BevelOuter, &TPanel::SetBevelOuter,
                  bvRaised);
    B.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
    B.Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0);
    B.Enumeration("BorderStyle", BorderStyleEnum(), &TPanel::BorderStyle, &TPanel::SetBorderStyle,
                  bsNone);
    Published::Caption(B);
    Published::Color(B, clBtnFace);
    Published::Enabled(B);
    B.Boolean("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint, true);
    Published::Font(B);
    B.Boolean("Locked", &TPanel::Locked, &TPanel::SetLocked, false);
    B.Boolean("ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground, true);
    Published::ParentColor(B, false);
    Published::ParentFont(B);
    Published::ParentShowHint(B);
    Published::PopupMenu(B);
    Published::ShowHint(B);
    Published::TabOrder(B);
    Published::TabStop(B);
    Published::Visible(B);
    Published::OnClick(B);
    Published::OnDblClick(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    B.Creatable();
  });
  return Info;
}

void TPanel::Changed() {
  Invalidate();
  Realign();
}

void TPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment moves only the caption, so the children need no new layout.
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  Changed();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  Changed();
}

void TPanel::SetBevelWidth(TBevelWidth Value) {
  // A bevel is at least one pixel wide; bvNone is the way to have none.
  if (Value < 1) Value = 1;
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  Changed();
}

void TPanel::SetBorderWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  Changed();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
  // The type is the form's border style and has further values; here they all count as bsNone.
  if (Value != bsSingle) Value = bsNone;
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Changed();
}

TRect TPanel::FaceRect() const {
  TRect R = ClientRect();
  Integer Inset = FBorderWidth;
  // A single border, both bevels of width 2 and a border width of 3 give 1 + 2 + 2 + 3 = 8 on each
  // side. The defaults give 1, so 185 x 41 has a face of 183 x 39.
  if (FBorderStyle == bsSingle) ++Inset;
  if (FBevelOuter != bvNone) Inset += FBevelWidth;
  if (FBevelInner != bvNone) Inset += FBevelWidth;
  InflateRect(R, -Inset, -Inset);
  return R;
}

void TPanel::AlignControls(TControl* AControl, TRect& Rect) {
  TRect Face = FaceRect();
  // The area is narrowed before the base class hands it out to aligned children.
  IntersectRect(Rect, Rect, Face);
  TCustomControl::AlignControls(AControl, Rect);
}

void TPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  // The order from the outside in matters: line, outer bevel, border width, inner bevel. What
  // remains of R is the face.
  if (FBorderStyle == bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  DrawBevel(C, R, FBevelOuter, FBevelWidth, FColor);
  Frame3D(C, R, FColor, FColor, FBorderWidth);
  DrawBevel(C, R, FBevelInner, FBevelWidth, FColor);
  FillSolid(C, R, FColor);
  if (FText.empty()) return;
  C->SetFont(Font());
  // Measuring a fixed letter keeps the caption's row at the same height whatever the text is.
  const Integer LineHeight = C->TextHeight("W");
  TRect Line = R;
  Line.Top = (R.Top + R.Bottom - LineHeight) / 2;
  Line.Bottom = Line.Top + LineHeight;
  DrawControlText(C, FText, Line,
                  DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | AlignmentFlags(FAlignment),
                  Enabled());
}

void TPanel::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  // The caption doesn't affect the face, so a repaint is enough.
  Invalidate();
}

} // namespace Platform
