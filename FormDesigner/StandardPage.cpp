/*
 * Registers six standard controls and the picture property editor under the designer's package
 * name, for as long as a TStandardRegistrations object lives.
 */
#include "FormDesigner/StandardPage.h"

#include "FormDesigner/PictureProperty.h"
#include "Platform/Designer/DesignRegistry.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace TavrelDesigner {

using namespace Platform;

TStandardRegistrations::TStandardRegistrations() {
  // The destructor unregisters by this same name, so both must keep using the one constant.
  TRegisteringPackage Registering(DesignerPackageName);
  RegisterComponents(StandardPage, {&TLabel::StaticClassInfo(), &TEdit::StaticClassInfo(),
                                    &TButton::StaticClassInfo(), &TListBox::StaticClassInfo(),
                                    &TPanel::StaticClassInfo(), &TImage::StaticClassInfo()});
  RegisterPropertyEditor(TypeInfoOf<TPicture>(), nullptr, "", EditorClassOf<TPictureProperty>());
}

TStandardRegistrations::~TStandardRegistrations() {
  UnregisterPackage(DesignerPackageName);
}

} // namespace TavrelDesigner
