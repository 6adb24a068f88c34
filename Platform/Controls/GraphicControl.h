#pragma once
// TGraphicControl: a control without a window of its own. It lives in its parent's window: the
// parent paints it (WM_PAINT with the parent's DC, moved to the control's corner and clipped
// to its bounds) after painting itself and before its windowed children, and passes it the
// mouse messages that fall on it.

#include "Platform/Controls/Control.h"
#include "Platform/Controls/ControlCanvas.h"

namespace Platform {

class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void WMPaint(TWMPaint& Message) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace Platform
