// TLayer: construction, published properties, setters and the mouse enter and leave events.

#include "Tavrel/Layer.h"

#include "Platform/Controls/ControlProperties.h"
#include "Tavrel/LayerProperties.h"

namespace Tavrel {

using namespace Platform;

namespace {

// Both ends are included. Names[0] belongs to First, which is stored because a subrange need not
// begin at 0.
TEnumInfo AlignsSubrange(TAligns First, TAligns Last) {
  TEnumInfo Info;
  Info.First = First;
  for (int A = First; A <= Last; ++A)
    Info.Names.emplace_back(Channels::AlignName(static_cast<TAligns>(A)));
  return Info;
}

} // namespace

const TEnumInfo& ChannelAlignEnum() {
  static const TEnumInfo Info = AlignsSubrange(Channels::aFrame, Channels::aTile);
  return Info;
}

const TEnumInfo& ImageAlignEnum() {
  static const TEnumInfo Info = AlignsSubrange(Channels::aCenter, Channels::aStretch);
  return Info;
}

const TEnumInfo& TextAlignEnum() {
  static const TEnumInfo Info = AlignsSubrange(Channels::aCenter, Channels::aRightDown);
  return Info;
}

// The alignment setters call this before they store anything, so a rejected value leaves the
// control as it was.
void CheckAlignRange(bool InRange) {
  if (!InRange) throw ERangeError(SRangeError);
}

namespace {

// Offsets and the outer margin are distances in device coordinates: within their range every
// rectangle formed from them stays in 32 bits.
const TIntegerRange MarginRange{MinCoordinate, MaxCoordinate};

void CheckMarginRange(Integer Value) {
  if (Value < MarginRange.Min || Value > MarginRange.Max)
    throw ERangeError(Format("%d is not a value from %lld to %lld", Value,
                             static_cast<long long>(MarginRange.Min),
                             static_cast<long long>(MarginRange.Max)));
}

} // namespace

const TEnumInfo& TextFXEnum() {
  static const TEnumInfo Info{{"tfxNone", "tfxShadow", "tfxEmboss"}};
  return Info;
}

const TClassInfo& TLayer::StaticClassInfo() {
  static const TClassInfo Info("TLayer", &TCustomControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TLayer> B(I);
    Published::Caption(B);
    B.Enumeration("CaptionFX", TextFXEnum(), &TLayer::CaptionFX, &TLayer::SetCaptionFX, tfxNone);
    B.Enumeration("CaptionAlign", TextAlignEnum(), &TLayer::CaptionAlign, &TLayer::SetCaptionAlign,
                  Channels::aCenter);
    static constexpr const char* OffsetNames[] = {"OffsetLeft", "OffsetTop", "OffsetRight",
                                                  "OffsetBottom"};
    for (int Index = 0; Index < 4; ++Index)
      B.Integer(
          OffsetNames[Index], MarginRange, [Index](const TLayer& L) { return L.Offset(Index); },
          [Index](TLayer& L, Integer V) { L.SetOffset(Index, V); }, 0);
    B.Object("Mask", [](TLayer& L) { return L.Mask(); });
    B.Enumeration("MaskAlign", ChannelAlignEnum(), &TLayer::MaskAlign, &TLayer::SetMaskAlign,
                  Channels::aFrame);
    B.Integer("Outer", MarginRange, &TLayer::Outer, &TLayer::SetOuter, 0);
    Published::Align(B);
    Published::Visible(B);
    Published::Enabled(B);
    Published::Color(B, clWindow);
    Published::ParentColor(B);
    Published::Font(B);
    Published::ParentFont(B);
    Published::Hint(B);
    Published::ShowHint(B);
    Published::ParentShowHint(B);
    Published::PopupMenu(B);
    Published::Event(B, "OnMouseLeave", &TLayer::OnMouseLeave);
    Published::Event(B, "OnMouseEnter", &TLayer::OnMouseEnter);
    Published::OnClick(B);
    Published::OnDblClick(B);
    Published::OnMouseDown(B);
    Published::OnMouseUp(B);
    Published::OnMouseMove(B);
    Published::OnExit(B);
    Published::OnEnter(B);
    Published::OnKeyDown(B);
    Published::OnKeyPress(B);
    Published::OnKeyUp(B);
    B.Creatable();
  });
  return Info;
}

TLayer::TLayer(TComponent* AOwner) : TCustomControl(AOwner) {
  // The style replaces the inherited one: the designer does not copy the name into the caption
  // (no csSetCaption) and the control does not claim to cover its area (no csOpaque).
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
  SetCaption("");
  FCache = std::make_unique<TRGBChannel>();
  FMask = std::make_unique<TChannel>(Channels::cmAlphaChannel);
  FMask->SetOnChange([this](TObject* Sender) { MaskChanged(Sender); });
}

// The derived parts are already destroyed here, so virtual calls made while hiding reach TLayer's
// versions and not those of a button or an image layer.
TLayer::~TLayer() {
  // Hidden first, so that the layer controls over it are told while it still exists.
  SetVisible(false);
  FCache.reset();
  // Emptying the mask must not report back to a control that is going away.
  FMask->SetOnChange(nullptr);
  FMask.reset();
}

void TLayer::SetCaptionFX(TTextFX Value) {
  if (Value == FCaptionFX) return;
  FCaptionFX = Value;
  // An empty caption draws nothing with any effect, so the value is kept without asking for a
  // repaint.
  if (!GetText().empty()) NotifyOverlays(true);
}

void TLayer::SetCaptionAlign(TAligns Value) {
  CheckAlignRange(Channels::IsTextAlign(Value));
  if (Value == FCaptionAlign) return;
  FCaptionAlign = Value;
  if (!GetText().empty()) NotifyOverlays(true);
}

void TLayer::SetOffset(int Index, Integer Value) {
  CheckMarginRange(Value);
  Integer& Field = FOffsets[static_cast<std::size_t>(Index)];
  if (Value == Field) return;
  Field = Value;
  Realign();
  NotifyOverlays(true);
}

void TLayer::SetOuter(Integer Value) {
  CheckMarginRange(Value);
  if (Value == FOuter) return;
  FOuter = Value;
  Realign();
}

void TLayer::SetMaskAlign(TAligns Value) {
  CheckAlignRange(Channels::IsChannelAlign(Value));
  if (Value == FMaskAlign) return;
  FMaskAlign = Value;
  // What the alignment places (the mask, and a button's glyph) is what the cache is kept for.
  if (NeedCache()) NotifyOverlays(true);
}

void TLayer::MaskChanged(TObject*) {
  NotifyOverlays(true);
}

TRect TLayer::AdjustRectIn(const TRect& Rect) const {
  return {SaturatedAdd(Rect.Left, FOffsets[0]), SaturatedAdd(Rect.Top, FOffsets[1]),
          SaturatedSub(Rect.Right, FOffsets[2]), SaturatedSub(Rect.Bottom, FOffsets[3])};
}

TRect TLayer::AdjustRectOut(const TRect& Rect) const {
  return {SaturatedSub(Rect.Left, FOffsets[0]), SaturatedSub(Rect.Top, FOffsets[1]),
          SaturatedAdd(Rect.Right, FOffsets[2]), SaturatedAdd(Rect.Bottom, FOffsets[3])};
}

// Takes off the offsets first, then Outer on all four sides, before the base class places the
// children. With offsets 4, 2, 6, 3 and Outer 5, the rectangle 0, 0, 100, 50 becomes 9, 7, 89, 42.
void TLayer::AlignControls(TControl* AControl, TRect& Rect) {
  Rect = AdjustRectIn(Rect);
  InflateRect(Rect, -FOuter, -FOuter);
  TCustomControl::AlignControls(AControl, Rect);
}

// The event fires after the base class has handled the message. A button sets its active power
// before it calls this, so the handler already finds that power.
void TLayer::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  if (OnMouseEnter) OnMouseEnter(this);
}

// A button starts its fade before it calls this, but the power stays unchanged until the timer's
// next tick, so the handler still sees the old one.
void TLayer::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  if (OnMouseLeave) OnMouseLeave(this);
}

} // namespace Tavrel
