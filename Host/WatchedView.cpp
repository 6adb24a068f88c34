/*
 * Keeps a form on screen in step with its file. Show starts a timer, each tick polls the watcher,
 * and a change loads a second form that replaces the first only once loading has succeeded. The
 * application's main form pointer is moved along with each swap.
 */
#include "Host/WatchedView.h"

#include "Platform/Controls/Application.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>

namespace TavrelHost {

using namespace Platform;

namespace {

// An error in one line, as a title and a terminal show it.
std::string OneLine(std::string Text) {
  std::replace_if(
      Text.begin(), Text.end(), [](char C) { return C == '\n' || C == '\r'; }, ' ');
  return Text;
}

} // namespace

TWatchedView::TWatchedView(const std::string& FileName, std::unique_ptr<TForm> First, TLoad Load,
                           TReport Report)
    : FWatcher(FileName), FLoad(std::move(Load)), FReport(std::move(Report)),
      FForm(std::move(First)), FCaption(FForm->Caption()), FTimer(nullptr) {
  FTimer.SetInterval(PollInterval);
  FTimer.SetEnabled(false);
  FTimer.SetOnTimer([this](TObject*) { Poll(); });
}

// The application holds a plain pointer to the form, so it is cleared before FForm frees it,
// unless another form has become the main one.
TWatchedView::~TWatchedView() {
  if (Application().MainForm() == FForm.get()) Application().SetMainForm(nullptr);
}

void TWatchedView::Show() {
  Application().SetMainForm(FForm.get());
  FForm->Show();
  FTimer.SetEnabled(true);
}

void TWatchedView::Poll() {
  if (FWatcher.Changed()) Reload();
}

void TWatchedView::Reload() {
  std::unique_ptr<TForm> Next;
  try {
    Next = FLoad();
  } catch (const Exception& E) {
    const std::string Line = OneLine(E.Message());
    // Built from FCaption, not the current title, so repeated failures do not pile up messages.
    FForm->SetCaption(FCaption + " - " + Line);
    if (FReport) FReport(Line);
    return;
  }
  // The new form takes the old position but keeps the size its own file gives.
  Next->SetBounds(FForm->Left(), FForm->Top(), Next->Width(), Next->Height());
  const bool Shown = FForm->Visible();
  Application().SetMainForm(Next.get());
  if (Shown) Next->Show();
  // This frees the old form, so the main form must already be Next. References obtained from
  // Form() earlier end here.
  FForm = std::move(Next);
  FCaption = FForm->Caption();
}

} // namespace TavrelHost
