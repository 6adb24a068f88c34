#pragma once
// Hints: the small window that shows a control's Hint, and the one hint manager that decides
// when it shows. A control whose ShowHint holds (and with Application's ShowHint on) shows its
// hint HintPause ms after the mouse entered it, just below the mouse, and hides it after
// HintHidePause ms, when the mouse leaves it, or when a button is pressed. Containers that know
// their children's mouse-enter and -leave (the tool bar) tell the manager.

#include "Platform/Controls/Form.h"
#include "Platform/Controls/Timer.h"

#include <memory>
#include <string>

namespace Platform {

// A borderless top-level window in the info colours with the hint text in it.
class THintWindow : public TForm {
public:
  explicit THintWindow(TComponent* AOwner);

  // The window rectangle's size that fits Hint, its lines no wider than MaxWidth.
  TPoint CalcHintSize(const std::string& Hint, Integer MaxWidth) const;
  // Shows Hint at Rect (screen coordinates).
  void ActivateHint(const TRect& Rect, const std::string& Hint);

protected:
  void PaintWindow(HDC DC) override;
};

class THintManager {
public:
  THintManager();
  ~THintManager();

  static constexpr Cardinal HintPause = 500;
  static constexpr Cardinal HintHidePause = 2500;
  static constexpr Integer HintMaxWidth = 300;

  // The mouse entered Control: its hint shows after HintPause if it has one to show.
  void MouseEntered(TControl* Control);
  // The mouse left Control: its hint, if showing or pending, goes.
  void MouseLeft(TControl* Control);
  // Hides the hint now (a click, a control going away).
  void CancelHint();
  // The control whose hint is showing or pending, nullptr when none.
  TControl* HintControl() const { return FControl; }
  // The window while a hint shows, nullptr otherwise.
  THintWindow* ShowingWindow() const;
  // Forgets a control that is going away.
  void ControlDestroyed(TControl* Control);

private:
  void ShowHintNow();

  TControl* FControl = nullptr;
  std::unique_ptr<TTimer> FShowTimer;
  std::unique_ptr<TTimer> FHideTimer;
  std::unique_ptr<THintWindow> FWindow;
};

// The application's hint manager; made on first use.
THintManager& HintManager();

} // namespace Platform
