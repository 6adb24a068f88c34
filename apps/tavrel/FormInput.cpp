/*
 * Turns a form's file name into a loaded form for running, or into checked raw bytes for
 * designing. Both paths read the input whole and test its kind before using it, with errors
 * reported under the form's display name.
 */
#include "apps/tavrel/FormInput.h"

#include "Platform/Core/FileContent.h"
#include "Platform/Resources/Resources.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/InputFiles.h"
#include "tavrel_cli_resources.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace TavrelCli {

using namespace Platform;

namespace {

TavrelHost::TLoadedForm LoadDemoForm() {
  TResourceStream Demo(&tavrel_cli_Resources, "DEMOFORM", RT_RCDATA);
  const Byte* Data = Demo.Memory();
  return TavrelHost::LoadFormBytes({Data, Data + Demo.Size()});
}

TavrelHost::TLoadedForm LoadFormInput(const std::string& FileName) {
  const std::string Name = FormDisplayName(FileName);
  const std::vector<Byte> Data = AgainstFile(Name, [&] { return ReadInput(FileName); });
  // Comes before the loader, so a picture is reported as one and not as a reader's syntax error.
  Platform::CheckFormContent(Data, Name);
  return AgainstFile(Name, [&] { return TavrelHost::LoadFormBytes(Data); });
}

} // namespace

std::string FormDisplayName(const std::string& FileName) {
  return FileName.empty() ? DemoFormName : InputDisplayName(FileName);
}

TavrelHost::TLoadedForm LoadFormArgument(const std::string& FileName, std::ostream& Err) {
  TavrelHost::TLoadedForm Loaded = FileName.empty() ? LoadDemoForm() : LoadFormInput(FileName);
  // Unbound events are only a notice, printed on one line; the form is returned all the same.
  if (!Loaded.UnboundEvents.empty()) {
    Err << "tavrel: " << FormDisplayName(FileName)
        << ": events left unassigned (no such methods here):";
    for (const std::string& Event : Loaded.UnboundEvents)
      Err << ' ' << Event;
    Err << '\n';
  }
  return Loaded;
}

std::optional<std::vector<Byte>> ReadFormToDesign(const std::string& FileName, bool MayBeNew) {
  std::error_code Error;
  // Standard input is not looked up as a file. Without MayBeNew a missing file goes on to
  // ReadInput, which raises the error.
  if (MayBeNew && FileName != StandardStreamName && !std::filesystem::exists(FileName, Error))
    return std::nullopt;
  const std::string Name = InputDisplayName(FileName);
  std::vector<Byte> Data = AgainstFile(Name, [&] { return ReadInput(FileName); });
  Platform::CheckFormContent(Data, Name);
  return Data;
}

} // namespace TavrelCli
