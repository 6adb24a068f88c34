/*
 * Indexes what the inherited records of a form tree store, and builds a substitute ancestor out of
 * those records. TStoredProperties walks the tree once, in its constructor, and is only queried
 * afterwards. StandInAncestor prunes the tree, drops references to what was pruned, and passes the
 * rest through the binary writer and the form reader to get a live form. Names are compared in
 * lower case throughout.
 */
#include "Designer/FormAncestor.h"

#include "Platform/Core/Streams.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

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
  // A record that is not inherited goes with its whole subtree: even an inherited record below it
  // is left out, and its name is dropped too.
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

} // namespace

TStoredProperties::TStoredProperties(const TFormObject& Root) {
  Add(Root, true);
}

void TStoredProperties::Add(const TFormObject& Object, bool IsRoot) {
  const std::string Component = IsRoot ? std::string() : Lower(Object.Name);
  // A position is noted for a record whether or not it is inherited, while property names are
  // taken from inherited records only. An inherited Button1 that stores Caption becomes the pair
  // button1, caption.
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

std::shared_ptr<TDesignForm> StandInAncestor(const TFormObject& Root) {
  std::set<std::string> Dropped;
  TFormObject Ancestor = InheritedOnly(Root, Dropped);
  // This has to wait until the pruning is complete, since a kept record may refer to a component
  // that comes later in the tree.
  DropReferences(Ancestor, Dropped);
  TMemoryStream Binary;
  WriteFormTree(Ancestor, Binary);
  return ReadDesignForm({Binary.Bytes()}, nullptr);
}

} // namespace TavrelDesigner
