#include "Platform/ComCtrls/ToolBar.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/HintWindow.h"

#include <algorithm>

namespace Platform {

const TEnumInfo& ToolButtonStyleEnum() {
  static const TEnumInfo Info{
      {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"}};
  return Info;
}
const TEnumInfo& EdgeBorderEnum() {
  static const TEnumInfo Info{{"ebLeft", "ebTop", "ebRight", "ebBottom"}};
  return Info;
}
const TEnumInfo& EdgeStyleEnum() {
  static const TEnumInfo Info{{"esNone", "esRaised", "esLowered"}};
  return Info;
}

namespace {

bool IsLoading(const TComponent* C) {
  return (C->ComponentState() & (csLoading | csReading)) != 0;
}

// The classic pattern of a checked button's face: highlight and face colours alternating.
void FillChecked(TCanvas* Canvas, const TRect& R) {
  FillSolid(Canvas, R, clBtnFace);
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left + ((Y - R.Top) & 1); X < R.Right; X += 2)
      FillSolid(Canvas, {X, Y, X + 1, Y + 1}, clBtnHighlight);
}

// A vertical groove in the middle of R.
void DrawSeparatorLine(TCanvas* Canvas, const TRect& R) {
  const Integer X = R.Left + R.Width() / 2 - 1;
  FillSolid(Canvas, {X, R.Top, X + 1, R.Bottom}, clBtnShadow);
  FillSolid(Canvas, {X + 1, R.Top, X + 2, R.Bottom}, clBtnHighlight);
}

std::pair<TColor, TColor> EdgeColors(TEdgeStyle Style) {
  if (Style == esLowered) return {clBtnShadow, clBtnHighlight};
  return {clBtnHighlight, clBtnShadow};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption};
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  HintManager().ControlDestroyed(this);
  if (TToolBar* Bar = ToolBar()) Bar->RemoveButton(this);
}

const TClassInfo& TToolButton::StaticClassInfo() {
  static const TClassInfo Info(
      "TToolButton", &TGraphicControl::StaticClassInfo(), [](TClassInfo& I) {
        TClassBuilder<TToolButton> B(I);
        B.Boolean("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp, false);
        Published::Caption(B);
        B.Boolean("Down", &TToolButton::Down, &TToolButton::SetDown, false);
        Published::Enabled(B);
        B.Boolean("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped, false);
        B.Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1);
        B.Boolean("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate,
                  false);
        B.Boolean("Marked", &TToolButton::Marked, &TToolButton::SetMarked, false);
        Published::ParentShowHint(B);
        Published::PopupMenu(B);
        B.Boolean("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap, false);
        Published::ShowHint(B);
        B.Enumeration("Style", ToolButtonStyleEnum(), &TToolButton::Style, &TToolButton::SetStyle,
                      tbsButton);
        Published::Visible(B);
        Published::OnClick(B);
        Published::OnMouseDown(B);
        Published::OnMouseMove(B);
        Published::OnMouseUp(B);
        B.Creatable();
      });
  return Info;
}

TToolBar* TToolButton::ToolBar() const {
  return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  if (TToolBar* Old = ToolBar()) Old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (TToolBar* New = ToolBar()) New->InsertButton(this);
}

void TToolButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const bool Moved = ALeft != FLeft || AWidth != FWidth;
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (TToolBar* Bar = ToolBar(); Bar != nullptr && Moved && !Bar->FArranging) Bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  if (IsSeparator() && !IsLoading(this)) SetWidth(8);
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
  Invalidate();
}

std::vector<TToolButton*> TToolButton::GroupMembers() const {
  TToolBar* Bar = ToolBar();
  if (Bar == nullptr) return {const_cast<TToolButton*>(this)};
  const auto& All = Bar->ButtonsInOrder();
  const auto Self = std::find(All.begin(), All.end(), this);
  auto InGroup = [](const TToolButton* B) { return B->FGrouped && B->FStyle == tbsCheck; };
  auto First = Self, Last = Self + 1;
  while (First != All.begin() && InGroup(*(First - 1)))
    --First;
  while (Last != All.end() && InGroup(*Last))
    ++Last;
  return {First, Last};
}

void TToolButton::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  Invalidate();
  if (!Value || !FGrouped || FStyle != tbsCheck) return;
  for (TToolButton* Other : GroupMembers())
    if (Other != this && Other->FDown) {
      Other->FDown = false;
      Other->Invalidate();
    }
}

void TToolButton::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::SetIndeterminate(bool Value) {
  if (FIndeterminate == Value) return;
  FIndeterminate = Value;
  Invalidate();
}

void TToolButton::SetMarked(bool Value) {
  if (FMarked == Value) return;
  FMarked = Value;
  Invalidate();
}

bool TToolButton::Pressed() const {
  return FDown || FHeld;
}

void TToolButton::SetHot(bool Value) {
  if (FHot == Value) return;
  FHot = Value;
  Invalidate();
}

void TToolButton::Click() {
  if (FStyle == tbsCheck) {
    if (!FGrouped)
      SetDown(!FDown);
    else if (!FDown)
      SetDown(true);
    else if (FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  HintManager().CancelHint();
  if (Button == mbLeft && Enabled() && !IsSeparator()) {
    FHeld = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FControlState.Contains(csLButtonDown) && !IsSeparator()) {
    const bool Inside = PtInRect(ClientRect(), {X, Y});
    if (Inside != FHeld) {
      FHeld = Inside;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FHeld) {
    FHeld = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::CMMouseEnter(TMessage& Message) {
  TGraphicControl::CMMouseEnter(Message);
  SetHot(Enabled());
  HintManager().MouseEntered(this);
}

void TToolButton::CMMouseLeave(TMessage& Message) {
  TGraphicControl::CMMouseLeave(Message);
  SetHot(false);
  HintManager().MouseLeft(this);
}

void TToolButton::CMVisibleChanged(TMessage& Message) {
  TGraphicControl::CMVisibleChanged(Message);
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
}

void TToolButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TToolButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  Invalidate();
}

void TToolButton::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  TToolBar* Bar = ToolBar();
  const bool Flat = Bar != nullptr && Bar->Flat();
  if (IsSeparator()) {
    if (Flat || FStyle == tbsDivider) DrawSeparatorLine(C, R);
    return;
  }
  if (Pressed())
    DrawFrameEdge(C, R, Flat ? feSunkenSoft : feSunken);
  else if (!Flat)
    DrawFrameEdge(C, R, feRaised);
  else if (FHot)
    DrawFrameEdge(C, R, feRaisedSoft);
  if (FDown && !FHeld) FillChecked(C, R);

  const Integer Shift = Pressed() ? 1 : 0;
  const TRect Face = ClientRect();
  TImageList* Images = Bar != nullptr ? Bar->Images() : nullptr;
  Integer ImageBottom = Face.Top;
  if (Images != nullptr && FImageIndex >= 0) {
    const Integer TextSpace = Bar->ShowCaptions() ? C->TextHeight("W") : 0;
    const Integer X = (Face.Width() - Images->Width()) / 2 + Shift;
    const Integer Y = (Face.Height() - Images->Height() - TextSpace) / 2 + Shift;
    Images->Draw(C, X, Y, FImageIndex, Enabled() && !FIndeterminate);
    ImageBottom = Y + Images->Height();
  }
  if (Bar != nullptr && Bar->ShowCaptions()) {
    C->SetFont(Bar->Font());
    TRect Text{Face.Left + Shift, ImageBottom + Shift, Face.Right + Shift, Face.Bottom + Shift};
    DrawControlText(C, FText, Text, DT_CENTER | DT_SINGLELINE | DT_VCENTER, Enabled());
  }
}

// ---------------------------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle =
      TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  FColor = clBtnFace;
  FParentColor = false;
  FBrush->SetColor(FColor);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() = default;

const TClassInfo& TToolBar::StaticClassInfo() {
  static const TClassInfo Info("TToolBar", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TToolBar> B(I);
    B.Enumeration("Align", Published::AlignEnum(), &TControl::Align, &TControl::SetAlign, alTop);
    B.Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22);
    B.Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23);
    Published::Caption(B);
    Published::Color(B, clBtnFace);
    B.Set(
        "EdgeBorders", EdgeBorderEnum(), [](const TToolBar& T) { return T.EdgeBorders().Bits(); },
        [](TToolBar& T, Cardinal V) { T.SetEdgeBorders(TEdgeBorders::FromBits(V)); },
        TEdgeBorders{ebTop}.Bits());
    B.Enumeration("EdgeInner", EdgeStyleEnum(), &TToolBar::EdgeInner, &TToolBar::SetEdgeInner,
                  esRaised);
    B.Enumeration("EdgeOuter", EdgeStyleEnum(), &TToolBar::EdgeOuter, &TToolBar::SetEdgeOuter,
                  esLowered);
    Published::Enabled(B);
    B.Boolean("Flat", &TToolBar::Flat, &TToolBar::SetFlat, false);
    Published::Font(B);
    B.Component<TImageList>("Images", &TToolBar::Images, &TToolBar::SetImages);
    B.Integer("Indent", &TToolBar::Indent, &TToolBar::SetIndent, 0);
    Published::ParentColor(B, false);
    Published::ParentFont(B);
    Published::ParentShowHint(B);
    Published::PopupMenu(B);
    B.Boolean("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false);
    Published::ShowHint(B);
    Published::TabOrder(B);
    Published::TabStop(B);
    B.Boolean("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent, false);
    Published::Visible(B);
    B.Boolean("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable, true);
    Published::OnClick(B);
    Published::OnDblClick(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    B.Creatable();
  });
  return Info;
}

void TToolBar::SetButtonWidth(Integer Value) {
  if (Value < 1 || FButtonWidth == Value) return;
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(Integer Value) {
  if (Value < 1 || FButtonHeight == Value) return;
  FButtonHeight = Value;
  ArrangeButtons();
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
  if (FEdgeBorders == Value) return;
  FEdgeBorders = Value;
  ArrangeButtons();
  Invalidate();
}

void TToolBar::SetEdgeInner(TEdgeStyle Value) {
  if (FEdgeInner == Value) return;
  FEdgeInner = Value;
  ArrangeButtons();
  Invalidate();
}

void TToolBar::SetEdgeOuter(TEdgeStyle Value) {
  if (FEdgeOuter == Value) return;
  FEdgeOuter = Value;
  ArrangeButtons();
  Invalidate();
}

void TToolBar::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

void TToolBar::SetImages(TImageList* Value) {
  if (FImages == Value) return;
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
}

void TToolBar::SetIndent(Integer Value) {
  if (FIndent == Value) return;
  FIndent = Value;
  ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool Value) {
  if (FShowCaptions == Value) return;
  FShowCaptions = Value;
  Invalidate();
}

void TToolBar::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    Invalidate();
  }
}

void TToolBar::InsertButton(TToolButton* Button) {
  // While reading, buttons arrive in the order they were stored; Loaded sorts them by position.
  auto Place = IsLoading(this)
                   ? FButtons.end()
                   : std::find_if(FButtons.begin(), FButtons.end(),
                                  [&](TToolButton* B) { return B->Left() > Button->Left(); });
  FButtons.insert(Place, Button);
  ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  std::erase(FButtons, Button);
  ArrangeButtons();
}

TRect TToolBar::EdgeWidths() const {
  const Integer Edge = (FEdgeOuter != esNone ? 1 : 0) + (FEdgeInner != esNone ? 1 : 0);
  auto Side = [&](TEdgeBorder B) { return FEdgeBorders.Contains(B) ? Edge : 0; };
  return {Side(ebLeft), Side(ebTop), Side(ebRight), Side(ebBottom)};
}

TRect TToolBar::ButtonArea() const {
  const TRect E = EdgeWidths();
  TRect R = ClientRect();
  return {R.Left + E.Left, R.Top + E.Top, R.Right - E.Right, R.Bottom - E.Bottom};
}

void TToolBar::ArrangeButtons() {
  if (FArranging || IsLoading(this)) return;
  FArranging = true;
  const TRect Area = ButtonArea();
  Integer X = Area.Left + FIndent;
  for (TToolButton* Button : FButtons) {
    if (!Button->Visible()) continue;
    const Integer W = Button->IsSeparator() ? Button->Width() : FButtonWidth;
    Button->SetBounds(X, Area.Top, W, FButtonHeight);
    X += W;
  }
  FArranging = false;
}

void TToolBar::Loaded() {
  TCustomControl::Loaded();
  std::stable_sort(FButtons.begin(), FButtons.end(),
                   [](TToolButton* A, TToolButton* B) { return A->Left() < B->Left(); });
  ArrangeButtons();
}

void TToolBar::WMSize(TWMSize& Message) {
  TCustomControl::WMSize(Message);
  ArrangeButtons();
}

void TToolBar::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  FillSolid(C, R, FColor);
  // Outer edge on the outermost line, inner edge just inside it, for each side drawn.
  const TEdgeStyle Layers[] = {FEdgeOuter, FEdgeInner};
  TRect Line = R;
  for (TEdgeStyle Layer : Layers) {
    if (Layer == esNone) continue;
    auto [TopLeft, BottomRight] = EdgeColors(Layer);
    if (FEdgeBorders.Contains(ebTop))
      FillSolid(C, {R.Left, Line.Top, R.Right, Line.Top + 1}, TopLeft);
    if (FEdgeBorders.Contains(ebLeft))
      FillSolid(C, {Line.Left, R.Top, Line.Left + 1, R.Bottom}, TopLeft);
    if (FEdgeBorders.Contains(ebBottom))
      FillSolid(C, {R.Left, Line.Bottom - 1, R.Right, Line.Bottom}, BottomRight);
    if (FEdgeBorders.Contains(ebRight))
      FillSolid(C, {Line.Right - 1, R.Top, Line.Right, R.Bottom}, BottomRight);
    InflateRect(Line, -1, -1);
  }
}

} // namespace Platform
