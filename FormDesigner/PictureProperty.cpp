/*
 * Shows a picture property as its graphic's class name and replaces the picture from a chosen
 * file.
 */
#include "FormDesigner/PictureProperty.h"

#include "Platform/Dialogs/Dialogs.h"

namespace TavrelDesigner {

using namespace Platform;

TPicture* TPictureProperty::Picture() const {
  // The cast yields nullptr when the property holds no picture, and both Edit and GetValue test
  // for that.
  return dynamic_cast<TPicture*>(GetObjectValue());
}

void TPictureProperty::Edit() {
  TPicture* Value = Picture();
  if (Value == nullptr) return;
  TOpenPictureDialog Dialog(nullptr);
  Dialog.SetTitle("Load Picture");
  if (Dialog.Execute()) Value->LoadFromFile(Dialog.FileName());
}

TPropertyAttributes TPictureProperty::GetAttributes() const {
  return TClassProperty::GetAttributes().Include(paDialog).Exclude(paSubProperties);
}

std::string TPictureProperty::GetValue() const {
  const TPicture* Value = Picture();
  if (Value == nullptr || Value->Graphic() == nullptr) return "(None)";
  // A picture holding a TBitmap, for example, reads "(TBitmap)".
  std::string Text(1, '(');
  Text += Value->Graphic()->ClassName();
  Text += ')';
  return Text;
}

} // namespace TavrelDesigner
