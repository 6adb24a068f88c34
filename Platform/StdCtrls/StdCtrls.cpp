#include "Platform/StdCtrls/StdCtrls.h"

#include "Platform/Classes/ClassRegistry.h"

namespace Platform {

// Makes one registry call with the static class infos; a control added to this library must join
// the list to be registered here.
void RegisterStdControls() {
  RegisterClasses({&TPanel::StaticClassInfo(), &TLabel::StaticClassInfo(),
                   &TBevel::StaticClassInfo(), &TButton::StaticClassInfo(),
                   &TImage::StaticClassInfo(), &TEdit::StaticClassInfo(),
                   &TListBox::StaticClassInfo()});
}

} // namespace Platform
