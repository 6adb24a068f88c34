#pragma once
// TPictureProperty: the inspector's editor of picture properties (an image layer's Image, an
// image's Picture). It names the picture's graphic class, or "(None)", and its ellipsis button
// loads the picture from a file chosen in a picture dialog; cancelling changes nothing.

#include "Platform/Designer/PropertyEditor.h"
#include "Platform/Graphics/Pictures/Picture.h"

namespace TavrelDesigner {

class TPictureProperty : public Platform::TClassProperty {
public:
  using TClassProperty::TClassProperty;

  void Edit() override;
  // The class editor's attributes with a dialog and without sub-properties.
  Platform::TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;

private:
  Platform::TPicture* Picture() const;
};

} // namespace TavrelDesigner
