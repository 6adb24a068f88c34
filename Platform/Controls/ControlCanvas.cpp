#include "Platform/Controls/ControlCanvas.h"

#include "Platform/Controls/WinControl.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"

namespace Platform {

TControlCanvas::~TControlCanvas() {
  FreeHandle();
}

void TControlCanvas::FreeHandle() {
  if (FOwnDC == nullptr) return;
  HDC DC = FOwnDC;
  FOwnDC = nullptr;
  SetHandle(nullptr);
  ReleaseDC(FOwnWindow, DC);
  FOwnWindow = nullptr;
}

void TControlCanvas::CreateHandle() {
  if (FControl == nullptr) return;
  TWinControl* Window = dynamic_cast<TWinControl*>(FControl);
  const bool Windowed = Window != nullptr;
  if (!Windowed) Window = FControl->Parent();
  if (Window == nullptr) return;
  HWND H = Window->Handle();
  HDC DC = GetDC(H);
  if (DC == nullptr) return;
  if (!Windowed) {
    // A control without a window draws in its parent's, at its own corner and within its bounds.
    SetWindowOrgEx(DC, -FControl->Left(), -FControl->Top(), nullptr);
    // The clip is given in logical units, so it follows the origin shift: for a control at (30,
    // 20), the origin (-30, -20) puts its (0, 0) at (30, 20) in the parent.
    IntersectClipRect(DC, 0, 0, FControl->Width(), FControl->Height());
  }
  FOwnDC = DC;
  FOwnWindow = H;
  SetHandle(DC);
}

} // namespace Platform
