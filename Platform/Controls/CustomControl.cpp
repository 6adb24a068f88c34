/*
 * Lends the paint DC to the control's canvas for the length of one Paint call and takes it back
 * afterwards, even when Paint throws.
 */
#include "Platform/Controls/CustomControl.h"

namespace Platform {

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo Info("TCustomControl", &TWinControl::StaticClassInfo());
  return Info;
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
  // Any handle the canvas still holds is let go before the paint DC replaces it.
  FCanvas->FreeHandle();
  FCanvas->SetHandle(DC);
  struct TUnbind {
    TControlCanvas* Canvas;
    std::weak_ptr<bool> Alive;
    // Paint may destroy the control and its canvas with it, so the token is checked before the
    // canvas is touched.
    ~TUnbind() {
      if (!Alive.expired()) Canvas->SetHandle(nullptr);
    }
  } Unbind{FCanvas.get(), LivenessToken()};
  Paint();
}

} // namespace Platform
