/*
 * Turns a component tree into a binary form stream, writing for each component only what separates
 * it from its ancestor or from its defaults. WriteDescendent sets the roots and emits the
 * signature, then WriteComponent and WriteData call each other down the tree, by way of the
 * component's own WriteState. Each record body is collected in a memory buffer first, because its
 * header, or its omission, depends on what the body turned out to hold. FAncestor, FComponent and
 * FPropPath describe the object being written, so code that changes them for a nested object puts
 * them back, also when an exception passes.
 */
#include "Platform/Classes/Writer.h"

#include "Platform/Classes/Component.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Unicode.h"

#include <algorithm>

namespace Platform {

namespace {

// Redirects a writer's output into a memory stream for the lifetime of the guard.
class TRedirect {
public:
  TRedirect(TStream*& Stream, std::unique_ptr<TValueOutput>& Out) : FStream(Stream), FOut(Out) {
    FSavedStream = FStream;
    FSavedOut = std::move(FOut);
    FStream = &Buffer;
    FOut = std::make_unique<TValueOutput>(Buffer);
  }
  // Runs before the members are destroyed, so the temporary TValueOutput goes away while Buffer,
  // which it refers to, still exists.
  ~TRedirect() {
    FStream = FSavedStream;
    FOut = std::move(FSavedOut);
  }
  TRedirect(const TRedirect&) = delete;
  TRedirect& operator=(const TRedirect&) = delete;
  TMemoryStream Buffer;

private:
  TStream*& FStream;
  std::unique_ptr<TValueOutput>& FOut;
  TStream* FSavedStream;
  std::unique_ptr<TValueOutput> FSavedOut;
};

std::vector<TComponent*> ChildrenOf(TComponent* Parent, TComponent* Root) {
  std::vector<TComponent*> Children;
  if (Parent != nullptr) Parent->GetChildren([&](TComponent* C) { Children.push_back(C); }, Root);
  return Children;
}

// The ancestor an instance may be compared with: an object of its class or of a base of it
// (an inherited form's root descends from its ancestor's class).
const TPersistent* Comparable(const TPersistent* Ancestor, const TPersistent* Instance) {
  // A null result makes WriteProperty compare with defaults instead of with the ancestor.
  if (Ancestor == nullptr || Ancestor->ClassInfo() == nullptr || Instance->ClassInfo() == nullptr)
    return nullptr;
  return Instance->ClassInfo()->InheritsFrom(*Ancestor->ClassInfo()) ? Ancestor : nullptr;
}

} // namespace

void TWriter::WriteDescendent(TComponent* Root, TComponent* AncestorRoot) {
  FRoot = FLookupRoot = Root;
  FRootAncestor = AncestorRoot;
  FOut->WriteBytes(FilerSignature, 4);
  WriteComponent(Root, AncestorRoot, -1);
}

// Guards nest: a child's record lands in its parent's buffer, and only the root's record reaches
// the stream given to the constructor.
void TWriter::WriteComponent(TComponent* Component, TComponent* Ancestor, int ChildPos) {
  const TClassInfo* Class = Component->ClassInfo();
  TPersistent* const SavedAncestor = FAncestor;
  TComponent* const SavedComponent = FComponent;
  Component->SetState(csWriting);
  std::vector<Byte> Body;
  try {
    // The guard must end with the try block. By then Body holds a copy of the buffer, and the
    // header below goes to the outer output.
    TRedirect Redirect(FStream, FOut);
    FAncestor = Ancestor;
    FComponent = Component;
    Component->WriteState(*this);
    Body = Redirect.Buffer.Bytes();
  } catch (...) {
    FAncestor = SavedAncestor;
    FComponent = SavedComponent;
    Component->ClearState(csWriting);
    throw;
  }
  FAncestor = SavedAncestor;
  FComponent = SavedComponent;
  Component->ClearState(csWriting);
  // An inherited component that differs in nothing is not stored at all (the root always is).
  const bool Empty = Body.size() == 2 && Body[0] == 0 && Body[1] == 0;
  if (Ancestor != nullptr && Empty && Component != FRoot) return;
  TFilerFlags Flags = 0;
  if (Ancestor != nullptr) Flags |= ffInherited;
  // Position 0 is valid, so only negative values mean that no position is stored.
  if (ChildPos >= 0) Flags |= ffChildPos;
  if (Flags != 0) {
    FOut->WriteByte(FilerFlagsMarker | Flags);
    if (ChildPos >= 0) FOut->WriteInteger(ChildPos);
  }
  FOut->WriteShortStr(Class != nullptr ? Class->Name() : Component->ClassName());
  FOut->WriteShortStr(Component->Name());
  FOut->WriteBytes(Body.data(), Body.size());
}

void TWriter::WriteData(TComponent* Instance) {
  WriteProperties(Instance);
  WriteListEnd();
  auto* AncestorComponent = dynamic_cast<TComponent*>(FAncestor);
  const std::vector<TComponent*> AncestorChildren = ChildrenOf(AncestorComponent, FRootAncestor);
  std::size_t AncestorPos = 0;
  const std::vector<TComponent*> Children = ChildrenOf(Instance, FRoot);
  for (std::size_t I = 0; I < Children.size(); ++I) {
    TComponent* Child = Children[I];
    TComponent* ChildAncestor =
        FRootAncestor != nullptr ? FRootAncestor->FindComponent(Child->Name()) : nullptr;
    // A position is stored when the child does not come where the ancestor's order puts it.
    const bool OutOfOrder =
        AncestorPos < AncestorChildren.size() &&
        (ChildAncestor == nullptr || AncestorChildren[AncestorPos] != ChildAncestor);
    if (ChildAncestor != nullptr) {
      const auto It = std::find(AncestorChildren.begin(), AncestorChildren.end(), ChildAncestor);
      // An ancestor found by name under another parent is not in this list, and the expected
      // position then stays where it was.
      if (It != AncestorChildren.end())
        AncestorPos = static_cast<std::size_t>(It - AncestorChildren.begin()) + 1;
    }
    int ChildPos = OutOfOrder ? static_cast<int>(I) : -1;
    if (ChildPos < 0 && ChildAncestor == nullptr && KeptChildPos) ChildPos = KeptChildPos(*Child);
    WriteComponent(Child, ChildAncestor, ChildPos);
  }
  WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* Instance) {
  if (const TClassInfo* Class = Instance->ClassInfo())
    for (const TPropInfo& Prop : Class->Properties())
      if (Prop.IsStored(*Instance)) WriteProperty(Instance, Prop);
  CallDefineProperties(Instance);
}

void TWriter::WritePropName(const std::string& Name) {
  // The length limit of a short string applies to path and name together, as in Font.Size.
  FOut->WriteShortStr(FPropPath + Name);
}

bool TWriter::Kept(const std::string& Name) const {
  return KeepStored && FComponent != nullptr && KeepStored(*FComponent, FPropPath + Name);
}

void TWriter::WriteOrdinal(const TPropInfo& Prop, Int64 Value) {
  switch (Prop.Kind) {
  case tkBoolean:
    return WriteBoolean(Value != 0);
  case tkEnumeration:
    if (const std::string* Name = Prop.Enum->NameOf(Value)) return WriteIdent(*Name);
    throw EWriteError(Format("Invalid value of property %s", Prop.Name.c_str()));
  case tkSet:
    FOut->WriteValue(vaSet);
    for (std::size_t I = 0; I < Prop.Enum->Names.size() && I < 64; ++I)
      if (Value & (Int64{1} << I)) FOut->WriteShortStr(Prop.Enum->Names[I]);
    return FOut->WriteByte(0);
  default: {
    std::string Ident;
    if (Prop.ToIdent != nullptr && Prop.ToIdent(Value, Ident)) return WriteIdent(Ident);
    return WriteInteger(Value);
  }
  }
}

std::string TWriter::ReferenceName(const TComponent* C) const {
  // A component owned by another form or module gets its owner's name in front, as in
  // Module1.Table1.
  if (C == FLookupRoot || C->Owner() == FLookupRoot || C->Owner() == nullptr) return C->Name();
  return C->Owner()->Name() + "." + C->Name();
}

std::string TWriter::MethodName(const TPropInfo& Prop, const TPersistent* Instance,
                                const TComponent* Root) {
  if (Instance == nullptr) return {};
  const auto [Data, Method] = Prop.GetMethod(*Instance);
  // Only methods of the root have a name a form can store.
  return Method != nullptr && Data == Root ? Method->Name : std::string();
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop) {
  const TPersistent* Ancestor = Comparable(FAncestor, Instance);
  switch (Prop.Kind) {
  case tkInteger:
  case tkEnumeration:
  case tkSet:
  case tkBoolean:
  case tkColor: {
    const Int64 Value = Prop.GetOrd(*Instance);
    // An ordinal with neither ancestor nor declared default never counts as the same, so it is
    // written even when it is 0.
    const bool Same = Ancestor != nullptr ? Value == Prop.GetOrd(*Ancestor)
                                          : Prop.Default && Value == *Prop.Default;
    if (Same && !Kept(Prop.Name)) return;
    WritePropName(Prop.Name);
    return WriteOrdinal(Prop, Value);
  }
  case tkString: {
    const std::string Value = Prop.GetStr(*Instance);
    if (Value == (Ancestor != nullptr ? Prop.GetStr(*Ancestor) : std::string()) && !Kept(Prop.Name))
      return;
    WritePropName(Prop.Name);
    return WriteString(Value);
  }
  case tkFloat: {
    const long double Value = Prop.GetFloat(*Instance);
    // NaN is unequal to everything, itself included, so such a value is always written.
    if (Value == (Ancestor != nullptr ? Prop.GetFloat(*Ancestor) : 0.0L) && !Kept(Prop.Name))
      return;
    WritePropName(Prop.Name);
    return WriteFloat(Value);
  }
  case tkClass: {
    TPersistent* Object = Prop.GetObject(*Instance);
    if (Object == nullptr) return;
    TPersistent* const SavedAncestor = FAncestor;
    const std::string SavedPath = FPropPath;
    // The nested object is compared with the ancestor's object in the same property. If there is
    // none, its properties are compared with their defaults.
    FAncestor = Ancestor != nullptr ? Prop.GetObject(*Ancestor) : nullptr;
    FPropPath += Prop.Name + ".";
    try {
      WriteProperties(Object);
    } catch (...) {
      FAncestor = SavedAncestor;
      FPropPath = SavedPath;
      throw;
    }
    FAncestor = SavedAncestor;
    FPropPath = SavedPath;
    return;
  }
  case tkComponent: {
    const TComponent* Value = Prop.GetComponent(*Instance);
    const TComponent* Previous = Ancestor != nullptr ? Prop.GetComponent(*Ancestor) : nullptr;
    const std::string Name = Value != nullptr ? ReferenceName(Value) : std::string();
    // The ancestor's reference points into the ancestor form: compare by name.
    const std::string PreviousName = Previous != nullptr ? Previous->Name() : std::string();
    // An unassigned reference and a component without a name both give an empty string; the null
    // test tells them apart.
    if (Name == PreviousName && (Value == nullptr) == (Previous == nullptr) && !Kept(Prop.Name))
      return;
    WritePropName(Prop.Name);
    if (Value == nullptr) return FOut->WriteValue(vaNil);
    return WriteIdent(Name);
  }
  case tkMethod: {
    const std::string Name = MethodName(Prop, Instance, FRoot);
    // Each handler is looked up against its own root, so two forms that both bind Button1Click
    // compare equal although their objects differ.
    const std::string PreviousName = MethodName(Prop, Ancestor, FRootAncestor);
    if (Name == PreviousName && !Kept(Prop.Name)) return;
    WritePropName(Prop.Name);
    // An explicit nil is needed to undo a handler that the ancestor assigns.
    if (Name.empty()) return FOut->WriteValue(vaNil);
    return WriteIdent(Name);
  }
  }
}

void TWriter::WriteString(const std::string& Value) {
  if (!IsNonAsciiUtf8(Value)) return FOut->WriteString(Value);
  FOut->WriteValue(vaUTF8String);
  FOut->WriteStringPayload(vaUTF8String, Value);
}

void TWriter::WriteFloat(long double Value) {
  FOut->WriteValue(vaExtended);
  FOut->WriteFloatPayload(vaExtended, Value);
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
  // HasData false drops the property unless KeepStored asks for it. The name goes out first, so
  // WriteData must follow with a value.
  if (!(HasData || Kept(Name)) || !WriteData) return;
  WritePropName(Name);
  WriteData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!(HasData || Kept(Name)) || !WriteData) return;
  // The data is gathered first because WriteBinary needs its size. If WriteData throws, no name
  // has been written yet.
  TMemoryStream Data;
  WriteData(Data);
  WritePropName(Name);
  FOut->WriteBinary(Data.Memory(), Data.Bytes().size());
}

} // namespace Platform
