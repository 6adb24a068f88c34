#include "Host/WindowRun.h"

#include "Platform/Controls/Application.h"
#include "Platform/Dialogs/DialogForms.h"

namespace TavrelHost {

using namespace Platform;

namespace {

// The main form is cleared on every way out, before the form itself goes.
struct TMainFormScope {
  explicit TMainFormScope(TForm& Form) { Application().SetMainForm(&Form); }
  ~TMainFormScope() { Application().SetMainForm(nullptr); }
  TMainFormScope(const TMainFormScope&) = delete;
  TMainFormScope& operator=(const TMainFormScope&) = delete;
};

} // namespace

TWindowHost::TWindowHost() {
  FDisplay.SetDialogRunner(RunDialogForm);
}

void TWindowHost::Run(std::unique_ptr<TForm> Form) {
  const std::unique_ptr<TForm> Shown = std::move(Form);
  TMainFormScope MainForm(*Shown);
  Shown->Show();
  Application().Run();
}

void TWindowHost::Run(TWatchedView& View) {
  View.Show();
  Application().Run();
}

} // namespace TavrelHost
