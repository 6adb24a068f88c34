#include "Designer/DesignForm.h"

#include "Platform/Classes/ClassRegistry.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

// Publishes, on Class, a method for every event of Object and its children that names one. An
// event is known by its class's property table; a record of a class not registered adds
// nothing, and the reader reports it.
void PublishHandlers(TClassInfo& Class, const TClassInfo& ObjectClass, const TFormObject& Object) {
  for (const TFormProperty& P : Object.Properties) {
    if (P.Value.Type != vaIdent) continue;
    const TPropInfo* Prop = ObjectClass.FindProperty(P.Name);
    if (Prop == nullptr || Prop->Kind != tkMethod || !Prop->BindInert) continue;
    if (Class.FindMethod(P.Value.Str) != nullptr) continue;
    Class.AddMethod(P.Value.Str, *Prop->EventType, Prop->BindInert);
  }
  for (const TFormObject& Child : Object.Children)
    if (const TClassInfo* ChildClass = GetClass(Child.ClassName))
      PublishHandlers(Class, *ChildClass, Child);
}

} // namespace

TDesignForm::TDesignForm(const std::string& ClassName, const TFormObject& Tree)
    : TForm(nullptr), FClass(std::make_unique<TClassInfo>(ClassName, &TForm::StaticClassInfo())) {
  PublishHandlers(*FClass, TForm::StaticClassInfo(), Tree);
}

void TDesignForm::PublishHandler(
    const std::string& Name, std::type_index Event,
    const std::function<std::any(TObject*, const TMethodInfo*)>& Bind) {
  if (FClass->FindMethod(Name) == nullptr) FClass->AddMethod(Name, Event, Bind);
}

void TDesignForm::ShowDesigned() {
  UpdateShowing();
  BringToFront();
}

} // namespace TavrelDesigner
