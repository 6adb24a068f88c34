#pragma once
// TControlCanvas: the canvas of a control. Painting binds it to the paint DC; used outside a
// paint, it takes a DC of the control's window (a control without a window draws through its
// parent's window, moved to the control's corner and clipped to its bounds) and gives it back
// when released.

#include "Platform/Graphics/Canvas/Canvas.h"

namespace Platform {

class TControl;

class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TControl* Control) : FControl(Control) {}
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  // Gives back a DC the canvas took for itself.
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TControl* FControl;
  HDC FOwnDC = nullptr;
  HWND FOwnWindow = nullptr;
};

} // namespace Platform
