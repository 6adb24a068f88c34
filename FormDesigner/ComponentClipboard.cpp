/*
 * Turns chosen records of a form tree into text, parses such text back, and adds records to a tree
 * under names that are free there. Insertion works in passes: check the parents, gather the names
 * in use, rename the newcomers, then redirect references and attach. Names are compared without
 * regard to case throughout.
 */
#include "FormDesigner/ComponentClipboard.h"

#include "FormDesigner/ComponentNaming.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <strings.h>

namespace TavrelDesigner {

using namespace Platform;

namespace {

// As the ordering of the set and the map, this makes Button1 and BUTTON1 one key.
struct TNoCase {
  bool operator()(const std::string& A, const std::string& B) const {
    return strcasecmp(A.c_str(), B.c_str()) < 0;
  }
};
using TNameSet = std::set<std::string, TNoCase>;
using TRenames = std::map<std::string, std::string, TNoCase>;

bool SameName(const std::string& A, const std::string& B) {
  return strcasecmp(A.c_str(), B.c_str()) == 0;
}

bool Named(const std::vector<std::string>& Names, const std::string& Name) {
  for (const std::string& N : Names)
    if (SameName(N, Name)) return true;
  return false;
}

// A copied record stands on its own: what it inherited, or where it sat among inherited
// siblings, means nothing in the form it is pasted into.
TFormObject Standalone(TFormObject Record) {
  Record.Flags = 0;
  Record.ChildPos = TFormValue();
  for (TFormObject& Child : Record.Children)
    Child = Standalone(std::move(Child));
  return Record;
}

void CollectText(const TFormObject& Record, const std::vector<std::string>& Names,
                 std::string& Text) {
  // Only children are tested, so the root itself is never written. Below a named record the search
  // stops, because its text already holds its children.
  for (const TFormObject& Child : Record.Children) {
    if (Named(Names, Child.Name))
      Text += FormTreeToText(Standalone(Child));
    else
      CollectText(Child, Names, Text);
  }
}

void CollectNames(const TFormObject& Record, TNameSet& Names) {
  if (!Record.Name.empty()) Names.insert(Record.Name);
  for (const TFormObject& Child : Record.Children)
    CollectNames(Child, Names);
}

// Each final name joins Taken at once, so the added records cannot clash with each other either.
// With Button1 on the form, added records Button1 and Button2 become Button2 and Button3.
void Rename(TFormObject& Record, TNameSet& Taken, TRenames& Renames) {
  if (Record.Name.empty() || Taken.count(Record.Name) != 0) {
    const std::string New = UniqueComponentName(
        Record.ClassName, [&Taken](const std::string& Name) { return Taken.count(Name) != 0; });
    // An empty name has nothing that could refer to it, so it leaves no entry.
    if (!Record.Name.empty()) Renames[Record.Name] = New;
    Record.Name = New;
  }
  Taken.insert(Record.Name);
  for (TFormObject& Child : Record.Children)
    Rename(Child, Taken, Renames);
}

// A component reference is written as the component's name, an identifier.
void FollowRenames(TFormObject& Record, const TRenames& Renames) {
  for (TFormProperty& P : Record.Properties) {
    if (P.Value.Type != vaIdent) continue;
    // One lookup per value, never a chain: with Button1 -> Button2 and Button2 -> Button3, a
    // reference to Button1 ends as Button2.
    const auto Found = Renames.find(P.Value.Str);
    if (Found != Renames.end()) P.Value.Str = Found->second;
  }
  for (TFormObject& Child : Record.Children)
    FollowRenames(Child, Renames);
}

std::string FirstWord(const std::string& Text) {
  std::size_t Begin = 0;
  // Skips a UTF-8 byte order mark.
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Begin = 3;
  while (Begin < Text.size() && std::isspace(static_cast<unsigned char>(Text[Begin])))
    ++Begin;
  std::size_t End = Begin;
  while (End < Text.size() && std::isalpha(static_cast<unsigned char>(Text[End])))
    ++End;
  return Text.substr(Begin, End - Begin);
}

} // namespace

std::string ComponentsText(const TFormObject& Form, const std::vector<std::string>& Names) {
  std::string Text;
  CollectText(Form, Names, Text);
  return Text;
}

std::vector<TFormObject> ParseComponentsText(const std::string& Text) {
  const std::string Word = FirstWord(Text);
  // Empty text gives an empty word and is turned down here too.
  if (!SameName(Word, "object") && !SameName(Word, "inherited") && !SameName(Word, "inline"))
    throw EParserError("The clipboard holds no components");
  // The records are parsed as the children of a record around them; the text's own lines keep
  // their numbers, since the opening line is put on the line of the first record.
  TFormObject Around;
  try {
    Around = ParseFormText("object Clipboard: TClipboard " + Text + "\nend\n");
  } catch (const EParserError& E) {
    throw EParserError("The clipboard holds no components: " + E.Message());
  }
  if (!Around.Properties.empty())
    throw EParserError("The clipboard holds no components: " + Around.Properties.front().Name +
                       " stands outside any object");
  return Around.Children;
}

std::vector<std::string> InsertComponents(TFormObject& Form, std::vector<TPlacedRecord> Records) {
  // Every parent is checked before anything changes, so the exception leaves the form as it was.
  for (const TPlacedRecord& R : Records)
    if (FindRecord(Form, R.Parent) == nullptr)
      throw EComponentError("The form has no component named " + R.Parent);
  TNameSet Taken;
  // The walk starts at the root, so the form's own name counts as taken.
  CollectNames(Form, Taken);
  TRenames Renames;
  // All records are renamed before any reference is followed, since a record may refer to one
  // later in the list.
  for (TPlacedRecord& R : Records)
    Rename(R.Record, Taken, Renames);
  std::vector<std::string> Added;
  for (TPlacedRecord& R : Records) {
    FollowRenames(R.Record, Renames);
    Added.push_back(R.Record.Name);
    // The parent is looked up afresh for each record, because an earlier push_back may have moved
    // the records in that vector and a kept pointer would dangle. The name is taken above, before
    // the record is moved away.
    FindRecord(Form, R.Parent)->Children.push_back(Standalone(std::move(R.Record)));
  }
  return Added;
}

void OffsetRecord(TFormObject& Record, TPoint Delta) {
  for (const auto& [Name, By] :
       {std::pair<const char*, Integer>{"Left", Delta.X}, {"Top", Delta.Y}}) {
    auto Found =
        std::find_if(Record.Properties.begin(), Record.Properties.end(),
                     [Name = Name](const TFormProperty& P) { return SameName(P.Name, Name); });
    // A missing property counts as 0, so it is added with the offset alone; a Left of 16 moved by
    // 8 becomes 24.
    if (Found == Record.Properties.end())
      Record.Properties.push_back({Name, TFormValue::Integer(By)});
    else
      Found->Value = TFormValue::Integer(Found->Value.Int + By);
  }
}

// Depth first, the record before its children. The pointer holds only until a vector of children
// on its path changes.
TFormObject* FindRecord(TFormObject& Tree, const std::string& Name) {
  if (SameName(Tree.Name, Name)) return &Tree;
  for (TFormObject& Child : Tree.Children)
    if (TFormObject* Found = FindRecord(Child, Name)) return Found;
  return nullptr;
}

} // namespace TavrelDesigner
