#pragma once
// TWatchedView: a form shown in a window and loaded again whenever its file is written, for
// people who edit text forms by hand. The new form takes the old window's place on the screen;
// the mouse tracker then finds the new control under the mouse and enters it, as after a move.
// A form that fails to load leaves the last good one showing; the error is reported in one
// line and stands in the window's title until a load succeeds.

#include "Host/FileWatcher.h"
#include "Platform/Controls/Form.h"
#include "Platform/Controls/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace TavrelHost {

class TWatchedView {
public:
  // The form as its file holds it now; errors of the file or the reader are raised, naming it.
  using TLoad = std::function<std::unique_ptr<Platform::TForm>()>;
  using TReport = std::function<void(const std::string& Line)>;

  // Watches FileName, showing First (already loaded from it) until the file changes.
  TWatchedView(const std::string& FileName, std::unique_ptr<Platform::TForm> First, TLoad Load,
               TReport Report);
  ~TWatchedView();
  TWatchedView(const TWatchedView&) = delete;
  TWatchedView& operator=(const TWatchedView&) = delete;

  Platform::TForm& Form() const { return *FForm; }
  // Makes the form the main form and shows it; the file is looked at every PollInterval ms.
  void Show();
  // Loads the form again if its file was written since the last look (what the timer does).
  void Poll();

  static constexpr Platform::Cardinal PollInterval = 100;

private:
  void Reload();

  TFileWatcher FWatcher;
  TLoad FLoad;
  TReport FReport;
  std::unique_ptr<Platform::TForm> FForm;
  std::string FCaption; // the shown form's own caption, without an error
  Platform::TTimer FTimer;
};

} // namespace TavrelHost
