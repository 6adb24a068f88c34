#pragma once
// TLayer: a windowed control that paints what lies behind it (its parent and the windowed
// siblings below it), then its own content (colour fill, caption), and can be shaped by an 8-bit
// mask. A control with an active mask paints through its cache, a 24-bit surface of its client
// size that is rendered again only when dirty and otherwise copied; a plain layer repainted only
// because what lies below it changed composes its image in place instead (see InPlaceOn). Every
// change that alters the image ends in NotifyOverlays, which marks the cache dirty and
// invalidates the layer controls that show this one in their ground.
//
// The content rectangle is the client rectangle less the four offsets; the colour, the caption
// and the pictures of the subclasses are placed there. The mask is placed in the whole client
// rectangle, both for painting and for hit tests.

#include "Channels/Channels.h"
#include "Platform/Controls/CustomControl.h"
#include "Tavrel/CaptionDrawing.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Tavrel {

using Channels::TAligns;
using Channels::TChannel;
using Channels::TChannelAlign;
using Channels::TRGBChannel;
using Platform::Integer;
using Platform::TCanvas;
using Platform::TChangeReach;
using Platform::TComponent;
using Platform::TControl;
using Platform::TMessage;
using Platform::TNotifyEvent;
using Platform::TObject;
using Platform::TPoint;
using Platform::TRect;
using Platform::TWinControl;

class TLayer : public Platform::TCustomControl {
public:
  explicit TLayer(TComponent* AOwner);
  ~TLayer() override;

  static const Platform::TClassInfo& StaticClassInfo();
  const Platform::TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TTextFX CaptionFX() const { return FCaptionFX; }
  void SetCaptionFX(TTextFX Value);
  TTextAlign CaptionAlign() const { return FCaptionAlign; }
  // Raises ERangeError for a value outside aCenter .. aRightDown.
  void SetCaptionAlign(TAligns Value);
  // Index 0 left, 1 top, 2 right, 3 bottom.
  Integer Offset(int Index) const { return FOffsets[static_cast<std::size_t>(Index)]; }
  void SetOffset(int Index, Integer Value);
  Integer OffsetLeft() const { return FOffsets[0]; }
  Integer OffsetTop() const { return FOffsets[1]; }
  Integer OffsetRight() const { return FOffsets[2]; }
  Integer OffsetBottom() const { return FOffsets[3]; }
  TChannel* Mask() const { return FMask.get(); }
  // Copies Value into the owned mask; nil or an inactive channel empties it.
  void SetMask(const TChannel* Value) { FMask->Assign(Value); }
  TChannelAlign MaskAlign() const { return FMaskAlign; }
  // Raises ERangeError for a value outside aFrame .. aTile.
  void SetMaskAlign(TAligns Value);
  Integer Outer() const { return FOuter; }
  void SetOuter(Integer Value);

  TRect AdjustRectIn(const TRect& Rect) const;
  TRect AdjustRectOut(const TRect& Rect) const;
  TRect ContentRect() const { return AdjustRectIn(ClientRect()); }
  void AlignControls(TControl* AControl, TRect& Rect) override;

  // Whether what lies behind the control must be painted first or is on the canvas already: a
  // walk that paints windows bottom up into one canvas leaves each one's ground there before it.
  enum class TGround : bool { Paint, Shown };

  // Painting. Rect arguments of PaintCache, PaintClient and PaintGround are client coordinates
  // of this control; PaintToRect takes the caller's, with this control's client origin at Origin.
  // Each begins a walk on its canvas (a nil canvas of PaintCache: on the fast path).
  void PaintToRect(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin, bool Children);
  void PaintCache(TCanvas* Canvas, const TRect& Rect);
  void PaintClient(TCanvas* Canvas, const TRect& Rect);
  void PaintGround(TCanvas* Canvas, const TRect& Rect);
  // In the ground of a window above it a layer draws where a rectangle meets its client area,
  // through PaintToRect with its children; in a child's ground it shows its own image.
  Platform::TGroundPart GroundPart(TCanvas* Canvas) const override;
  std::optional<TRect> GroundReach() const override;
  void PaintInGround(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin,
                     bool GroundShown) override;
  std::optional<TRect> OwnImageReach(const TRect& Rect) const override;
  void PaintOwnImage(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin) override;
  // True when the control does not cover its client area by itself.
  bool NeedParent() const;
  virtual bool NeedCache() const;
  // Whether a cached control may compose its image straight onto what lies below it on the
  // canvas, instead of rendering it into its cache and copying that. A subclass's hooks may work
  // on the cache directly (CacheRenderClip), so only this class's own are known to draw through
  // the canvas they are handed; a subclass whose hooks do says so here.
  virtual bool ComposesInPlace() const;
  void UpdateCache();
  void UpdateCaches();

  // Invalidation of the layer controls that show this one. Rectangles are screen coordinates;
  // nullptr stands for the whole control.
  void NotifyOverlays(bool Redraw);
  static void InvalidateAfter(TWinControl* AParent, TControl* AChild, const TRect* Rect,
                              TChangeReach Reach = TChangeReach::Anywhere);
  // The window change hook of the unit: a windowed control of another kind (a panel, say) that
  // moves, resizes, recolours or hides changes the grounds of the layer controls above it.
  static void OtherWindowChanged(TWinControl& Control);
  void InvalidateArea(const TRect* Rect, TChangeReach Reach = TChangeReach::Anywhere);
  // An overlay (visible, needing its parent) invalidates the part, else nothing.
  void GroundChanged(const TRect* Rect, TChangeReach Reach) override;

  // The cache and its dirty counter, for the painting of subclasses and for inspection.
  TRGBChannel* Cache() const { return FCache.get(); }
  Integer CacheDirty() const { return FCacheDirty; }
  // Bytes of pixel memory the control holds (cache, mask, and what a subclass keeps).
  virtual std::size_t HeldBytes() const;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

protected:
  // The painting hooks; see PaintClient for when each runs and what it is handed.
  virtual bool PreClip(TRect& Rect);
  virtual bool PostClip(TRect& Rect);
  virtual void PrePaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect);
  virtual void PostPaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect);
  void Paint() override;

  void WMNCHitTest(Platform::TWMNCHitTest& Message) override;
  void WMEraseBkgnd(Platform::TWMEraseBkgnd& Message) override;
  void WMWindowPosChanging(Platform::TWMWindowPosMsg& Message) override;
  void WMWindowPosChanged(Platform::TWMWindowPosMsg& Message) override;
  void CMParentColorChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;

  void SetZOrder(bool TopMost) override;

  // The pixel memory of an active channel, its palette included.
  static std::size_t HeldBytesOf(const Channels::TProChannel& Channel);
  bool Designing() const { return (ComponentState() & Platform::csDesigning) != 0; }
  // One more change that the cache has not rendered yet, over the whole image, or (a change of
  // what lies behind) over Part, in client coordinates, only.
  void MarkCacheDirty() {
    ++FCacheDirty;
    FDirtyWhole = true;
  }
  void MarkCacheDirty(const TRect& Part);
  // The part of the cache being rendered; a hook that works on the cache directly stays inside.
  TRect CacheRenderClip() const { return FRenderPart.value_or(FCache->Extents()); }

private:
  // What a paint hands down its walk. The render path is the one of the canvas the paint began
  // on (the platform's paint DC, or the canvas handed to a public painting call), and every
  // canvas the walk paints on takes it, the caches' too, so that a step the walk enters through
  // a control's virtual painting (PaintInGround) takes the path up again from its canvas. On the
  // reference path every ground is painted by the full walk (the parent's image, then every visible
  // window below, lowest first, each over its whole area), every dirty cache is rendered whole,
  // every picture is stretched at each paint and the blits take their generic code: tests compare
  // the fast paths with it.
  struct TPaintContext {
    Platform::TRenderPath Path = Platform::TRenderPath::Fast;
    TGround Ground = TGround::Paint; // of the control being painted
    bool Reference() const { return Path == Platform::TRenderPath::Reference; }
    TPaintContext With(TGround Value) const { return {Path, Value}; }
  };
  // A new walk on Canvas: its render path, the ground still to paint.
  static TPaintContext ContextOf(TCanvas* Canvas);

  // The steps of the walk, with the context handed down.
  void PaintToRect(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin, bool Children,
                   const TPaintContext& Context);
  void PaintCache(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context);
  void PaintClient(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context);
  void PaintGround(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context);
  void MaskChanged(TObject* Sender);
  void DrawCaptionOn(TCanvas* Canvas, const TRect& ContentRect);
  void PaintChildren(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context);
  // Where PaintToRect can draw, in client coordinates; false where that is not bounded.
  bool PaintReach(bool Children, TRect& Reach) const;
  // The parent's controls below this one in the ground walk, bottom first: every one for the
  // full walk, else the windows that may meet Rect or Reachable (the parent's coordinates).
  std::vector<TControl*> SiblingsBelow(const TRect& Rect, const TRect& Reachable,
                                       bool FullWalk) const;

  void RenderCache(const TPaintContext& Context);
  // Whether this paint onto Canvas composes in place: a control whose own image is unchanged
  // since its cache was rendered, repainted because what lies below it changed, renders nothing
  // into its cache (the cache would be drawn again at the next such change before it is read)
  // and lets it go; one that changed by itself renders its cache, which then serves the paints
  // that follow.
  bool InPlaceOn(TCanvas* Canvas, const TPaintContext& Context) const;
  // Whether painting onto Canvas copies the cache over the whole client area; a control that
  // composes in place shows what lies below instead.
  bool CopiesCacheOnto(TCanvas* Canvas, const TPaintContext& Context) const {
    return NeedCache() && !InPlaceOn(Canvas, Context);
  }
  void ComposeInPlace(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context);
  // The mask over what was painted of Rect on Canvas, outside the cache.
  void ApplyMaskInPlace(TCanvas* Canvas, const TRect& Rect);
  // NotifyOverlays; InPlace is false for a move or resize.
  void Notify(bool Redraw, bool InPlace);
  // Notify without its tests of window and visibility.
  void SpreadChange(bool Redraw, bool InPlace);
  // Whether everything painting this control draws lies inside its window.
  bool PaintsInsideWindow() const;

  std::unique_ptr<TRGBChannel> FCache;
  Integer FCacheDirty = 0;
  // What the changes since the last render touched: all of the image, or the part in FDirtyPart.
  bool FDirtyWhole = false;
  TRect FDirtyPart;
  std::optional<TRect> FRenderPart;
  bool FNotifiedInside = false; // PaintsInsideWindow at the last notification
  // The control's own image changed since the cache was last rendered (and a new control has
  // none yet).
  bool FImageChanged = true;
  TTextFX FCaptionFX = tfxNone;
  TTextAlign FCaptionAlign = Channels::aCenter;
  Integer FOuter = 0;
  std::array<Integer, 4> FOffsets{};
  std::unique_ptr<TChannel> FMask;
  TChannelAlign FMaskAlign = Channels::aFrame;
};

} // namespace Tavrel
