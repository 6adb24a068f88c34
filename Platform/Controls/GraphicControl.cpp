/*
 * Paints a control that has no window by binding its canvas to the DC in the paint message,
 * calling Paint, and unbinding again on the way out.
 */
#include "Platform/Controls/GraphicControl.h"

namespace Platform {

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo Info("TGraphicControl", &TControl::StaticClassInfo());
  return Info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TWMPaint& Message) {
  // Without a DC there is no surface to draw on, so Paint is not called.
  if (Message.DC == nullptr) return;
  FCanvas->FreeHandle();
  FCanvas->SetHandle(Message.DC);
  struct TUnbind {
    TControlCanvas* Canvas;
    std::weak_ptr<bool> Alive;
    // Runs on exceptions too; the token guards against a Paint that destroyed the control.
    ~TUnbind() {
      if (!Alive.expired()) Canvas->SetHandle(nullptr);
    }
  } Unbind{FCanvas.get(), LivenessToken()};
  Paint();
}

} // namespace Platform
