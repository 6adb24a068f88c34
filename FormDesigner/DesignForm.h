#pragma once
// TDesignForm: the root of a form being designed. Its class is made when the file is read:
// named after the class the file stores (so that writing it back keeps that name) and
// publishing, as methods, the handler names the file's events give, each bound to a call that
// does nothing. The form so keeps every event's handler name through a save, while none of
// the application's code runs at design time.
//
// An inherited form has an ancestor: the form it derives from, as loaded. Its class derives
// from the ancestor's, so the writer may compare the two and store only what differs.

#include "Platform/Classes/FormTree.h"
#include "Platform/Controls/Form.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace TavrelDesigner {

class TDesignForm : public Platform::TForm {
public:
  // The class is named ClassName and knows the handler names of Tree's events; with an
  // ancestor it derives from the ancestor's class, which the form keeps alive.
  TDesignForm(const std::string& ClassName, const Platform::TFormObject& Tree,
              std::shared_ptr<TDesignForm> Ancestor = nullptr);

  const Platform::TClassInfo* ClassInfo() const override { return FClass.get(); }
  // The form this one inherits from, or nullptr for a form of its own.
  const std::shared_ptr<TDesignForm>& Ancestor() const { return FAncestor; }

  // Shows the form's window as designing shows it, leaving its Visible property (which the
  // form file stores for the program) as it is.
  void ShowDesigned();

  // Publishes the handler names of Tree's events that the class lacks (another stream read
  // into the form, such as an ancestor's).
  void PublishHandlersOf(const Platform::TFormObject& Tree);
  // Publishes a handler of that name for events of that type, if the class has none yet.
  void PublishHandler(
      const std::string& Name, std::type_index Event,
      const std::function<std::any(Platform::TObject*, const Platform::TMethodInfo*)>& Bind);

private:
  std::shared_ptr<TDesignForm> FAncestor; // outlives FClass, which derives from its class
  std::unique_ptr<Platform::TClassInfo> FClass;
};

// Reads form streams one after the other into a new design form (an ancestor's streams first,
// then the form's own), with Ancestor as the form's ancestor. A record flagged inherited whose
// component no stream before it made is made from its class, so a form whose ancestor is not
// at hand still opens. Errors of the reader are raised.
std::unique_ptr<TDesignForm> ReadDesignForm(const std::vector<std::vector<Platform::Byte>>& Streams,
                                            std::shared_ptr<TDesignForm> Ancestor);

} // namespace TavrelDesigner
