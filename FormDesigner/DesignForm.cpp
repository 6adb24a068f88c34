/*
 * Reads form streams into a form whose class is built at run time. Each stream is used twice:
 * first parsed to a tree, from which the handler names are published on the class, then read into
 * the form itself. The publishing has to come first, so that the class knows the names when the
 * reader meets them.
 */
#include "FormDesigner/DesignForm.h"

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"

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
    // Identifiers also stand for values that are not events, such as component references, so the
    // property's kind decides.
    if (Prop == nullptr || Prop->Kind != tkMethod || !Prop->BindInert) continue;
    // Several events may share a handler; the first one met sets its event type.
    if (Class.FindMethod(P.Value.Str) != nullptr) continue;
    Class.AddMethod(P.Value.Str, *Prop->EventType, Prop->BindInert);
  }
  for (const TFormObject& Child : Object.Children)
    if (const TClassInfo* ChildClass = GetClass(Child.ClassName))
      PublishHandlers(Class, *ChildClass, Child);
}

} // namespace

// The class is built from FAncestor because the parameter has been moved from by then, which works
// only while FAncestor is declared before FClass.
TDesignForm::TDesignForm(const std::string& ClassName, const TFormObject& Tree,
                         std::shared_ptr<TDesignForm> Ancestor)
    : TForm(nullptr), FAncestor(std::move(Ancestor)),
      FClass(std::make_unique<TClassInfo>(ClassName, FAncestor ? FAncestor->ClassInfo()
                                                               : &TForm::StaticClassInfo())) {
  PublishHandlers(*FClass, TForm::StaticClassInfo(), Tree);
}

void TDesignForm::PublishHandlersOf(const TFormObject& Tree) {
  PublishHandlers(*FClass, TForm::StaticClassInfo(), Tree);
}

void TDesignForm::PublishHandler(
    const std::string& Name, std::type_index Event,
    const std::function<std::any(TObject*, const TMethodInfo*)>& Bind) {
  if (FClass->FindMethod(Name) == nullptr) FClass->AddMethod(Name, Event, Bind);
}

std::unique_ptr<TDesignForm> ReadDesignForm(const std::vector<std::vector<Byte>>& Streams,
                                            std::shared_ptr<TDesignForm> Ancestor) {
  std::vector<TFormObject> Trees;
  for (const std::vector<Byte>& Stream : Streams)
    Trees.push_back(ReadFormTree(Stream.data(), Stream.size()));
  if (Trees.empty()) throw EReadError("There is no form stream to read");
  // The last stream is the form's own, so it names the class, while the first supplies the first
  // handlers; the loop below adds those of the rest.
  auto Form =
      std::make_unique<TDesignForm>(Trees.back().ClassName, Trees.front(), std::move(Ancestor));
  for (std::size_t I = 1; I < Trees.size(); ++I)
    Form->PublishHandlersOf(Trees[I]);
  for (const std::vector<Byte>& Bytes : Streams) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    // Writing leaves the position at the end, so it goes back to the start for the reader.
    Stream.SetPosition(0);
    TReader Reader(Stream);
    Reader.CreateMissingInherited = true;
    Reader.ReadRootComponent(Form.get());
  }
  // Set once all the streams have been read, so the form is not yet marked as designing while they
  // load.
  Form->SetDesigning(true);
  return Form;
}

void TDesignForm::ShowDesigned() {
  UpdateShowing();
  BringToFront();
}

} // namespace TavrelDesigner
