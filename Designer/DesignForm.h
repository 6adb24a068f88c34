#pragma once
// TDesignForm: the root of a form being designed. Its class is made when the file is read:
// named after the class the file stores (so that writing it back keeps that name) and
// publishing, as methods, the handler names the file's events give, each bound to a call that
// does nothing. The form so keeps every event's handler name through a save, while none of
// the application's code runs at design time.

#include "Platform/Classes/FormTree.h"
#include "Platform/Controls/Form.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace TavrelDesigner {

class TDesignForm : public Platform::TForm {
public:
  // The class is named ClassName and knows the handler names of Tree's events.
  TDesignForm(const std::string& ClassName, const Platform::TFormObject& Tree);

  const Platform::TClassInfo* ClassInfo() const override { return FClass.get(); }

  // Shows the form's window as designing shows it, leaving its Visible property (which the
  // form file stores for the program) as it is.
  void ShowDesigned();

  // Publishes a handler of that name for events of that type, if the class has none yet.
  void PublishHandler(
      const std::string& Name, std::type_index Event,
      const std::function<std::any(Platform::TObject*, const Platform::TMethodInfo*)>& Bind);

private:
  std::unique_ptr<Platform::TClassInfo> FClass;
};

} // namespace TavrelDesigner
