// TLayer's painting pipeline: the ground (what lies behind the control), the hooks of the
// subclasses, the colour fill, the caption, and the mask, directly onto the target canvas or
// through the cache.

#include "Channels/Compositing.h"
#include "Channels/RGBCanvas.h"
#include "Platform/Gdi/Gdi.h"
#include "Tavrel/Layer.h"

#include <typeinfo>

namespace Tavrel {

using namespace Platform;

void TLayer::Paint() {
  PaintToRect(Canvas(), ClientRect(), {0, 0}, false);
}

TLayer::TPaintContext TLayer::ContextOf(TCanvas* Canvas) {
  return {Canvas != nullptr ? GetRenderPath(Canvas->Handle()) : TRenderPath::Fast, TGround::Paint};
}

void TLayer::PaintToRect(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin, bool Children) {
  PaintToRect(Canvas, Rect, Origin, Children, ContextOf(Canvas));
}

void TLayer::PaintToRect(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin, bool Children,
                         const TPaintContext& Context) {
  // The cache and the pictures painting makes are this control's pixel memory.
  const TPixelMemoryHolder Holder(Name().empty() ? ClassName() : Name());
  TRect R = Rect;
  OffsetRect(R, -Origin.X, -Origin.Y);
  if (!IntersectRect(R, R, ClientRect())) return;
  HDC DC = Canvas->Handle();
  TPoint Old;
  GetWindowOrgEx(DC, Old);
  // Client coordinates of this control address the canvas where the caller's Origin did.
  TWindowOrgGuard Shift(DC, {Old.X - Origin.X, Old.Y - Origin.Y});
  // In another control's ground the control shows no more than its window does: caption
  // effects and a content rectangle that negative offsets widen stay inside it, as do children.
  const TClipRegionGuard Clipped(DC);
  const TRect Client = ClientRect();
  IntersectClipRect(DC, Client.Left, Client.Top, Client.Right, Client.Bottom);
  if (InPlaceOn(Canvas, Context))
    ComposeInPlace(Canvas, R, Context);
  else if (NeedCache())
    PaintCache(Canvas, R, Context);
  else
    PaintClient(Canvas, R, Context);
  if (Children) PaintChildren(Canvas, R, Context);
}

// The visible child windows over the control, in child order, each over the previous ones, so
// each child's ground is on the canvas when it paints (the reference path paints it again).
void TLayer::PaintChildren(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context) {
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C->Visible()) C->PaintInGround(Canvas, Rect, {C->Left(), C->Top()}, !Context.Reference());
  }
}

void TLayer::PaintCache(TCanvas* Canvas, const TRect& Rect) {
  PaintCache(Canvas, Rect, ContextOf(Canvas));
}

void TLayer::PaintCache(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context) {
  TRect R = ClientRect();
  const HBITMAP Before = FCache->Bitmap();
  FCache->SetSize({R.Right, R.Bottom});
  FCache->SetActive(true);
  // A new surface holds no image yet, whatever the counter says.
  if (FCache->Bitmap() != Before) MarkCacheDirty();
  if (FCacheDirty > 0) {
    RenderCache(Context);
    FImageChanged = false;
  }
  if (Canvas == nullptr || !IntersectRect(R, R, Rect)) return;
  BitBlt(Canvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), FCache->Canvas()->Handle(), R.Left,
         R.Top, SRCCOPY);
}

bool TLayer::ComposesInPlace() const {
  return typeid(*this) == typeid(TLayer);
}

bool TLayer::InPlaceOn(TCanvas* Canvas, const TPaintContext& Context) const {
  if (FImageChanged || !NeedCache() || !ComposesInPlace() || Context.Reference()) return false;
  // A current cache is copied.
  if (FCache->Active() && FCacheDirty == 0) return false;
  const TDibSection* Target = GetDrawnPixels(Canvas->Handle(), TRect()).Target;
  return Target != nullptr && Target->BitCount() == 24;
}

void TLayer::ComposeInPlace(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context) {
  // Until the control changes by itself, every paint composes in place: the cache would only
  // hold memory.
  FCache->SetActive(false);
  PaintClient(Canvas, Rect, Context);
}

void TLayer::ApplyMaskInPlace(TCanvas* Canvas, const TRect& Rect) {
  const TDrawnPixels Pixels = GetDrawnPixels(Canvas->Handle(), Rect);
  if (Pixels.Target == nullptr || Pixels.Target->BitCount() != 24) return;
  const Channels::TChannelView Surface{Pixels.Target->Bits(), Pixels.Target->Width(),
                                       Pixels.Target->Height(), 3, Pixels.Target->TopDown()};
  // Placed in client coordinates, as on the cache, then moved: a centred placement rounds its
  // halved sums toward zero, so it is not the same placed elsewhere. A frame's pieces are
  // differences of the edges, which move with it.
  TRect Dest = ClientRect();
  TAligns Align = FMaskAlign;
  if (!Channels::IsFrameAlign(Align)) {
    Dest = Channels::AlignRect(Dest, FMask->Size(), Align);
    Align = Align <= Channels::aRightDown ? Channels::aLeftUp : Channels::aTile;
  }
  OffsetRect(Dest, Pixels.Origin.X, Pixels.Origin.Y);
  for (const TRect& Part : Pixels.Parts)
    Channels::Compositing::AlphaChannelAlign(Surface, Part, Dest, Color(), FMask->View(), Align);
}

void TLayer::MarkCacheDirty(const TRect& Part) {
  ++FCacheDirty;
  UnionRect(FDirtyPart, FDirtyPart, Part);
}

// Renders what the changes since the last render touched. A part is rendered as the whole image
// is, with the canvas clipped to it and the hooks that work on the cache directly kept inside
// it, so it gets exactly the pixels of a whole render.
void TLayer::RenderCache(const TPaintContext& Context) {
  const TRect Client = ClientRect();
  TCanvas* Target = FCache->Canvas();
  // The cache's image holds its own ground, whatever the canvas it is copied onto holds.
  const TPaintContext Render = Context.With(TGround::Paint);
  const TRenderPathGuard Path(Target->Handle(), Render.Path);
  if (FDirtyWhole || Render.Reference()) {
    PaintClient(Target, Client, Render);
    return;
  }
  TRect Part;
  if (!IntersectRect(Part, FDirtyPart, Client)) {
    FCacheDirty = 0;
    FDirtyPart = TRect();
    return;
  }
  const TClipRegionGuard Saved(Target->Handle());
  IntersectClipRect(Target->Handle(), Part.Left, Part.Top, Part.Right, Part.Bottom);
  FRenderPart = Part;
  try {
    PaintClient(Target, Client, Render);
  } catch (...) {
    FRenderPart.reset();
    throw;
  }
  FRenderPart.reset();
}

void TLayer::PaintClient(TCanvas* Canvas, const TRect& Rect) {
  PaintClient(Canvas, Rect, ContextOf(Canvas));
}

void TLayer::PaintClient(TCanvas* Canvas, const TRect& Rect, const TPaintContext& Context) {
  TRect Content = ContentRect();
  if (Context.Ground == TGround::Paint) {
    TRect X = Content;
    const bool Clipped = PreClip(X);
    TExcludedRect Exclude(Canvas->Handle(), Clipped, X);
    PaintGround(Canvas, Rect, Context);
  }
  PrePaint(Canvas, Rect, Content);
  {
    TRect X = Content;
    const bool Clipped = PostClip(X);
    TExcludedRect Exclude(Canvas->Handle(), Clipped, X);
    if (Color() != clNone) FillRect(Canvas->Handle(), Content, Brush()->Handle());
  }
  DrawCaptionOn(Canvas, Content);
  PostPaint(Canvas, Rect, Content);
  FCacheDirty = 0;
  FDirtyWhole = false;
  FDirtyPart = TRect();
}

void TLayer::DrawCaptionOn(TCanvas* Canvas, const TRect& Content) {
  if (GetText().empty()) return;
  DrawCaption(*Canvas, Content, GetText(), *Font(), FCaptionAlign, FCaptionFX);
}

bool TLayer::NeedParent() const {
  return Color() == clNone || FOffsets[0] > 0 || FOffsets[1] > 0 || FOffsets[2] > 0 ||
         FOffsets[3] > 0 || FMask->Active();
}

bool TLayer::NeedCache() const {
  return FMask->Active();
}

bool TLayer::PreClip(TRect&) {
  return false;
}

bool TLayer::PostClip(TRect& Rect) {
  const bool Placed = FMask->Active() && FMaskAlign >= Channels::aCenter && Color() != clNone;
  // The mask's place in the client area, which the cache covers when there is one.
  if (Placed) Rect = Channels::AlignRect(ClientRect(), FMask->Size(), FMaskAlign);
  return Placed;
}

void TLayer::PrePaint(TCanvas*, const TRect&, TRect&) {}

void TLayer::PostPaint(TCanvas* Canvas, const TRect& Rect, TRect&) {
  if (!FMask->Active()) return;
  // The image being made is the cache's, or, composed in place, the canvas's.
  if (FCache->Active() && Canvas == FCache->Canvas())
    FCache->AlphaChannelAlign(CacheRenderClip(), FCache->Extents(), Color(), FMask.get(),
                              FMaskAlign);
  else
    ApplyMaskInPlace(Canvas, Rect);
}

std::size_t TLayer::HeldBytesOf(const Channels::TProChannel& Channel) {
  if (!Channel.Active()) return 0;
  const bool Paletted = dynamic_cast<const TChannel*>(&Channel) != nullptr;
  return static_cast<std::size_t>(Channel.DataSize()) + (Paletted ? Channels::PaletteBytes : 0);
}

std::size_t TLayer::HeldBytes() const {
  return HeldBytesOf(*FCache) + HeldBytesOf(*FMask);
}

void TLayer::UpdateCache() {
  if (NeedCache() && FCacheDirty > 0) PaintCache(nullptr, TRect{});
}

void TLayer::UpdateCaches() {
  UpdateCache();
  for (int I = 0; I < ControlCount(); ++I)
    if (auto* Layer = dynamic_cast<TLayer*>(Controls(I))) Layer->UpdateCaches();
}

} // namespace Tavrel
