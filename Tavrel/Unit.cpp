/*
 * Keeps one nested count that decides when the shared timer and the window change hook exist: the
 * first initialization sets both up, the last finalization takes both down, and HitTimer returns
 * null outside that span.
 */
#include "Tavrel/Unit.h"

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Controls/Application.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Tavrel/ButtonLayer.h"
#include "Tavrel/HitTimer.h"
#include "Tavrel/ImageLayer.h"

#include <memory>

namespace Tavrel {

using namespace Platform;

namespace {

int InitCount = 0;
std::unique_ptr<THitTimer> TheHitTimer;

// Releases the screen DC on every way out.
class TScreenDC {
public:
  TScreenDC() : FDC(GetDC(nullptr)) {}
  ~TScreenDC() { ReleaseDC(nullptr, FDC); }
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  HDC Handle() const { return FDC; }

private:
  HDC FDC;
};

} // namespace

THitTimer* HitTimer() {
  return TheHitTimer.get();
}

bool CheckMode() {
  bool Good;
  {
    // The inner block releases the screen DC before the message box waits for the user.
    TScreenDC DC;
    // The bounds are strict: 8 bits per pixel fails, a width of 800 passes.
    Good = GetDeviceCaps(DC.Handle(), BITSPIXEL) > 8 &&
           GetDeviceCaps(DC.Handle(), SIZEPALETTE) == 0 &&
           GetDeviceCaps(DC.Handle(), HORZRES) > 799;
  }
  if (!Good) Application().MessageBox(SDisplayModeWarning, SDisplayModeCaption, MB_ICONWARNING);
  return Good;
}

void RegisterLayerClasses() {
  RegisterClasses({&TLayer::StaticClassInfo(), &TImageLayer::StaticClassInfo(),
                   &TButtonLayer::StaticClassInfo()});
}

void InitializeUnit() {
  if (InitCount++ > 0) return;
  RegisterLayerClasses();
  CheckMode();
  TheHitTimer = std::make_unique<THitTimer>(nullptr);
  SetWindowChangeHook(&TLayer::OtherWindowChanged);
}

void FinalizeUnit() {
  // The zero test keeps an unmatched call from taking the count negative; from 2 it drops to 1 and
  // the timer stays.
  if (InitCount == 0 || --InitCount > 0) return;
  SetWindowChangeHook(nullptr);
  TheHitTimer.reset();
}

int UnitInitCount() {
  return InitCount;
}

} // namespace Tavrel
