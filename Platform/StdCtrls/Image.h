#pragma once
// TImage: a picture drawn on its parent, without a window. The picture is drawn at its own
// size from the top left, or stretched to the whole control (Stretch), or scaled down to fit
// keeping its aspect ratio (Proportional), and centred (Center). With Transparent, a bitmap
// without alpha leaves the pixels of its bottom-left colour unpainted; pictures with alpha are
// always blended. With AutoSize the control takes the picture's size whenever it changes.

#include "Platform/Controls/GraphicControl.h"
#include "Platform/Graphics/Pictures/Picture.h"

#include <memory>

namespace Platform {

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture* Value) { FPicture->Assign(Value); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

  TNotifyEvent OnProgress; // kept for form files; pictures here decode at once

protected:
  void Paint() override;

private:
  void PictureChanged(TObject* Sender);
  void AdjustSize();

  std::unique_ptr<TPicture> FPicture;
  // The keyed copy of a transparent bitmap, made on the first draw after a change.
  std::unique_ptr<TDibSection> FKeyedImage;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FStretch = false;
  bool FTransparent = false;
};

} // namespace Platform
