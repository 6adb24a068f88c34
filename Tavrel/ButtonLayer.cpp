#include "Tavrel/ButtonLayer.h"

#include "Platform/Gdi/Gdi.h"
#include "Tavrel/HitTimer.h"
#include "Tavrel/LayerProperties.h"
#include "Tavrel/MaskSampling.h"

namespace Tavrel {

using namespace Platform;

const TClassInfo& TButtonLayer::StaticClassInfo() {
  static const TClassInfo Info("TButtonLayer", &TLayer::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TButtonLayer>(I)
        .Object("Glyph", [](TButtonLayer& L) { return L.Glyph(); })
        .Integer(
            "GlyphActive", [](const TButtonLayer& L) { return L.GlyphPower(0); },
            [](TButtonLayer& L, Byte V) { L.SetGlyphPower(0, V); }, 255)
        .Integer(
            "GlyphInactive", [](const TButtonLayer& L) { return L.GlyphPower(1); },
            [](TButtonLayer& L, Byte V) { L.SetGlyphPower(1, V); }, 64)
        .Republish("MaskAlign", Channels::aCenter)
        // The constructor gives both another value than the defaults the base class stores
        // against, so a button always writes them: one whose colour was set back to clWindow, or
        // which takes its parent's colour, reads back as it was.
        .Republish("Color", std::nullopt)
        .Republish("ParentColor", std::nullopt)
        .Creatable();
  });
  return Info;
}

TButtonLayer::TButtonLayer(TComponent* AOwner) : TLayer(AOwner) {
  SetMaskAlign(Channels::aCenter);
  SetColor(clNone);
  SetParentColor(false);
  FGlyph = std::make_unique<TChannel>(Channels::cmColorChannel);
  FGlyph->SetOnChange([this](TObject* Sender) { GlyphChanged(Sender); });
}

TButtonLayer::~TButtonLayer() {
  // The timer must never hold a freed control. The button keeps the unit started, but a program
  // may finalize it once too often; then there is no timer left to hold it.
  if (THitTimer* Timer = HitTimer()) Timer->StopFade(this);
  // A control being destroyed has nothing left to resize or repaint for its glyph.
  FGlyph->SetOnChange(nullptr);
  FGlyph.reset();
}

void TButtonLayer::SetPower(Byte Value) {
  if (Value == FPower) return;
  FPower = Value;
  if (FGlyph && FGlyph->Active()) NotifyOverlays(true);
}

void TButtonLayer::SetGlyphPower(int Index, Byte Value) {
  Byte& Field = Index == 0 ? FGlyphActive : FGlyphInactive;
  if (Value == Field) return;
  // Changing the value that is shown changes what is shown.
  if (Field == FPower) SetPower(Value);
  Field = Value;
}

void TButtonLayer::GlyphChanged(TObject*) {
  // While the glyph is being emptied it still reports its old size, so the bounds follow the
  // old glyph once more and then stay. A glyph read from a form file leaves the bounds stored
  // with it, which are the button's final state.
  if (FGlyph->Active() && !(ComponentState() & csLoading)) SizeToGlyph();
  NotifyOverlays(true);
}

void TButtonLayer::SizeToGlyph() {
  SetBounds(Left(), Top(), FGlyph->Width() + OffsetLeft() + OffsetRight(),
            FGlyph->Height() + OffsetTop() + OffsetBottom());
}

void TButtonLayer::Loaded() {
  TLayer::Loaded();
  // A form that stores no size for a glyph button (a hand-written one) means the glyph's: a
  // button of no size would show nothing. Stored bounds stay as they were read.
  if (FGlyph->Active() && Width() == 0 && Height() == 0) SizeToGlyph();
}

bool TButtonLayer::NeedCache() const {
  // The constructor sets MaskAlign, which asks this, before it creates the glyph.
  return TLayer::NeedCache() || (FGlyph && FGlyph->Active());
}

std::size_t TButtonLayer::HeldBytes() const {
  return TLayer::HeldBytes() + HeldBytesOf(*FGlyph);
}

TPoint TButtonLayer::GlyphOrigin(const TRect& ContentRect) const {
  // The glyph is laid once at the corner its alignment gives, for the frame and tile
  // placements too.
  return Channels::AlignRect(ContentRect, FGlyph->Size(), MaskAlign()).TopLeft();
}

std::optional<TRect> TButtonLayer::FilledGlyphPlace(const TRect& ContentRect) const {
  if (!FGlyph->Active() || Mask()->Active() || Color() == clNone) return std::nullopt;
  const TPoint At = GlyphOrigin(ContentRect);
  TRect Place;
  IntersectRect(Place, Bounds(At.X, At.Y, FGlyph->Width(), FGlyph->Height()), ContentRect);
  return Place;
}

// Without a mask the glyph covers its rectangle and is hit all over it: the colour fill spares
// that rectangle, and the glyph is blended over the colour there instead.
bool TButtonLayer::PostClip(TRect& Rect) {
  if (const auto Place = FilledGlyphPlace(Rect)) {
    Rect = *Place;
    return true;
  }
  return TLayer::PostClip(Rect);
}

void TButtonLayer::PrePaint(TCanvas* Canvas, const TRect&, TRect& ContentRect) {
  if (!FGlyph->Active()) return;
  const TPoint At = GlyphOrigin(ContentRect);
  // The cache is the surface being painted: NeedCache holds while there is a glyph.
  TRect Clip;
  IntersectRect(Clip, ContentRect, CacheRenderClip());
  if (const auto Place = FilledGlyphPlace(ContentRect))
    FillRect(Canvas->Handle(), *Place, Brush()->Handle());
  if (Mask()->Active())
    Cache()->AlphaColorChannel(Clip, At, FGlyph.get(), Mask(), FPower);
  else
    Cache()->ColorChannel(Clip, At, FGlyph.get(), FPower);
}

bool TButtonLayer::GlyphShowsAt(const TPoint& P) const {
  const TRect Content = ContentRect();
  const TPoint At = GlyphOrigin(Content);
  TRect Shown = Bounds(At.X, At.Y, FGlyph->Width(), FGlyph->Height());
  if (!IntersectRect(Shown, Shown, Content) || !IntersectRect(Shown, Shown, ClientRect()) ||
      !PtInRect(Shown, P))
    return false;
  if (!Mask()->Active()) return true;
  // A mask of another size keeps the glyph from being drawn at all.
  if (Mask()->Size() != FGlyph->Size()) return false;
  return *Mask()->Seek(P.X - At.X, P.Y - At.Y + 1) > 128;
}

void TButtonLayer::PostPaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) {
  // With a glyph the mask shapes only the glyph, never the background.
  if (!FGlyph->Active()) TLayer::PostPaint(Canvas, Rect, ContentRect);
}

void TButtonLayer::WMNCHitTest(TWMNCHitTest& Message) {
  if (Designing()) {
    TLayer::WMNCHitTest(Message);
    return;
  }
  Message.Result = HTTRANSPARENT;
  const TPoint P = ScreenToClient({Message.XPos, Message.YPos});
  // The button is hit where it shows: its glyph, through the mask laid with it; without a
  // glyph the mask as it shapes the whole control.
  if (FGlyph->Active()) {
    if (GlyphShowsAt(P)) Message.Result = HTCLIENT;
  } else if (Mask()->Active()) {
    const auto Value = MaskPixelAt(*Mask(), ClientRect(), MaskAlign(), P);
    if (Value && *Value > 128) Message.Result = HTCLIENT;
  }
}

void TButtonLayer::CMMouseEnter(TMessage& Message) {
  if (THitTimer* Timer = HitTimer()) Timer->StopFade(this);
  SetPower(FGlyphActive);
  TLayer::CMMouseEnter(Message);
}

void TButtonLayer::CMMouseLeave(TMessage& Message) {
  if (THitTimer* Timer = HitTimer()) Timer->StartFade(this);
  TLayer::CMMouseLeave(Message);
}

} // namespace Tavrel
