#pragma once
// A form stream parsed without any component classes: every record with its flags, class name,
// name, properties and children, every value with the exact tag it was stored with. The text
// and binary converters meet here, and `tavrel convert --check` reports it.
//
// Invariants: a value's payload fields match its Type (Int for integer tags, vaCurrency's raw
// count and the child position; Float for the float tags; Str for 8-bit strings, idents and
// vaUTF8String bytes; WStr for vaWString; Bytes for vaBinary; Names for vaSet; List for vaList;
// Items for vaCollection). Writing a tree that was read from a binary stream reproduces the
// stream byte for byte.

#include "Platform/Classes/ValueStream.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct TFormItem;
struct TFormProperty;

struct TFormValue {
  TValueType Type = vaNull;
  Int64 Int = 0;
  long double Float = 0;
  std::string Str;
  std::u16string WStr;
  std::vector<Byte> Bytes;
  std::vector<std::string> Names;
  std::vector<TFormValue> List;
  std::vector<TFormItem> Items;

  static TFormValue Integer(Int64 V); // with the smallest tag
  static TFormValue Ident(std::string Name);
  static TFormValue String(std::string S); // vaString or vaLString by length
};

struct TFormProperty {
  std::string Name;
  TFormValue Value;
  int Line = 0; // where a text form gives it; 0 for a binary one
};

struct TFormItem {
  std::optional<TFormValue> Order; // an integer value when the item carries one
  std::vector<TFormProperty> Properties;
};

struct TFormObject {
  TFilerFlags Flags = 0;
  TFormValue ChildPos; // meaningful only with ffChildPos
  std::string ClassName;
  std::string Name;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

// Reads "TPF0" and the root record from a bare binary stream. Errors raise EReadError naming
// the component and property being read; Consumed receives the bytes the stream occupied.
TFormObject ReadFormTree(const Byte* Data, std::size_t Size, std::size_t* Consumed = nullptr);
// Writes "TPF0" and the root record.
void WriteFormTree(const TFormObject& Root, TStream& Stream);

// The line of a text form's property at a reader's error location ("Form1.Button1.Font.Height":
// the records' names, or class names where they have none, then the property's dotted name);
// 0 when the tree holds no such property or did not come from a text form.
int PropertyLine(const TFormObject& Root, const std::string& Where);

// Record and value level, for readers that walk a stream themselves.
TFormValue ReadFormValue(TValueInput& In, int Depth);
void WriteFormValue(TValueOutput& Out, const TFormValue& Value);

} // namespace Platform
