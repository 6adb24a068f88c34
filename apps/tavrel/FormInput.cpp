#include "apps/tavrel/FormInput.h"

#include "Platform/Resources/Resources.h"
#include "tavrel_cli_resources.h"

#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

TavrelHost::TLoadedForm LoadDemoForm() {
  TResourceStream Demo(&tavrel_cli_Resources, "DEMOFORM", RT_RCDATA);
  const Byte* Data = Demo.Memory();
  return TavrelHost::LoadFormBytes({Data, Data + Demo.Size()});
}

} // namespace

std::string FormDisplayName(const std::string& FileName) {
  return FileName.empty() ? DemoFormName : FileName;
}

TavrelHost::TLoadedForm LoadFormArgument(const std::string& FileName, std::ostream& Err) {
  TavrelHost::TLoadedForm Loaded =
      FileName.empty() ? LoadDemoForm() : TavrelHost::LoadFormFile(FileName);
  if (!Loaded.UnboundEvents.empty()) {
    Err << "tavrel: " << FormDisplayName(FileName)
        << ": events left unassigned (no such methods here):";
    for (const std::string& Event : Loaded.UnboundEvents)
      Err << ' ' << Event;
    Err << '\n';
  }
  return Loaded;
}

} // namespace TavrelCli
