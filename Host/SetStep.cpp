#include "Host/SetStep.h"

#include "Channels/Channel.h"
#include "Host/PropertyText.h"
#include "Platform/Classes/FormTree.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/ValueStream.h"
#include "Platform/Graphics/Pictures/Picture.h"

#include <strings.h>

namespace TavrelHost {

using namespace Platform;

namespace {

// Text as a one-line message shows it: its line breaks written as \n and \r.
std::string OneLine(const std::string& Text) {
  std::string Shown;
  for (const char C : Text)
    Shown += C == '\n' ? "\\n" : C == '\r' ? "\\r" : std::string(1, C);
  return Shown;
}

std::string StepText(const TSetStep& Step) {
  return Step.Component + "." + Step.Property + "=" + OneLine(Step.Value);
}

[[noreturn]] void Refuse(const TSetStep& Step, const std::string& Why) {
  throw ESetStepError(StepText(Step) + ": " + OneLine(Why));
}

TComponent& FindTarget(TForm& Form, const TSetStep& Step) {
  // The form is tried first, so its own name wins over a component called the same; this
  // comparison ignores case.
  if (strcasecmp(Step.Component.c_str(), Form.Name().c_str()) == 0) return Form;
  if (TComponent* C = Form.FindComponent(Step.Component)) return *C;
  Refuse(Step, "the form has no component " + Step.Component);
}

// Holder is the innermost object: for "Font.Color" it is the font, not the component. Neither
// pointer is owned.
struct TTargetProperty {
  TPersistent* Holder;
  const TPropInfo* Property;
};

// The property a dotted path names, and the object that holds it.
TTargetProperty FindProperty(TComponent& Target, const TSetStep& Step) {
  TPersistent* Holder = &Target;
  std::string Rest = Step.Property;
  for (;;) {
    const std::size_t Dot = Rest.find('.');
    // "Font.Color" gives "Font" first and leaves "Color"; with no dot left, substr(0, npos) takes
    // the whole rest.
    const std::string Name = Rest.substr(0, Dot);
    const TClassInfo* Class = Holder->ClassInfo();
    const TPropInfo* Property = Class != nullptr ? Class->FindProperty(Name) : nullptr;
    if (Property == nullptr)
      Refuse(Step, (Class != nullptr ? Class->Name() : "the object") + " has no property " + Name);
    if (Dot == std::string::npos) return {Holder, Property};
    if (Property->Kind != tkClass || Property->GetObject(*Holder) == nullptr)
      Refuse(Step, Name + " holds no properties");
    Holder = Property->GetObject(*Holder);
    Rest = Rest.substr(Dot + 1);
  }
}

// A channel keeps its mode, so the file is read into one of the same mode.
void LoadFileInto(TPersistent& Object, const std::string& FileName, const TSetStep& Step) {
  try {
    if (auto* Channel = dynamic_cast<Channels::TChannel*>(&Object)) {
      Channels::TChannel Loaded(Channel->Mode());
      Loaded.LoadFromFile(FileName);
      Channel->Assign(&Loaded);
    } else if (auto* Picture = dynamic_cast<TPicture*>(&Object)) {
      TPicture Loaded;
      Loaded.LoadFromFile(FileName);
      Picture->Assign(&Loaded);
    } else {
      Refuse(Step, "only channel and picture properties take a file");
    }
  } catch (const ESetStepError&) {
    throw;
  } catch (const Exception& E) {
    const bool Named = E.Message().find('"' + FileName + '"') != std::string::npos;
    throw Exception(StepText(Step) + ": " + (Named ? "" : FileName + ": ") + E.Message());
  }
}

// The value is read as every command reads one (PropertyText.h) and handed to the form reader as
// a one-property record, so that identifiers, colours, sets, strings and numbers mean what they
// mean in a form file.
void ReadValue(TComponent& Target, const TPropInfo& Property, const TSetStep& Step) {
  TFormValue Value;
  try {
    Value = ReadPropertyText(Property.Kind, Step.Value);
  } catch (const Exception& E) {
    Refuse(Step, "not a value: " + E.Message());
  }
  TMemoryStream Record;
  TValueOutput Out(Record);
  Out.WriteShortStr(Step.Property);
  WriteFormValue(Out, Value);
  Out.WriteByte(0); // no more properties
  Out.WriteByte(0); // no children
  Record.SetPosition(0);
  TReader Reader(Record);
  try {
    Reader.ReadData(&Target);
  } catch (const Exception& E) {
    Refuse(Step, E.Message());
  }
}

} // namespace

void ApplySetStep(TForm& Form, const TSetStep& Step) {
  TComponent& Target = FindTarget(Form, Step);
  const auto [Holder, Property] = FindProperty(Target, Step);
  const bool FromFile = !Step.Value.empty() && Step.Value.front() == '@';
  switch (Property->Kind) {
  case tkClass:
    if (!FromFile) Refuse(Step, Property->Name + " takes a file: @FILE");
    return LoadFileInto(*Property->GetObject(*Holder), Step.Value.substr(1), Step);
  case tkComponent:
  case tkMethod:
    Refuse(Step, "component references and events cannot be set here");
  default:
    if (FromFile) Refuse(Step, "only channel and picture properties take a file");
    ReadValue(Target, *Property, Step);
  }
}

} // namespace TavrelHost
