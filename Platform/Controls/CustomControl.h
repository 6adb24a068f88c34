#pragma once
// TCustomControl: a windowed control that draws itself. Its Canvas is bound to the paint DC
// while WM_PAINT runs (clipped to the update region and the window's visible area) and
// released afterwards; Paint draws on it.

#include "Platform/Controls/ControlCanvas.h"
#include "Platform/Controls/WinControl.h"

namespace Platform {

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace Platform
