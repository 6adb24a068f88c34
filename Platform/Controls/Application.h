#pragma once
// TApplication: the message loop, the idle work that runs when the queue is empty (the mouse
// tracker among it), message boxes and the handling of errors that reach the loop.

#include "Platform/Classes/Component.h"
#include "Platform/Controls/MouseTracker.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/GdiTypes.h"

#include <string>

namespace Platform {

class TForm;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Runs the loop until Terminate (or the main form closes, or the backend can deliver nothing
  // more).
  void Run();
  // Handles every message that is there, then the idle work; does not wait.
  void ProcessMessages();
  // Handles one message, or, with none there, does the idle work and waits for one.
  void HandleMessage();
  // As HandleMessage; false when there was no message and the backend can deliver none any more
  // (a headless run with no timer left), so loops that wait for something can stop.
  bool HandleMessageOrStop();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Shows a message box through the backend and returns the button chosen.
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);
  // Shows the error's message (OnException, if assigned, takes it instead).
  void HandleException(const std::exception& E);

  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Form) { FMainForm = Form; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }

  TMouseTracker& MouseTracker() { return FMouseTracker; }
  // The idle work: tracking the control under the mouse, then OnIdle.
  void Idle();
  // A control is going away: nothing may keep pointing at it.
  void ControlDestroyed(TControl* Control);

  TIdleEvent OnIdle;
  TExceptionEvent OnException;

private:
  bool ProcessMessage();

  bool FTerminated = false;
  TForm* FMainForm = nullptr;
  std::string FTitle;
  bool FShowHint = true;
  TMouseTracker FMouseTracker;
};

// The application object; made on first use, it lives for the whole run.
TApplication& Application();

} // namespace Platform
