#pragma once
// TImageLayer: a layer control that draws a picture into its content rectangle, placed by an
// image alignment (aCenter .. aStretch: at natural size, tiled, scaled or stretched). It can
// size itself to the picture, lay its children out over the picture only, let the user drag a
// large picture with the left button (aLeftUp only), and pick a JPEG's decoding scale.

#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "Tavrel/Layer.h"

namespace Tavrel {

using Channels::TImageAlign;
using Platform::TJPEGScale;
using Platform::TPicture;

class TImageLayer : public TLayer {
public:
  explicit TImageLayer(TComponent* AOwner);
  ~TImageLayer() override;

  static const Platform::TClassInfo& StaticClassInfo();
  const Platform::TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TPicture* Image() const { return FImage.get(); }
  void SetImage(const TPicture* Value) { FImage->Assign(Value); }
  TImageAlign ImageAlign() const { return FImageAlign; }
  // Raises ERangeError for a value outside aCenter .. aStretch.
  void SetImageAlign(TAligns Value);
  bool ImageClient() const { return FImageClient; }
  void SetImageClient(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  TJPEGScale Scale() const { return FScale; }
  void SetScale(TJPEGScale Value);
  // The picture's scroll offset, 0 or positive.
  const TPoint& ScrollOffset() const { return FScroll; }

  // True when the picture does not fit the content rectangle in width or height; false for an
  // empty picture, which draws nothing.
  bool GetCanScroll() const;

  void AlignControls(TControl* AControl, TRect& Rect) override;
  std::size_t HeldBytes() const override;

protected:
  bool PostClip(TRect& Rect) override;
  void PrePaint(TCanvas* Canvas, const TRect& Rect, TRect& ContentRect) override;
  void MouseDown(Platform::TMouseButton Button, Platform::TShiftState Shift, Integer X,
                 Integer Y) override;
  void MouseMove(Platform::TShiftState Shift, Integer X, Integer Y) override;
  void WMNCHitTest(Platform::TWMNCHitTest& Message) override;

private:
  Platform::TGraphic* Graphic() const { return FImage->Graphic(); }
  // A graphic with pixels to draw.
  bool HasPicture() const;
  TPoint PictureSize() const { return {FImage->Width(), FImage->Height()}; }
  // The nine placements at natural size are the only ones the scroll offset moves.
  bool ScrollsPicture() const {
    return FImageAlign >= Channels::aCenter && FImageAlign <= Channels::aRightDown;
  }
  void ImageChanged(TObject* Sender);
  void DrawTiles(TCanvas* Canvas, const TRect& Rect, const TRect& ContentRect);
  void DrawScaled(TCanvas* Canvas, const TRect& Place);
  TPoint TileBlockCopies(Platform::TRenderPath Path);

  TPoint FScroll;
  TPoint FMouseOrigin;
  std::unique_ptr<TPicture> FImage;
  // The picture scaled to its place, and the decoded picture it was scaled from.
  std::unique_ptr<TRGBChannel> FScaled;
  const Platform::TDibSection* FScaledFrom = nullptr;
  // Where the whole stretched picture lies, and the part of it that FScaled keeps.
  TRect FScaledPlace;
  TRect FScaledPart;
  // Copies of a small picture side by side, tiled in its place (made on the first tiled paint).
  std::unique_ptr<Platform::TBitmap> FTileBlock;
  TImageAlign FImageAlign = Channels::aCenter;
  bool FImageClient = false;
  TJPEGScale FScale = Platform::jsFullSize;
  bool FAutoSize = false;
  bool FAutoScroll = false;
};

} // namespace Tavrel
