#include "Tavrel/ImageLayer.h"

#include "Channels/RGBCanvas.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Icon.h"
#include "Tavrel/LayerProperties.h"

#include <cstring>

namespace Tavrel {

using namespace Platform;

namespace {

const TEnumInfo& JPEGScaleEnum() {
  static const TEnumInfo Info{{"jsFullSize", "jsHalf", "jsQuarter", "jsEighth"}};
  return Info;
}

// A picture narrower or lower than this is tiled in blocks of as many copies as make up this
// size, so that a tiny picture over a large control takes a few hundred draws, not millions.
constexpr Integer TileBlockSide = 256;

// Pictures whose drawing copies or blends their decoded pixels, one for one at natural size: a
// block of their copies draws as the copies would.
bool DrawsItsPixels(const TGraphic* Graphic) {
  return dynamic_cast<const TBitmap*>(Graphic) != nullptr ||
         dynamic_cast<const TJPEGImage*>(Graphic) != nullptr ||
         dynamic_cast<const TPngImage*>(Graphic) != nullptr ||
         dynamic_cast<const TIcon*>(Graphic) != nullptr;
}

// Copies.X x Copies.Y copies of Source side by side, in its depth and colours; nullptr for
// depths whose pixels do not fill whole bytes.
std::unique_ptr<TBitmap> TileBlock(const TDibSection& Source, bool Alpha, TPoint Copies) {
  const Word Bits = Source.BitCount();
  if (Bits != 8 && Bits != 24 && Bits != 32) return nullptr;
  const Integer W = Source.Width(), H = Source.Height();
  auto Block = NewDib(W * Copies.X, H * Copies.Y, Bits, Source.Colors());
  const std::size_t RowBytes = static_cast<std::size_t>(W) * (Bits / 8);
  for (Integer Y = 0; Y < Block->Height(); ++Y) {
    const Byte* From = Source.ScanLine(Y % H);
    Byte* To = Block->ScanLine(Y);
    for (Integer I = 0; I < Copies.X; ++I, To += RowBytes)
      std::memcpy(To, From, RowBytes);
  }
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetHandle(std::move(Block), Alpha && Bits == 32);
  return Picture;
}

} // namespace

const TClassInfo& TImageLayer::StaticClassInfo() {
  static const TClassInfo Info("TImageLayer", &TLayer::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TImageLayer>(I)
        .Object("Image", [](TImageLayer& L) { return L.Image(); })
        .Enumeration("ImageAlign", ImageAlignEnum(), &TImageLayer::ImageAlign,
                     &TImageLayer::SetImageAlign, Channels::aCenter)
        .Boolean("ImageClient", &TImageLayer::ImageClient, &TImageLayer::SetImageClient, false)
        .Boolean("AutoSize", &TImageLayer::AutoSize, &TImageLayer::SetAutoSize, false)
        .Boolean("AutoScroll", &TImageLayer::AutoScroll, &TImageLayer::SetAutoScroll, false)
        .Enumeration("Scale", JPEGScaleEnum(), &TImageLayer::Scale, &TImageLayer::SetScale,
                     jsFullSize)
        .Creatable();
  });
  return Info;
}

TImageLayer::TImageLayer(TComponent* AOwner) : TLayer(AOwner) {
  FImage = std::make_unique<TPicture>();
  FImage->OnChange = [this](TObject* Sender) { ImageChanged(Sender); };
}

TImageLayer::~TImageLayer() {
  FImage.reset();
}

bool TImageLayer::HasPicture() const {
  return Graphic() != nullptr && FImage->Width() > 0 && FImage->Height() > 0;
}

void TImageLayer::ImageChanged(TObject*) {
  FScaled.reset();
  FTileBlock.reset();
  NotifyOverlays(true);
}

void TImageLayer::SetImageAlign(TAligns Value) {
  CheckAlignRange(Channels::IsImageAlign(Value));
  if (Value == FImageAlign) return;
  FImageAlign = Value;
  FScaled.reset();
  if (Graphic() == nullptr) return;
  SetImageClient(FImageClient);
  NotifyOverlays(true);
}

void TImageLayer::SetImageClient(bool Value) {
  FImageClient = Value;
  if (Value) Realign();
}

void TImageLayer::SetAutoSize(bool Value) {
  FAutoSize = Value;
  if (Value && Graphic() != nullptr)
    SetBounds(Left(), Top(), FImage->Width() + OffsetLeft() + OffsetRight(),
              FImage->Height() + OffsetTop() + OffsetBottom());
}

void TImageLayer::SetScale(TJPEGScale Value) {
  FScale = Value;
  auto* Jpeg = dynamic_cast<TJPEGImage*>(Graphic());
  if (Jpeg == nullptr) return;
  Jpeg->SetScale(Value);
  FScaled.reset();
  FTileBlock.reset();
  Platform::SetCursor(Screen().Cursors(crAppStart));
  Jpeg->DIBNeeded();
  FScroll = {0, 0};
  if (FAutoSize) SetAutoSize(true);
  NotifyOverlays(true);
  Platform::SetCursor(Screen().Cursors(Cursor()));
}

bool TImageLayer::GetCanScroll() const {
  if (Graphic() == nullptr) return false;
  const TRect C = ContentRect();
  return FImage->Width() > C.Width() || FImage->Height() > C.Height();
}

void TImageLayer::AlignControls(TControl* AControl, TRect& Rect) {
  // A picture without pixels cannot be placed (aScale would divide by zero): the children are
  // then laid out as if ImageClient were off.
  if (FImageClient && HasPicture())
    Rect = AdjustRectOut(Channels::AlignRect(ClientRect(), PictureSize(), FImageAlign));
  TLayer::AlignControls(AControl, Rect);
}

std::size_t TImageLayer::HeldBytes() const {
  const TDibSection* Picture = Graphic() != nullptr ? Graphic()->Dib() : nullptr;
  return TLayer::HeldBytes() + (Picture != nullptr ? Picture->DataSize() : 0) +
         (FScaled ? HeldBytesOf(*FScaled) : 0) + (FTileBlock ? FTileBlock->Dib()->DataSize() : 0);
}

bool TImageLayer::PostClip(TRect& Rect) {
  if (!HasPicture()) return false;
  TRect A = Channels::AlignRect(Rect, PictureSize(), FImageAlign);
  // The fill's cut-out follows the picture, which only scrolls at its natural size: an offset
  // left from an earlier alignment must not move it off a tiled or stretched picture.
  if (ScrollsPicture()) OffsetRect(A, -FScroll.X, -FScroll.Y);
  IntersectRect(Rect, Rect, A);
  return true;
}

void TImageLayer::PrePaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) {
  // Only the clip is put back: a restored DC state would undo the font and colours the canvas
  // selected while drawing the picture, and the caption after it would draw with others.
  const TClipRegionGuard Saved(Canvas->Handle());
  // The picture never paints over the offset margins.
  IntersectClipRect(Canvas->Handle(), ContentRect.Left, ContentRect.Top, ContentRect.Right,
                    ContentRect.Bottom);
  if (!HasPicture()) return;
  // The colour fill spares the picture's place, so a picture with transparent parts needs the
  // colour behind it; without a colour the ground shows there.
  if (Graphic()->Transparent() && Color() != clNone)
    FillRect(Canvas->Handle(), ContentRect, Brush()->Handle());
  const TRect A = Channels::AlignRect(ContentRect, PictureSize(), FImageAlign);
  if (FImageAlign == Channels::aTile)
    DrawTiles(Canvas, Rect, ContentRect);
  else if (ScrollsPicture())
    Canvas->Draw(A.Left - FScroll.X, A.Top - FScroll.Y, Graphic());
  else
    DrawScaled(Canvas, A);
}

// A JPEG without alpha stretches by picking pixels, so a copy scaled once to its place gives
// the same pixels; it is kept until the picture, its scale, its alignment or its place changes.
// Only the part that the control can show is kept: a picture stretched far beyond the control
// by its offsets would otherwise take the memory of the whole stretched rectangle.
// Other pictures (whose pixels may change unannounced, or that blend) stretch at every paint.
void TImageLayer::DrawScaled(TCanvas* Canvas, const TRect& Place) {
  auto* Jpeg = dynamic_cast<TJPEGImage*>(Graphic());
  const TDibSection* Picture = Jpeg != nullptr && !Jpeg->HasAlpha() ? Jpeg->Dib() : nullptr;
  const TPoint Size{Place.Width(), Place.Height()};
  const bool Scales = Picture != nullptr && Picture->BitCount() != 32 && !IsRectEmpty(Place) &&
                      Size != TPoint{Picture->Width(), Picture->Height()} &&
                      GetRenderPath(Canvas->Handle()) == TRenderPath::Fast;
  if (!Scales) {
    Canvas->StretchDraw(Place, Graphic());
    return;
  }
  TRect Part;
  if (!IntersectRect(Part, Place, ContentRect()) || !IntersectRect(Part, Part, ClientRect()))
    return;
  if (!FScaled || FScaledPart != Part || FScaledPlace != Place || FScaledFrom != Picture) {
    FScaled.reset();
    auto Scaled = std::make_unique<TRGBChannel>();
    Scaled->SetSize({Part.Width(), Part.Height()});
    Scaled->SetActive(true);
    TRect Whole = Place;
    OffsetRect(Whole, -Part.Left, -Part.Top);
    Scaled->Canvas()->StretchDraw(Whole, Graphic());
    FScaled = std::move(Scaled);
    FScaledFrom = Picture;
    FScaledPlace = Place;
    FScaledPart = Part;
  }
  BitBlt(Canvas->Handle(), Part.Left, Part.Top, Part.Width(), Part.Height(),
         FScaled->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Tiles of natural size on a grid anchored at the content rectangle's corner, covering the
// painted rectangle; tiles wholly above or left of it are skipped, the clip cuts the rest. A
// small picture is drawn in blocks of its copies, cut to the tiles one by one would cover.
void TImageLayer::DrawTiles(TCanvas* Canvas, const TRect& Rect, const TRect& ContentRect) {
  const Integer W = FImage->Width(), H = FImage->Height();
  const Integer Columns = (Rect.Right - ContentRect.Left + W - 1) / W;
  const Integer Rows = (Rect.Bottom - ContentRect.Top + H - 1) / H;
  Integer FirstRow = 0, FirstColumn = 0;
  while (FirstRow <= Rows && ContentRect.Top + FirstRow * H + H < Rect.Top)
    ++FirstRow;
  while (FirstColumn <= Columns && ContentRect.Left + FirstColumn * W + W < Rect.Left)
    ++FirstColumn;
  if (FirstRow > Rows || FirstColumn > Columns) return;
  const TPoint Copies = TileBlockCopies(GetRenderPath(Canvas->Handle()));
  TGraphic* Tile = Copies == TPoint{1, 1} ? Graphic() : FTileBlock.get();
  const TClipRegionGuard Saved(Canvas->Handle());
  IntersectClipRect(Canvas->Handle(), ContentRect.Left + FirstColumn * W,
                    ContentRect.Top + FirstRow * H, ContentRect.Left + (Columns + 1) * W,
                    ContentRect.Top + (Rows + 1) * H);
  for (Integer R = FirstRow; R <= Rows; R += Copies.Y)
    for (Integer C = FirstColumn; C <= Columns; C += Copies.X)
      Canvas->Draw(ContentRect.Left + C * W, ContentRect.Top + R * H, Tile);
}

// How many copies of the picture a tile block holds across and down (1 x 1: the picture is
// tiled itself, as the reference path always does), making the block first if it is missing.
TPoint TImageLayer::TileBlockCopies(TRenderPath Path) {
  const Integer W = FImage->Width(), H = FImage->Height();
  const TPoint Copies{std::max<Integer>(1, TileBlockSide / W),
                      std::max<Integer>(1, TileBlockSide / H)};
  if (Copies == TPoint{1, 1} || !DrawsItsPixels(Graphic()) || Path != TRenderPath::Fast)
    return {1, 1};
  const TDibSection* Picture = Graphic()->Dib();
  if (!FTileBlock) FTileBlock = TileBlock(*Picture, Graphic()->HasAlpha(), Copies);
  return FTileBlock ? Copies : TPoint{1, 1};
}

void TImageLayer::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TLayer::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) FMouseOrigin = {X, Y};
}

void TImageLayer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TLayer::MouseMove(Shift, X, Y);
  if (!ControlState().Contains(csLButtonDown) || !FAutoScroll || FImageAlign != Channels::aLeftUp ||
      Graphic() == nullptr)
    return;
  const TRect C = ContentRect();
  TPoint N{FScroll.X - (X - FMouseOrigin.X), FScroll.Y - (Y - FMouseOrigin.Y)};
  // The upper bound first, then the lower: a picture smaller than the content stays at 0.
  N.X = std::max(0, std::min(N.X, FImage->Width() - C.Width()));
  N.Y = std::max(0, std::min(N.Y, FImage->Height() - C.Height()));
  if (N != FScroll) {
    FScroll = N;
    NotifyOverlays(true);
  }
  FMouseOrigin = {X, Y};
}

void TImageLayer::WMNCHitTest(TWMNCHitTest& Message) {
  // A scrolling picture takes the mouse everywhere, also where it is transparent.
  if (FAutoScroll || Designing())
    Message.Result = HTCLIENT;
  else
    TLayer::WMNCHitTest(Message);
}

} // namespace Tavrel
