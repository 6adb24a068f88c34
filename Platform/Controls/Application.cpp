#include "Platform/Controls/Application.h"

#include "Platform/Controls/Control.h"
#include "Platform/Controls/Form.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/MessageQueue.h"

namespace Platform {

namespace {
// Idle work may queue messages (a control that repaints when the mouse enters it); the queue is
// emptied again a bounded number of times so that a control that keeps asking cannot hang it.
constexpr int MaxIdleRounds = 16;
} // namespace

// The title of the application's message boxes until the program gives one: its own name.
TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FTitle(program_invocation_short_name) {}

TApplication::~TApplication() = default;

bool TApplication::ProcessMessage() {
  MSG Msg;
  if (!PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // The quit message counts as handled, and Run ends when it next tests FTerminated.
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  try {
    DispatchMessage(Msg);
  } catch (const std::exception& E) {
    HandleException(E);
  }
  return true;
}

void TApplication::ProcessMessages() {
  for (int Round = 0; Round < MaxIdleRounds; ++Round) {
    while (ProcessMessage()) {
    }
    Idle();
    MSG Msg;
    if (!PeekMessage(Msg, nullptr, 0, 0, PM_NOREMOVE)) return;
  }
}

bool TApplication::HandleMessageOrStop() {
  if (ProcessMessage()) return true;
  Idle();
  MSG Msg;
  if (PeekMessage(Msg, nullptr, 0, 0, PM_NOREMOVE)) return true;
  // Blocks only when idle work has queued nothing; a failed wait makes Run stop.
  return WaitMessage() != FALSE_;
}

void TApplication::HandleMessage() {
  HandleMessageOrStop();
}

void TApplication::Run() {
  while (!FTerminated) {
    if (FMainForm != nullptr && !FMainForm->Visible()) FMainForm->Show();
    if (!HandleMessageOrStop()) break;
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  return Backend().MessageBox(Text, Caption, Flags);
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  std::string Text = E.what();
  // Letters and digits sort after the period, so "Not found" gains one while "Done." and "Done!"
  // stay as they are.
  if (!Text.empty() && Text.back() > '.') Text += '.';
  MessageBox(Text, FTitle, MB_OK | MB_ICONERROR);
}

void TApplication::Idle() {
  FMouseTracker.Track();
  bool Done = true;
  if (OnIdle) OnIdle(this, Done);
}

void TApplication::ControlDestroyed(TControl* Control) {
  FMouseTracker.Forget(Control);
  if (FMainForm == Control) FMainForm = nullptr;
}

TApplication& Application() {
  static TApplication* Instance = [] {
    auto* A = new TApplication(nullptr);
    // The lambda calls Application() only when the pump runs, after Instance is set. Calling it
    // during this initialisation would re-enter it.
    SetMessagePump([] { Application().ProcessMessages(); });
    return A;
  }();
  return *Instance;
}

} // namespace Platform
