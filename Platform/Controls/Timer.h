#pragma once
// TTimer: fires OnTimer every Interval milliseconds while Enabled, through WM_TIMER of a
// message-only window of its own. The platform timer runs only while it is enabled, its
// interval is not 0 and OnTimer is assigned.

#include "Platform/Classes/Component.h"
#include "Platform/Windows/Messages.h"

namespace Platform {

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

protected:
  virtual void Timer();

private:
  void UpdateTimer();
  void WndProc(TMessage& Message);

  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
  HWND FWindow = nullptr;
};

} // namespace Platform
