#pragma once
// TWriter: writes components as a binary form stream. A property is stored when its stored
// test allows and its value differs from the ancestor's (writing an inherited form) or, without
// an ancestor, from its default (ordinals), from empty (strings), from zero (floats) or from
// unassigned (references, events). Nested objects are written as dotted names under their
// property, with the ancestor's matching object as Ancestor, so their DefineProperties can
// compare with it. Written against an ancestor root, components that the ancestor has are
// flagged inherited and left out when nothing of them differs; a new component placed before
// inherited siblings carries its child position.

#include "Platform/Classes/FilerTypes.h"
#include "Platform/Classes/TypeInfo.h"
#include "Platform/Classes/ValueStream.h"
#include "Platform/Core/Filer.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class TWriter : public TFiler {
public:
  explicit TWriter(TStream& Stream)
      : FStream(&Stream), FOut(std::make_unique<TValueOutput>(Stream)) {}

  // "TPF0" and the root record; with an ancestor root only what differs from it.
  void WriteDescendent(TComponent* Root, TComponent* AncestorRoot);
  void WriteRootComponent(TComponent* Root) { WriteDescendent(Root, nullptr); }
  // The properties and children of a component record (TComponent::WriteState calls it).
  void WriteData(TComponent* Instance);

  // Values, for DefineProperty writers.
  void WriteListBegin() { FOut->WriteValue(vaList); }
  void WriteListEnd() { FOut->WriteByte(0); }
  void WriteInteger(Int64 Value) { FOut->WriteInteger(Value); }
  void WriteBoolean(bool Value) { FOut->WriteValue(Value ? vaTrue : vaFalse); }
  // 8-bit text as vaString/vaLString; text that is UTF-8 beyond ASCII as vaUTF8String.
  void WriteString(const std::string& Value);
  void WriteIdent(const std::string& Ident) { FOut->WriteIdent(Ident); }
  void WriteFloat(long double Value);

  // Whether a property that the comparison with the ancestor (or the default) leaves out is
  // written all the same: Component is the record being written, Name the property's dotted
  // name in it. A designer keeps so what an inherited form's file stored, whatever its value.
  std::function<bool(const TComponent& Component, const std::string& Name)> KeepStored;
  // The child position to store for a component the ancestor lacks where the ancestor's order
  // asks for none (-1 for none): the one its file gave, where the ancestor written against
  // does not hold all the siblings that position counted.
  std::function<int(const TComponent& Component)> KeptChildPos;

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

private:
  void WriteComponent(TComponent* Component, TComponent* Ancestor, int ChildPos);
  void WriteProperties(TPersistent* Instance);
  void WriteProperty(TPersistent* Instance, const TPropInfo& Prop);
  void WritePropName(const std::string& Name);
  bool Kept(const std::string& Name) const;
  void WriteOrdinal(const TPropInfo& Prop, Int64 Value);
  std::string ReferenceName(const TComponent* C) const;
  static std::string MethodName(const TPropInfo& Prop, const TPersistent* Instance,
                                const TComponent* Root);

  TStream* FStream;
  std::unique_ptr<TValueOutput> FOut;
  TComponent* FRootAncestor = nullptr;
  TComponent* FComponent = nullptr; // the record being written
  std::string FPropPath;
};

} // namespace Platform
