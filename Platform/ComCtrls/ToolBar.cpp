/*
 * Lays tool buttons out in one row inside optional edge lines and paints the strip behind them.
 * Buttons enter and leave through InsertButton and RemoveButton, and FButtons holds them left to
 * right as plain pointers it does not own. Setters that change the geometry run ArrangeButtons,
 * which moves each visible button through its SetBounds. No layout happens while the bar is
 * loading, so Loaded has to sort the buttons and place them at the end.
 */
#include "Platform/ComCtrls/ToolBar.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/StdCtrls/Frame3D.h"

#include <algorithm>

namespace Platform {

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

// The first colour is for the top and left lines, the second for the bottom and right. esNone
// would get the raised pair here, so Paint skips it before asking.
std::pair<TColor, TColor> EdgeColors(TEdgeStyle Style) {
  if (Style == esLowered) return {clBtnShadow, clBtnHighlight};
  return {clBtnHighlight, clBtnShadow};
}

} // namespace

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
    // The set travels as a bit mask, so the two lambdas convert between TEdgeBorders and its bits.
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
  // A width below 1 is ignored and the previous one stays. Separators are not affected, as they
  // keep their own width.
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
  // The list is not owned by the bar. The notification lets Notification clear FImages when the
  // list is removed, and the old list is unhooked first so that it no longer reports to this bar.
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

// Outside loading, the button goes in front of the first one that lies further right, so equal
// positions keep their order of arrival: with buttons at 0, 23 and 46, a new one at 23 becomes the
// third.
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
  // Each edge style in use costs one pixel, on the chosen sides only. The default of two styles
  // and ebTop gives a top width of 2 and 0 elsewhere, so the buttons start at row 2.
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
  // SetBounds on a button calls back into the bar when the button moves, and FArranging stops that
  // from starting a second layout inside this one. While loading, the stored Left values must stay
  // untouched because Loaded sorts by them.
  if (FArranging || IsLoading(this)) return;
  FArranging = true;
  const TRect Area = ButtonArea();
  Integer X = Area.Left + FIndent;
  for (TToolButton* Button : FButtons) {
    // A hidden button keeps its old bounds and takes no room, so the next one moves into its
    // place.
    if (!Button->Visible()) continue;
    const Integer W = Button->IsSeparator() ? Button->Width() : FButtonWidth;
    Button->SetBounds(X, Area.Top, W, FButtonHeight);
    // With no left edge and no indent, a push button, a separator 8 wide and another push button
    // start at 0, 23 and 31.
    X += W;
  }
  FArranging = false;
}

void TToolBar::Loaded() {
  TCustomControl::Loaded();
  // A stable sort keeps the stored order of buttons that share a Left. It must come before
  // ArrangeButtons, which overwrites those positions.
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
    // A layer that is off does not move Line inwards, so an inner edge without an outer one lands
    // on the outermost pixel. This matches the single pixel that EdgeWidths counts.
    if (Layer == esNone) continue;
    auto [TopLeft, BottomRight] = EdgeColors(Layer);
    // By default only the top is drawn: shadow on row 0 from the lowered outer layer, highlight on
    // row 1 from the raised inner one. Lines span the whole side of R, so where two meet, the
    // later one takes the corner.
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
