#pragma once
// TButtonLayer: a glyph button. It lays a palette glyph over its own cached image with a
// variable intensity, the power (0..255): the power jumps to GlyphActive when the mouse enters
// and fades back to GlyphInactive in 8 steps of 50 ms when it leaves (driven by the unit's one
// fade timer, which every button layer keeps started while it exists, so that a program that
// starts no Tavrel::TUnitScope of its own still gets buttons that fade). Only the glyph as
// painted (through its mask, if any), or without a glyph the mask, takes the mouse; the rest of
// the control lets mouse messages through to what lies below.

#include "Tavrel/Layer.h"
#include "Tavrel/Unit.h"

#include <optional>

namespace Tavrel {

using Platform::Byte;

class TButtonLayer : public TLayer {
public:
  explicit TButtonLayer(TComponent* AOwner);
  ~TButtonLayer() override;

  static const Platform::TClassInfo& StaticClassInfo();
  const Platform::TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TChannel* Glyph() const { return FGlyph.get(); }
  // Copies Value into the owned glyph; nil or an inactive channel empties it.
  void SetGlyph(const TChannel* Value) { FGlyph->Assign(Value); }
  Byte Power() const { return FPower; }
  void SetPower(Byte Value);
  // Index 0 GlyphActive, 1 GlyphInactive.
  Byte GlyphPower(int Index) const { return Index == 0 ? FGlyphActive : FGlyphInactive; }
  void SetGlyphPower(int Index, Byte Value);
  Byte GlyphActive() const { return FGlyphActive; }
  Byte GlyphInactive() const { return FGlyphInactive; }

  bool NeedCache() const override;
  std::size_t HeldBytes() const override;

protected:
  void Loaded() override;
  bool PostClip(TRect& Rect) override;
  void PrePaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) override;
  void PostPaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) override;
  void WMNCHitTest(Platform::TWMNCHitTest& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;

private:
  void GlyphChanged(TObject* Sender);
  void SizeToGlyph();
  // The glyph's place within the content rectangle, when it is laid over the colour fill (no
  // mask shapes it); nothing otherwise.
  std::optional<TRect> FilledGlyphPlace(const TRect& ContentRect) const;
  // Where the glyph's top-left pixel lands, for the painting and the hit test alike.
  TPoint GlyphOrigin(const TRect& ContentRect) const;
  // True where the painted glyph covers client point P (through the mask, if one is set).
  bool GlyphShowsAt(const TPoint& P) const;

  // Declared first, so that the unit and its fade timer outlive everything else of the button.
  TUnitScope FUnit;
  std::unique_ptr<TChannel> FGlyph;
  Byte FPower = 64;
  Byte FGlyphActive = 255;
  Byte FGlyphInactive = 64;
};

} // namespace Tavrel
