/*
 * Draws a picture on the parent's surface, scaled and placed by DestRect. Changes in FPicture come
 * back through PictureChanged, which drops the cached keyed copy, adapts the size and repaints.
 * Paint rebuilds that copy only when a transparent picture without alpha needs it, and otherwise
 * draws the graphic directly.
 */
#include "Platform/StdCtrls/Image.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/StdCtrls/KeyedImage.h"

namespace Platform {

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FControlStyle.Include(csReplicatable);
  FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
  // The handler captures this, so it is disconnected before the members are destroyed.
  FPicture->OnChange = nullptr;
}

const TClassInfo& TImage::StaticClassInfo() {
  static const TClassInfo Info("TImage", &TGraphicControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TImage> B(I);
    Published::Align(B);
    B.Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
    B.Boolean("Center", &TImage::Center, &TImage::SetCenter, false);
    Published::Enabled(B);
    Published::ParentShowHint(B);
    B.Object("Picture", [](TImage& C) { return C.Picture(); });
    Published::PopupMenu(B);
    B.Boolean("Proportional", &TImage::Proportional, &TImage::SetProportional, false);
    Published::ShowHint(B);
    B.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
    B.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
    Published::Visible(B);
    Published::OnClick(B);
    Published::OnDblClick(B);
    Published::OnMouseDown(B);
    Published::OnMouseMove(B);
    Published::OnMouseUp(B);
    Published::Event(B, "OnProgress", &TImage::OnProgress);
    B.Creatable();
  });
  return Info;
}

void TImage::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustSize();
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  if (FProportional == Value) return;
  FProportional = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  // Frees the keyed copy when it is no longer wanted; Paint makes it again on demand.
  FKeyedImage.reset();
  Invalidate();
}

TRect TImage::DestRect() const {
  Integer W = FPicture->Width(), H = FPicture->Height();
  const Integer CW = ClientWidth(), CH = ClientHeight();
  // Proportional alone only shrinks a picture that overflows; together with Stretch it also
  // enlarges a small one.
  if (FStretch || (FProportional && (W > CW || H > CH))) {
    if (FProportional && W > 0 && H > 0) {
      // Fit the longer side first, then the other if it still overflows.
      const double Aspect = static_cast<double>(W) / H;
      if (W > H) {
        W = CW;
        H = static_cast<Integer>(CW / Aspect);
        // A 200 by 100 picture in a 100 by 40 client area first becomes 100 by 50, which is too
        // tall, and ends as 80 by 40.
        if (H > CH) {
          H = CH;
          W = static_cast<Integer>(CH * Aspect);
        }
      } else {
        H = CH;
        W = static_cast<Integer>(CH * Aspect);
        if (W > CW) {
          W = CW;
          H = static_cast<Integer>(CW / Aspect);
        }
      }
    } else {
      W = CW;
      H = CH;
    }
  }
  TRect R{0, 0, W, H};
  // An oversized picture gets a negative offset and is cropped on both sides: 205 pixels in a
  // width of 105 start at -50.
  if (FCenter) OffsetRect(R, (CW - W) / 2, (CH - H) / 2);
  return R;
}

void TImage::Paint() {
  TGraphic* Graphic = FPicture->Graphic();
  if (Graphic == nullptr || Graphic->Empty()) return;
  const TRect Dest = DestRect();
  if (FTransparent && !Graphic->HasAlpha()) {
    if (!FKeyedImage) {
      const TDibSection* Dib = Graphic->Dib();
      if (Dib == nullptr) return;
      // The copy covers the whole bitmap at its own size, so a change of Dest does not require a
      // new one. It does depend on the pixels, which is why PictureChanged must reset it.
      FKeyedImage =
          MakeKeyedImage(*Dib, {0, 0, Dib->Width(), Dib->Height()}, BottomLeftColor(*Dib), false);
    }
    BlendKeyedImage(Canvas(), Dest, *FKeyedImage);
    return;
  }
  Canvas()->StretchDraw(Dest, Graphic);
}

void TImage::PictureChanged(TObject*) {
  FKeyedImage.reset();
  AdjustSize();
  Invalidate();
}

void TImage::AdjustSize() {
  // An empty picture leaves the control at its present size instead of collapsing it to nothing.
  if (!FAutoSize || FPicture->Width() <= 0 || FPicture->Height() <= 0) return;
  SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
}

} // namespace Platform
