/*
 * Turns a buffered form stream into live components by recursive descent. ReadRoot checks the
 * signature, makes or adopts the root and calls its ReadState, which comes back into ReadData for
 * properties and then children; each child repeats the same cycle through ReadComponent. The path
 * members follow this descent so that a failure can be located, while FOwner and FLookupRoot say
 * who owns new components and where names are looked up. References to components are queued
 * during the descent and resolved after it, and Loaded is called last, once the references are in
 * place.
 */
#include "Platform/Classes/Reader.h"

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/Component.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Unicode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>

namespace Platform {

namespace {

std::vector<Byte> RemainingBytes(TStream& Stream) {
  // A position past the end counts as nothing left rather than a negative size. The limit below
  // keeps the later cast of the size to Integer lossless.
  const Int64 Count = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
  if (Count > INT32_MAX) throw EReadError("Form stream too large");
  std::vector<Byte> Data(static_cast<std::size_t>(Count));
  if (!Data.empty()) Stream.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  return Data;
}

// Splits at dots: "Font.Name" gives "Font" (0 to 4) and then, from 5, "Name", where the oversized
// length is clipped to the end of the string. An empty path still gives one empty part, so callers
// may use back() unchecked.
std::vector<std::string> SplitPath(const std::string& Path) {
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Dot = Path.find('.', Start);
    Parts.push_back(Path.substr(Start, Dot - Start));
    if (Dot == std::string::npos) return Parts;
    Start = Dot + 1;
  }
}

// The invalid-value errors say what the value was and what the property takes.
[[noreturn]] void NotInRange(Int64 Value, const TPropInfo& Prop) {
  throw EReadError(Format("%lld is not a value from %lld to %lld", static_cast<long long>(Value),
                          static_cast<long long>(Prop.MinValue),
                          static_cast<long long>(Prop.MaxValue)));
}

[[noreturn]] void NotAnIdentifier(const std::string& Ident, const TEnumInfo& Enum) {
  std::string Allowed;
  for (const std::string& Name : Enum.Names)
    Allowed += (Allowed.empty() ? "" : ", ") + Name;
  throw EReadError(Format("%s is not one of %s", Ident.c_str(), Allowed.c_str()));
}

[[noreturn]] void UnknownIdentifier(const std::string& Ident) {
  throw EReadError(Format("%s is not an identifier of this property", Ident.c_str()));
}

} // namespace

// Relies on the members' declaration order: FStart must take the position before RemainingBytes
// moves the stream to its end, and FData must be filled before FIn points into it.
TReader::TReader(TStream& Stream)
    : FStream(Stream), FStart(Stream.Position()), FData(RemainingBytes(Stream)),
      FIn(FData.data(), FData.size()) {}

void TReader::InvalidValue() {
  throw EReadError("Invalid property value");
}

// Joins the record names and the current property with dots: records Form1 and Button1 with
// property Font.Height give "Form1.Button1.Font.Height".
std::string TReader::Where() const {
  std::string S;
  for (const auto& Name : FPath)
    S += (S.empty() ? "" : ".") + Name;
  if (!FPropPath.empty()) S += (S.empty() ? "" : ".") + FPropPath;
  return S;
}

// Must be called from inside a catch handler, since the bare throw below raises the current
// exception again to sort it by type. Missing classes, missing methods and memory exhaustion keep
// their types for callers that tell them apart; other Platform exceptions become EReadError.
// Exceptions of other types pass through unchanged.
void TReader::RaiseWithContext() {
  const std::string At = Where();
  FFailedAt = At;
  const std::string Prefix = At.empty() ? std::string() : "Error reading " + At + ": ";
  try {
    throw;
  } catch (const EClassNotFound& E) {
    throw EClassNotFound(Prefix + E.Message());
  } catch (const EMethodNotFound& E) {
    throw EMethodNotFound(Prefix + E.Message());
  } catch (const EOutOfMemory& E) {
    throw EOutOfMemory(Prefix + E.Message());
  } catch (const Exception& E) {
    throw EReadError(Prefix + E.Message());
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(Prefix + SOutOfMemory);
  }
}

void TReader::ReadSignature() {
  char Signature[4];
  FIn.ReadBytes(Signature, 4);
  if (std::memcmp(Signature, FilerSignature, 4) != 0)
    throw EReadError("Invalid stream format: no TPF0 signature");
}

// The prefix is optional. A first byte without the marker in its high nibble stays unread, as it
// already belongs to the class name. For example, 0xF3 gives flags 3, inherited with a child
// position, so a tagged integer follows; a ChildPos of -1 means that none was stored.
void TReader::ReadPrefix(TFilerFlags& Flags, int& ChildPos) {
  Flags = 0;
  ChildPos = -1;
  if ((FIn.PeekByte() & 0xF0) != FilerFlagsMarker) return;
  Flags = FIn.ReadByte() & 0x0F;
  if (Flags & ffChildPos) {
    const Int64 Pos = ReadInteger();
    if (Pos < 0 || Pos > INT32_MAX) throw EReadError("Invalid child position");
    ChildPos = static_cast<int>(Pos);
  }
}

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  if (Root == nullptr) throw EInvalidOperation("There is no root component to read into");
  // The returned pointer is empty here, because ReadRoot hands back only a root that it created
  // itself.
  ReadRoot(Root);
  return Root;
}

std::unique_ptr<TComponent> TReader::ReadNewRootComponent() {
  return ReadRoot(nullptr);
}

std::unique_ptr<TComponent> TReader::ReadRoot(TComponent* Into) {
  std::unique_ptr<TComponent> Created;
  // Names left by an earlier failed read would otherwise appear in this one's error locations.
  FPath.clear();
  try {
    ReadSignature();
    TFilerFlags Flags;
    int ChildPos;
    ReadPrefix(Flags, ChildPos);
    const std::string ClassName = FIn.ReadShortStr();
    const std::string Name = FIn.ReadShortStr();
    FPath.push_back(Name.empty() ? ClassName : Name);
    TComponent* Root = Into;
    if (Root == nullptr) {
      Created.reset(FindClass(ClassName).Create(nullptr));
      Root = Created.get();
      if (Root == nullptr)
        throw EReadError(Format("Cannot create an instance of %s", ClassName.c_str()));
    }
    Root->SetName(Name);
    // For the root record the three coincide; FOwner and FLookupRoot move away from FRoot only
    // while an inline frame is being read.
    FRoot = FLookupRoot = FOwner = Root;
    Root->SetState(csLoading | csReading);
    FLoaded.push_back(Root);
    FLoadedSet.insert(Root);
    Root->ReadState(*this);
    // Errors from the fixups carry the location saved with each reference, so the record path must
    // not be put in front of them as well.
    FPath.clear();
    ResolveFixups();
    FinishLoading();
    // The constructor consumed the stream to its end, so it is moved back to just after this form.
    // With a start of 100 and 400 bytes parsed it ends at 500, whatever follows.
    FStream.SetPosition(FStart + static_cast<Int64>(FIn.Position()));
    return Created;
  } catch (...) {
    // These lists hold plain pointers, so they are emptied before a root created here is
    // destroyed. FPath is kept, because RaiseWithContext still needs it.
    FLoaded.clear();
    FLoadedSet.clear();
    FFixups.clear();
    // A root made here goes with the failed read; a caller's root stays, no longer loading.
    Created.reset();
    if (Into != nullptr) ClearLoading(Into, 0);
    RaiseWithContext();
  }
}

// Walks down through the components each one owns, clearing both marks; the depth limit bounds the
// recursion.
void TReader::ClearLoading(TComponent* C, int Depth) {
  if (Depth > MaxNestingDepth) return;
  C->ClearState(csLoading | csReading);
  for (int I = 0; I < C->ComponentCount(); ++I)
    ClearLoading(C->Components(I), Depth + 1);
}

void TReader::FinishLoading() {
  // Moving the list into a local leaves the members empty before any Loaded runs. The two loops
  // stay separate so that no component is still marked as reading when the first Loaded is called.
  // The root comes first, and parents come before the children read inside them.
  const std::vector<TComponent*> Loaded = std::move(FLoaded);
  FLoaded.clear();
  FLoadedSet.clear();
  for (TComponent* C : Loaded)
    C->ClearState(csReading);
  for (TComponent* C : Loaded)
    C->Loaded();
}

// FPath is popped only on success: after a failure the names stay, so that ReadRoot can report the
// record where reading stopped.
TComponent* TReader::ReadComponent(TComponent* Parent) {
  if (++FDepth > MaxNestingDepth) throw EReadError("Components nested too deeply");
  TFilerFlags Flags;
  int ChildPos;
  ReadPrefix(Flags, ChildPos);
  const std::string ClassName = FIn.ReadShortStr();
  const std::string Name = FIn.ReadShortStr();
  FPath.push_back(Name.empty() ? ClassName : Name);
  TComponent* Result = nullptr;
  bool Created = false;
  // Inside an inline frame this searches the frame rather than the form, so equal names in two
  // frames do not collide.
  if (Flags & ffInherited) Result = FLookupRoot->FindComponent(Name);
  if (Result == nullptr && (Flags & ffInherited) && !CreateMissingInherited)
    throw EReadError(Format("Ancestor for '%s' not found", Name.c_str()));
  if (Result == nullptr) {
    const TClassInfo& Class = FindClass(ClassName);
    Result = Class.Create(FOwner);
    if (Result == nullptr)
      throw EReadError(Format("Cannot create an instance of %s", ClassName.c_str()));
    Created = true;
  }
  // Saved for the inline case below, so that siblings after a frame, and frames within frames, get
  // the right owner and lookup root again on both success and failure.
  TComponent* const SavedOwner = FOwner;
  TComponent* const SavedLookupRoot = FLookupRoot;
  try {
    // A component found by its name already has it; only a new one needs naming.
    if (Created) Result->SetName(Name);
    Result->SetState(csLoading | csReading);
    // The set keeps a component that several records update from being listed twice, and so from
    // getting Loaded twice.
    if (FLoadedSet.insert(Result).second) FLoaded.push_back(Result);
    if (Flags & ffInline) {
      // An embedded frame owns and names its own components.
      Result->SetState(csInline);
      FOwner = FLookupRoot = Result;
    }
    // The child joins its parent before its position there is set, and both happen before its own
    // properties are read.
    Result->SetParentComponent(Parent);
    if (ChildPos >= 0 && Parent != nullptr) Parent->SetChildOrder(Result, ChildPos);
    Result->ReadState(*this);
  } catch (...) {
    FOwner = SavedOwner;
    FLookupRoot = SavedLookupRoot;
    if (Created) {
      // The entries must go before the delete so that no list keeps a pointer to the freed
      // component. One that was found rather than created is left to its owner.
      FLoaded.erase(std::remove(FLoaded.begin(), FLoaded.end(), Result), FLoaded.end());
      FLoadedSet.erase(Result);
      delete Result;
    }
    throw;
  }
  FOwner = SavedOwner;
  FLookupRoot = SavedLookupRoot;
  FPath.pop_back();
  --FDepth;
  return Result;
}

// A record's body is a run of properties closed by a zero byte, then a run of child records closed
// by another. ReadState brings control here for the root and for each child.
void TReader::ReadData(TComponent* Instance) {
  while (!EndOfList())
    ReadProperty(Instance);
  ReadListEnd();
  // Without this, an error in a child record would be reported with the parent's last property in
  // its path.
  FPropPath.clear();
  while (!EndOfList())
    ReadComponent(Instance);
  ReadListEnd();
}

// Walks all parts but the last through nested objects, then sets the last part on the object
// reached. For "Font.Height" it fetches the Font object and looks up Height in that object's class
// table.
void TReader::ReadProperty(TPersistent* Instance) {
  FPropPath = FIn.ReadShortStr();
  const std::vector<std::string> Parts = SplitPath(FPropPath);
  TPersistent* Object = Instance;
  auto Unknown = [](const std::string& Name) {
    throw EReadError(Format("Property %s does not exist", Name.c_str()));
  };
  for (std::size_t I = 0; I + 1 < Parts.size(); ++I) {
    const TClassInfo* Class = Object->ClassInfo();
    const TPropInfo* Prop = Class != nullptr ? Class->FindProperty(Parts[I]) : nullptr;
    // Unknown always throws, so Prop is not null below. A part in the middle of a path must be an
    // object property, as nothing else has properties of its own.
    if (Prop == nullptr || Prop->Kind != tkClass) Unknown(Parts[I]);
    Object = Prop->GetObject(*Object);
    if (Object == nullptr) InvalidValue();
  }
  const TClassInfo* Class = Object->ClassInfo();
  if (const TPropInfo* Prop = Class != nullptr ? Class->FindProperty(Parts.back()) : nullptr) {
    ReadPropValue(Object, *Prop);
    return;
  }
  // The table has no such name, so the object is asked through DefineProperties. That calls back
  // into DefineProperty or DefineBinaryProperty here, where the matching name reads the value and
  // sets FDefinedFound; if none matches, the property is unknown.
  FDefinedName = Parts.back();
  FDefinedFound = false;
  CallDefineProperties(Object);
  if (!FDefinedFound) Unknown(Parts.back());
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Prop) {
  switch (Prop.Kind) {
  case tkInteger:
  case tkColor: {
    Int64 V;
    if (NextValue() == vaIdent) {
      const std::string Ident = ReadIdent();
      // Identifiers such as colour names are mapped by the property's own function and skip the
      // range check, which applies to plain numbers.
      if (Prop.FromIdent == nullptr || !Prop.FromIdent(Ident, V)) UnknownIdentifier(Ident);
    } else {
      V = ReadInteger();
      // Must precede the setter, which casts to the property's own type: 300 for an 8-bit unsigned
      // property would silently become 44.
      if (V < Prop.MinValue || V > Prop.MaxValue) NotInRange(V, Prop);
    }
    Prop.SetOrd(*Instance, V);
    return;
  }
  case tkBoolean:
    Prop.SetOrd(*Instance, ReadBoolean() ? 1 : 0);
    return;
  case tkEnumeration: {
    // Enumerations are accepted by identifier only; a stored ordinal is refused.
    if (NextValue() != vaIdent) InvalidValue();
    const std::string Ident = ReadIdent();
    const std::optional<Int64> Ordinal = Prop.Enum->OrdinalOf(Ident);
    if (!Ordinal) NotAnIdentifier(Ident, *Prop.Enum);
    Prop.SetOrd(*Instance, *Ordinal);
    return;
  }
  case tkSet: {
    if (ReadValue() != vaSet) InvalidValue();
    Int64 Bits = 0;
    // An empty name ends the set. Names at indexes 0 and 2 give the mask 1 | 4 = 5. Indexes from
    // 64 up are refused because the shift would exceed the width of Int64.
    for (std::string Name = FIn.ReadShortStr(); !Name.empty(); Name = FIn.ReadShortStr()) {
      const int Index = Prop.Enum->IndexOf(Name);
      if (Index < 0 || Index >= 64) NotAnIdentifier(Name, *Prop.Enum);
      Bits |= Int64{1} << Index;
    }
    Prop.SetOrd(*Instance, Bits);
    return;
  }
  case tkString:
    Prop.SetStr(*Instance, ReadString());
    return;
  case tkFloat:
    Prop.SetFloat(*Instance, ReadFloat());
    return;
  case tkClass:
    // A nested object has no value of its own in the stream; it is set through dotted names.
    // InvalidValue does not return, so control cannot run into the next case.
    InvalidValue();
  case tkComponent: {
    const TValueType Type = ReadValue();
    if (Type == vaNil) return Prop.SetComponent(*Instance, nullptr);
    if (Type != vaIdent) InvalidValue();
    // The target may come later in the stream, so the reference waits for ResolveFixups. The
    // lookup root and location are captured now, since both will have changed by then. A nil
    // reference needs no waiting and is set at once.
    FFixups.push_back({Instance, &Prop, FLookupRoot, FIn.ReadShortStr(), Where()});
    return;
  }
  case tkMethod:
    ReadMethod(Instance, Prop);
    return;
  }
}

// Handlers are looked up in the root's class and called on the root, not on the component that
// holds the event.
void TReader::ReadMethod(TPersistent* Instance, const TPropInfo& Prop) {
  const TValueType Type = ReadValue();
  if (Type == vaNil) return Prop.SetMethod(*Instance, nullptr, nullptr);
  if (Type != vaIdent) InvalidValue();
  const std::string Name = FIn.ReadShortStr();
  const TClassInfo* RootClass = FRoot->ClassInfo();
  const TMethodInfo* Method = RootClass != nullptr ? RootClass->FindMethod(Name) : nullptr;
  if (Method == nullptr) {
    bool Error = true;
    if (OnFindMethod) OnFindMethod(Name, Error);
    // The handler cleared the error: the name has been consumed, the event is left as it was, and
    // reading goes on.
    if (!Error) return;
    throw EMethodNotFound(Format("Method '%s' not found", Name.c_str()));
  }
  // Setting the event casts the bound value to the exact event type, so a mismatch is caught here
  // with a message naming the method.
  if (Method->Event != *Prop.EventType)
    throw EReadError(Format("Method '%s' does not fit the event", Name.c_str()));
  Prop.SetMethod(*Instance, Method, FRoot);
}

void TReader::ResolveFixups() {
  for (const TFixup& F : FFixups) {
    // A reference may name the lookup root itself, so that is tried first, ignoring case. A
    // reference made inside a frame that the frame cannot satisfy is then looked up in the whole
    // form.
    TComponent* Target = strcasecmp(F.LookupRoot->Name().c_str(), F.Name.c_str()) == 0
                             ? F.LookupRoot
                             : F.LookupRoot->FindComponent(F.Name);
    if (Target == nullptr && F.LookupRoot != FRoot) Target = FRoot->FindComponent(F.Name);
    if (Target == nullptr)
      throw EReadError(
          Format("Error reading %s: Component '%s' not found", F.Where.c_str(), F.Name.c_str()));
    try {
      // The setter raises when the target is of the wrong class; the saved location is added
      // because the reader's own path is already cleared.
      F.Property->SetComponent(*F.Instance, Target);
    } catch (const Exception& E) {
      throw EReadError(Format("Error reading %s: %s", F.Where.c_str(), E.Message().c_str()));
    }
  }
  FFixups.clear();
}

void TReader::ReadListBegin() {
  if (ReadValue() != vaList) InvalidValue();
}

void TReader::ReadListEnd() {
  if (FIn.ReadByte() != 0) throw EReadError("Invalid stream format");
}

Int64 TReader::ReadInteger() {
  const TValueType Type = ReadValue();
  if (!IsIntegerType(Type)) InvalidValue();
  return FIn.ReadIntPayload(Type);
}

bool TReader::ReadBoolean() {
  const TValueType Type = ReadValue();
  if (Type != vaTrue && Type != vaFalse) InvalidValue();
  return Type == vaTrue;
}

std::string TReader::ReadString() {
  const TValueType Type = ReadValue();
  if (Type == vaWString) return Utf16ToUtf8(FIn.ReadWideStringPayload());
  if (Type != vaString && Type != vaLString && Type != vaUTF8String) InvalidValue();
  return FIn.ReadStringPayload(Type);
}

// False, True and nil have tags of their own with no text behind them, so their spelling is
// supplied here.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
  case vaIdent:
    return FIn.ReadShortStr();
  case vaFalse:
    return "False";
  case vaTrue:
    return "True";
  case vaNil:
    return "nil";
  default:
    InvalidValue();
  }
}

long double TReader::ReadFloat() {
  const TValueType Type = ReadValue();
  // Integer tags are accepted too, so a whole number needs no float tag. Currency is a scaled
  // integer: a raw 12345 reads as 1.2345.
  if (IsIntegerType(Type)) return static_cast<long double>(FIn.ReadIntPayload(Type));
  if (Type == vaCurrency) return static_cast<long double>(FIn.ReadCurrencyPayload()) / 10000.0L;
  if (!IsFloatType(Type)) InvalidValue();
  return FIn.ReadFloatPayload(Type);
}

// Called back by the object's DefineProperties during ReadProperty, once for each name it offers.
// The first match consumes the value; the flag is set before the callback so that a repeated name
// cannot consume the data after it. Writer arguments are ignored when reading.
void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
  if (FDefinedFound || !ReadData || strcasecmp(Name.c_str(), FDefinedName.c_str()) != 0) return;
  FDefinedFound = true;
  ReadData(*this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FDefinedFound || !ReadData || strcasecmp(Name.c_str(), FDefinedName.c_str()) != 0) return;
  FDefinedFound = true;
  if (ReadValue() != vaBinary) InvalidValue();
  const std::size_t Count = FIn.ReadCount(1);
  const Byte* Bytes = FIn.Take(Count);
  // The reading procedure sees exactly the property's bytes, however much of them it reads.
  TMemoryStream Data;
  if (Count != 0) Data.WriteBuffer(Bytes, static_cast<Integer>(Count));
  // Writing left the position at the end, so it is rewound for the reading procedure.
  Data.SetPosition(0);
  ReadData(Data);
}

} // namespace Platform
