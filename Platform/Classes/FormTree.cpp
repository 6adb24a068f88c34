/*
 * Turns a binary form stream into a generic tree and back without needing the classes it names.
 * ReadFormTree checks the signature and lets TTreeReader recurse through the records, while
 * ReadFormValue decodes the values, which may nest through lists and collections. The writers
 * mirror the same layout, in which a zero byte ends each list. The reader keeps the path of its
 * current record for error messages, and PropertyLine follows such a path through a tree to a line
 * number.
 */
#include "Platform/Classes/FormTree.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace Platform {

TFormValue TFormValue::Integer(Int64 V) {
  TFormValue Value;
  Value.Type = IntegerTypeFor(V);
  Value.Int = V;
  return Value;
}

TFormValue TFormValue::Ident(std::string Name) {
  TFormValue Value;
  Value.Type = vaIdent;
  Value.Str = std::move(Name);
  return Value;
}

TFormValue TFormValue::String(std::string S) {
  TFormValue Value;
  // A string of 255 characters still fits the short form; 256 takes the one with the 32-bit
  // length.
  Value.Type = S.size() <= 255 ? vaString : vaLString;
  Value.Str = std::move(S);
  return Value;
}

namespace {

void CheckDepth(int Depth) {
  // The root record is at depth 0, so depth 256 is accepted and 257 raises.
  if (Depth > MaxNestingDepth) throw EReadError("Values nested too deeply");
}

// Declared ahead because the two functions recurse into each other: an item holds properties, and
// a property's value may be a collection.
std::vector<TFormProperty> ReadPropertyList(TValueInput& In, int Depth);

TFormItem ReadCollectionItem(TValueInput& In, int Depth) {
  TFormItem Item;
  // The order number is optional, so the tag is peeked at: an integer is the order, and vaList
  // opens the properties directly.
  if (IsIntegerType(In.PeekValue())) Item.Order = ReadFormValue(In, Depth);
  if (In.ReadValue() != vaList) throw EReadError("Invalid stream format");
  // The depth was already raised for the item, and the property values raise it again, so a
  // collection nested in another costs two levels.
  Item.Properties = ReadPropertyList(In, Depth);
  return Item;
}

std::vector<TFormProperty> ReadPropertyList(TValueInput& In, int Depth) {
  CheckDepth(Depth);
  std::vector<TFormProperty> Properties;
  // A zero here is the terminator, not an empty name, so a stored property must have a non-empty
  // name.
  while (In.PeekByte() != 0) {
    TFormProperty P;
    P.Name = In.ReadShortStr();
    P.Value = ReadFormValue(In, Depth + 1);
    Properties.push_back(std::move(P));
  }
  In.ReadByte();
  return Properties;
}

// Carries the path of the record being read into every error it raises.
class TTreeReader {
public:
  explicit TTreeReader(TValueInput& In) : FIn(In) {}

  // Reads an optional flags byte, the class name, the name, the properties up to a zero and the
  // children up to another zero. FPath and FProperty are deliberately not restored when an error
  // is raised, so Where still names the place that failed.
  TFormObject ReadObject(int Depth) {
    CheckDepth(Depth);
    TFormObject Object;
    // The byte F3, for example, gives flags 3: ffInherited and ffChildPos, so a position value
    // follows. A byte with another high nibble already belongs to the class name and is left
    // unread.
    if ((FIn.PeekByte() & 0xF0) == FilerFlagsMarker) {
      Object.Flags = FIn.ReadByte() & 0x0F;
      if (Object.Flags & ffChildPos) {
        Object.ChildPos = ReadFormValue(FIn, Depth);
        if (!IsIntegerType(Object.ChildPos.Type)) throw EReadError("Invalid stream format");
      }
    }
    Object.ClassName = FIn.ReadShortStr();
    Object.Name = FIn.ReadShortStr();
    FPath.push_back(Object.Name.empty() ? Object.ClassName : Object.Name);
    while (FIn.PeekByte() != 0) {
      TFormProperty P;
      P.Name = FIn.ReadShortStr();
      // Set before the value is read, so an error inside the value names this property.
      FProperty = P.Name;
      P.Value = ReadFormValue(FIn, Depth + 1);
      Object.Properties.push_back(std::move(P));
    }
    FIn.ReadByte();
    // Without this, an error in a child record would be reported under the parent's last property.
    FProperty.clear();
    while (FIn.PeekByte() != 0)
      Object.Children.push_back(ReadObject(Depth + 1));
    FIn.ReadByte();
    FPath.pop_back();
    return Object;
  }

  // Joins the open records and the current property with dots: Form1 and Panel1 with the property
  // Caption give Form1.Panel1.Caption.
  std::string Where() const {
    std::string S;
    for (const auto& Name : FPath)
      S += (S.empty() ? "" : ".") + Name;
    if (!FProperty.empty()) S += (S.empty() ? "" : ".") + FProperty;
    return S;
  }

private:
  TValueInput& FIn;
  std::vector<std::string> FPath;
  std::string FProperty;
};

void WritePropertyList(TValueOutput& Out, const std::vector<TFormProperty>& Properties) {
  for (const auto& P : Properties) {
    Out.WriteShortStr(P.Name);
    WriteFormValue(Out, P.Value);
  }
  Out.WriteByte(0);
}

void WriteObject(TValueOutput& Out, const TFormObject& Object) {
  // With no flags the prefix byte is left out, and the record starts with its class name, which
  // ReadObject accepts.
  if (Object.Flags != 0) {
    Out.WriteByte(FilerFlagsMarker | Object.Flags);
    if (Object.Flags & ffChildPos) WriteFormValue(Out, Object.ChildPos);
  }
  Out.WriteShortStr(Object.ClassName);
  Out.WriteShortStr(Object.Name);
  WritePropertyList(Out, Object.Properties);
  for (const auto& Child : Object.Children)
    WriteObject(Out, Child);
  // Ends the child list. A record without children still writes it, so its last two bytes are
  // zeros: one for the properties, one for the children.
  Out.WriteByte(0);
}

} // namespace

TFormValue ReadFormValue(TValueInput& In, int Depth) {
  CheckDepth(Depth);
  TFormValue V;
  V.Type = In.ReadValue();
  switch (V.Type) {
  case vaNull:
    // This tag serves as a terminator, so it cannot stand where a value is expected.
    throw EReadError("Invalid property value");
  case vaFalse:
  case vaTrue:
  case vaNil:
    break;
  case vaList:
    while (In.PeekValue() != vaNull)
      V.List.push_back(ReadFormValue(In, Depth + 1));
    In.ReadByte();
    break;
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    V.Int = In.ReadIntPayload(V.Type);
    break;
  case vaCurrency:
    // Kept as the scaled integer to avoid rounding: 1.5 is held as 15000.
    V.Int = In.ReadCurrencyPayload();
    break;
  case vaExtended:
  case vaSingle:
  case vaDate:
  case vaDouble:
    V.Float = In.ReadFloatPayload(V.Type);
    break;
  case vaString:
  case vaIdent:
  case vaLString:
  case vaUTF8String:
    V.Str = In.ReadStringPayload(V.Type);
    break;
  case vaWString:
    V.WStr = In.ReadWideStringPayload();
    break;
  case vaBinary: {
    const std::size_t Count = In.ReadCount(1);
    const Byte* P = In.Take(Count);
    V.Bytes.assign(P, P + Count);
    break;
  }
  case vaSet:
    // The empty name that ends the set is consumed by the loop's own read, so no ReadByte follows
    // as it does for lists and collections.
    for (std::string Name = In.ReadShortStr(); !Name.empty(); Name = In.ReadShortStr())
      V.Names.push_back(std::move(Name));
    break;
  case vaCollection:
    while (In.PeekValue() != vaNull)
      V.Items.push_back(ReadCollectionItem(In, Depth + 1));
    In.ReadByte();
    break;
  }
  return V;
}

void WriteFormValue(TValueOutput& Out, const TFormValue& V) {
  Out.WriteValue(V.Type);
  switch (V.Type) {
  case vaNull:
  case vaFalse:
  case vaTrue:
  case vaNil:
    break;
  case vaList:
    for (const auto& Element : V.List)
      WriteFormValue(Out, Element);
    Out.WriteByte(0);
    break;
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    Out.WriteIntPayload(V.Type, V.Int);
    break;
  case vaCurrency:
    Out.WriteFloatPayload(vaCurrency, static_cast<long double>(V.Int));
    break;
  case vaExtended:
  case vaSingle:
  case vaDate:
  case vaDouble:
    Out.WriteFloatPayload(V.Type, V.Float);
    break;
  case vaString:
  case vaIdent:
  case vaLString:
  case vaUTF8String:
    Out.WriteStringPayload(V.Type, V.Str);
    break;
  case vaWString:
    Out.WriteWideStringPayload(V.WStr);
    break;
  case vaBinary:
    Out.WriteCount(V.Bytes.size());
    Out.WriteBytes(V.Bytes.data(), V.Bytes.size());
    break;
  case vaSet:
    for (const auto& Name : V.Names)
      Out.WriteShortStr(Name);
    Out.WriteByte(0);
    break;
  case vaCollection:
    for (const auto& Item : V.Items) {
      // Written only when the item had one, so an item read without an order number goes back
      // without one.
      if (Item.Order) WriteFormValue(Out, *Item.Order);
      Out.WriteValue(vaList);
      WritePropertyList(Out, Item.Properties);
    }
    Out.WriteByte(0);
    break;
  }
}

TFormObject ReadFormTree(const Byte* Data, std::size_t Size, std::size_t* Consumed) {
  TValueInput In(Data, Size);
  if (Size < 4 || std::memcmp(Data, FilerSignature, 4) != 0)
    throw EReadError("Invalid stream format: no TPF0 signature");
  In.Take(4);
  // Declared outside the try block so that its path is still there in the handler.
  TTreeReader Reader(In);
  try {
    TFormObject Root = Reader.ReadObject(0);
    // Counts from the start of Data, signature included, so a caller can find what follows the
    // root record. It is left untouched when reading fails.
    if (Consumed != nullptr) *Consumed = In.Position();
    return Root;
  } catch (const EReadError& E) {
    const std::string Where = Reader.Where();
    // An empty path means that the failure came before the root's names were read; the original
    // error then goes on unchanged.
    if (Where.empty()) throw;
    throw EReadError(Format("Error reading %s: %s", Where.c_str(), E.Message().c_str()));
  }
}

void WriteFormTree(const TFormObject& Root, TStream& Stream) {
  TValueOutput Out(Stream);
  Out.WriteBytes(FilerSignature, 4);
  WriteObject(Out, Root);
}

// Returns the line of the property that a dotted path names, ignoring case, or 0 when the path
// does not lead to one.
int PropertyLine(const TFormObject& Root, const std::string& Where) {
  auto Same = [](const std::string& A, const std::string& B) {
    return strcasecmp(A.c_str(), B.c_str()) == 0;
  };
  auto RecordName = [](const TFormObject& O) { return O.Name.empty() ? O.ClassName : O.Name; };
  std::size_t Start = 0;
  auto NextPart = [&] {
    // Form1.Panel1.Caption moves Start from 0 to 6, 13 and 20. At the last part Dot is npos, and
    // substr cuts the huge count down to what is left; a further call yields an empty part.
    const std::size_t Dot = Where.find('.', Start);
    std::string Part = Where.substr(Start, Dot - Start);
    Start = Dot == std::string::npos ? Where.size() : Dot + 1;
    return Part;
  };
  if (!Same(NextPart(), RecordName(Root))) return 0;
  const TFormObject* Record = &Root;
  // Records first, as deep as the names lead; what is left names the property.
  for (;;) {
    // Remembers where this part begins, because a property name may contain dots itself: in
    // Form1.Label1.Font.Size no child is called Font, so Font.Size is looked up whole among the
    // properties of Label1.
    const std::size_t Rest = Start;
    const std::string Part = NextPart();
    const auto Child =
        std::find_if(Record->Children.begin(), Record->Children.end(),
                     [&](const TFormObject& C) { return Same(RecordName(C), Part); });
    // A child record wins over a property of the same name. An empty part means that the path
    // stopped at a record.
    if (Part.empty() || Child == Record->Children.end()) {
      const std::string Property = Where.substr(Rest);
      for (const TFormProperty& P : Record->Properties)
        if (Same(P.Name, Property)) return P.Line;
      return 0;
    }
    Record = &*Child;
  }
}

} // namespace Platform
