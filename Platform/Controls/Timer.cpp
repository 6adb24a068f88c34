/*
 * Turns WM_TIMER messages of a private window into OnTimer calls. The setters go through
 * UpdateTimer, which stops the platform timer and starts it again if it may run; WndProc passes a
 * tick to the virtual Timer. The window procedure holds a raw this, so the destructor must destroy
 * the window.
 */
#include "Platform/Controls/Timer.h"

#include "Platform/Controls/Application.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

namespace Platform {

namespace {
// Each timer has its own window, so one id serves them all without clashing.
constexpr std::uintptr_t TimerId = 1;
}

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo Info("TTimer", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TTimer>(I)
        .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event<TNotifyEvent>("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer)
        .Creatable();
  });
  return Info;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  TCreateWindowParams Params;
  Params.MessageOnly = true;
  Params.Procedure = [this](TMessage& Message) { WndProc(Message); };
  FWindow = CreateWindowEx(Params);
}

TTimer::~TTimer() {
  FEnabled = false;
  KillTimer(FWindow, TimerId);
  DestroyWindow(FWindow);
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Stopping first makes a change begin a fresh period: a new interval set 400 ms into a 1000 ms
  // one counts from zero.
  KillTimer(FWindow, TimerId);
  if (FInterval != 0 && FEnabled && FOnTimer) SetTimer(FWindow, TimerId, FInterval);
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) return;
  try {
    Timer();
  } catch (const std::exception& E) {
    Application().HandleException(E);
  }
}

} // namespace Platform
