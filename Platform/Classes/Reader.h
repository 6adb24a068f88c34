#pragma once
// TReader: reads a binary form stream into components. Classes are created through the class
// registry, properties set through the published-property tables (dotted names walk into
// nested objects; names a table lacks go to the object's DefineProperties), events bound to
// the root's published methods by name, and component references resolved by name once the
// whole root is read. Records flagged inherited update components the root already has, so
// an inherited form loads by reading its ancestors' streams into the same root first.
//
// Every error is raised with the path of the component and property being read; components
// the reader created for a record that failed are freed, and so is a root it created.

#include "Platform/Classes/FilerTypes.h"
#include "Platform/Classes/TypeInfo.h"
#include "Platform/Classes/ValueStream.h"
#include "Platform/Core/Filer.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Platform {

class TReader : public TFiler {
public:
  // The reader takes the bytes from the stream's position to its end; when a root has been
  // read the stream is left just after it.
  explicit TReader(TStream& Stream);

  // Reads "TPF0" and the root record into Root, which the caller keeps; returns Root.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads "TPF0" and the root record into a new instance of the stored class.
  std::unique_ptr<TComponent> ReadNewRootComponent();
  // The properties and children of a component record (TComponent::ReadState calls it).
  void ReadData(TComponent* Instance);

  TComponent* Owner() const { return FOwner; }
  // Where the last failed read stopped, as its error names it ("Form1.Button1.Left"); empty
  // before any failure.
  const std::string& FailedAt() const { return FFailedAt; }

  // Called for an event naming a method the root does not publish; clearing Error leaves the
  // event unassigned instead of failing the read.
  std::function<void(const std::string& MethodName, bool& Error)> OnFindMethod;
  // A record flagged inherited updates the root's component of that name, and is an error
  // where the root has none. With this set (for a form read without its ancestor) such a record
  // makes its component from its class instead, as an object record does.
  bool CreateMissingInherited = false;

  // Values, for DefineProperty readers.
  TValueType NextValue() const { return FIn.PeekValue(); }
  TValueType ReadValue() { return FIn.ReadValue(); }
  bool EndOfList() const { return FIn.PeekByte() == 0; }
  void ReadListBegin();
  void ReadListEnd();
  Int64 ReadInteger();
  bool ReadBoolean();
  std::string ReadString(); // UTF-16 values come back as UTF-8
  std::string ReadIdent();
  long double ReadFloat();
  void SkipValue() { FIn.SkipValue(); }

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

private:
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Property;
    TComponent* LookupRoot;
    std::string Name;
    std::string Where;
  };

  void ReadSignature();
  void ReadPrefix(TFilerFlags& Flags, int& ChildPos);
  TComponent* ReadComponent(TComponent* Parent);
  void ReadProperty(TPersistent* Instance);
  void ReadPropValue(TPersistent* Instance, const TPropInfo& Prop);
  void ReadMethod(TPersistent* Instance, const TPropInfo& Prop);
  void ResolveFixups();
  void FinishLoading();
  // After a failed read into an existing root: nothing stays marked as loading.
  void ClearLoading(TComponent* C, int Depth);
  std::string Where() const;
  [[noreturn]] void RaiseWithContext();
  // Reads the root record into Into, or, when Into is nullptr, into a new instance that it
  // returns.
  std::unique_ptr<TComponent> ReadRoot(TComponent* Into);
  [[noreturn]] static void InvalidValue();

  TStream& FStream;
  Int64 FStart;
  std::vector<Byte> FData;
  TValueInput FIn;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FLoaded; // in reading order, for Loaded
  std::unordered_set<TComponent*> FLoadedSet;
  std::vector<TFixup> FFixups;
  std::vector<std::string> FPath; // names of the records being read, outermost first
  std::string FPropPath;          // the property being read, dotted
  std::string FFailedAt;
  std::string FDefinedName; // the name DefineProperties is asked for
  bool FDefinedFound = false;
  int FDepth = 0;
};

} // namespace Platform
