#include "FormDesigner/FormAncestor.h"

#include "Platform/Classes/FormResource.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

namespace TavrelDesigner {

using namespace Platform;

namespace {

std::string Lower(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return S;
}

bool IsInherited(const TFormObject& Object) {
  return (Object.Flags & ffInherited) != 0;
}

void CollectNames(const TFormObject& Object, std::set<std::string>& Names) {
  Names.insert(Lower(Object.Name));
  for (const TFormObject& Child : Object.Children)
    CollectNames(Child, Names);
}

// The inherited records of Object's subtree; the names of the records left out go to Dropped.
TFormObject InheritedOnly(const TFormObject& Object, std::set<std::string>& Dropped) {
  TFormObject Kept = Object;
  Kept.Flags &= static_cast<TFilerFlags>(~ffChildPos);
  Kept.Children.clear();
  for (const TFormObject& Child : Object.Children) {
    if (IsInherited(Child))
      Kept.Children.push_back(InheritedOnly(Child, Dropped));
    else
      CollectNames(Child, Dropped);
  }
  return Kept;
}

// A reference to a component the stand-in lacks would not resolve; the form's own value then
// differs from the stand-in's, and is written as the file wrote it.
void DropReferences(TFormObject& Object, const std::set<std::string>& Names) {
  std::erase_if(Object.Properties, [&](const TFormProperty& P) {
    return P.Value.Type == vaIdent && Names.count(Lower(P.Value.Str)) != 0;
  });
  for (TFormObject& Child : Object.Children)
    DropReferences(Child, Names);
}

namespace fs = std::filesystem;

// Units and forms larger than this are no sources a designer reads for a class's parent.
constexpr std::uintmax_t MaxSourceSize = 16 << 20;
constexpr int MaxAncestors = 64;

std::string SourceText(const fs::path& Path) {
  std::error_code Error;
  if (!fs::is_regular_file(Path, Error) || fs::file_size(Path, Error) > MaxSourceSize) return {};
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// The parent class the unit of Form declares ClassName with; "" when there is no such unit or
// declaration.
std::string ParentClassIn(const fs::path& Form, const std::string& ClassName) {
  static const std::regex Word("^[A-Za-z_][A-Za-z0-9_]*$");
  if (!std::regex_match(ClassName, Word)) return {};
  std::string Pattern = "\\b";
  Pattern += ClassName;
  Pattern += "\\s*=\\s*class\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_.]*)";
  const std::regex Declaration(Pattern, std::regex::icase);
  for (const char* Extension : {".pas", ".pp"}) {
    fs::path Unit = Form;
    const std::string Text = SourceText(Unit.replace_extension(Extension));
    std::smatch Match;
    if (std::regex_search(Text, Match, Declaration)) {
      const std::string Parent = Match[1];
      return Parent.substr(Parent.rfind('.') + 1); // a unit-qualified name: the class alone
    }
  }
  return {};
}

// The form file beside Form, of its extension, whose root is of class ClassName.
fs::path FormOfClass(const fs::path& Form, const std::string& ClassName) {
  std::error_code Error;
  const fs::path Folder = Form.has_parent_path() ? Form.parent_path() : fs::path(".");
  for (const fs::directory_entry& Entry : fs::directory_iterator(Folder, Error)) {
    const fs::path& Path = Entry.path();
    if (Lower(Path.extension().string()) != Lower(Form.extension().string())) continue;
    const std::string Text = SourceText(Path);
    if (Text.empty()) continue;
    try {
      const TFormObject Root = ReadFormFile(std::vector<Byte>(Text.begin(), Text.end()));
      if (Lower(Root.ClassName) == Lower(ClassName)) return Path;
    } catch (const Exception&) {
      // Not a form this designer reads: no ancestor of anything.
    }
  }
  return {};
}

} // namespace

std::vector<std::string> AncestorFiles(const std::string& FileName, const std::string& ClassName) {
  std::vector<std::string> Files;
  fs::path Form = FileName;
  std::string Class = ClassName;
  while (static_cast<int>(Files.size()) < MaxAncestors) {
    const std::string Parent = ParentClassIn(Form, Class);
    if (Parent.empty()) break;
    const fs::path Ancestor = FormOfClass(Form, Parent);
    std::error_code Error;
    if (Ancestor.empty() || fs::equivalent(Ancestor, FileName, Error) ||
        std::find(Files.begin(), Files.end(), Ancestor.string()) != Files.end())
      break;
    Files.push_back(Ancestor.string());
    Form = Ancestor;
    Class = Parent;
  }
  std::reverse(Files.begin(), Files.end());
  return Files;
}

TStoredProperties::TStoredProperties(const TFormObject& Root) {
  Add(Root, true);
}

void TStoredProperties::Add(const TFormObject& Object, bool IsRoot) {
  const std::string Component = IsRoot ? std::string() : Lower(Object.Name);
  if (!IsRoot && (Object.Flags & ffChildPos) != 0)
    FChildPos[Component] = static_cast<int>(Object.ChildPos.Int);
  if (IsInherited(Object))
    for (const TFormProperty& P : Object.Properties)
      FNames.emplace(Component, Lower(P.Name));
  for (const TFormObject& Child : Object.Children)
    Add(Child, false);
}

bool TStoredProperties::Contains(const std::string& Component, const std::string& Property) const {
  return FNames.count({Lower(Component), Lower(Property)}) != 0;
}

int TStoredProperties::ChildPos(const std::string& Component) const {
  const auto It = FChildPos.find(Lower(Component));
  return It != FChildPos.end() ? It->second : -1;
}

std::shared_ptr<TDesignForm> InheritedPart(std::vector<std::vector<Byte>> AncestorStreams,
                                           const TFormObject& Root) {
  std::set<std::string> Dropped;
  TFormObject Inherited = InheritedOnly(Root, Dropped);
  DropReferences(Inherited, Dropped);
  TMemoryStream Binary;
  WriteFormTree(Inherited, Binary);
  AncestorStreams.push_back(Binary.Bytes());
  return ReadDesignForm(AncestorStreams, nullptr);
}

} // namespace TavrelDesigner
