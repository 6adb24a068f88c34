#pragma once
// What an inherited form is written against. A file whose root record is flagged inherited
// stores only what differs from its ancestor; writing it back after a change must store the
// same and the change, and no more. It is written against the form its ancestors and its own
// inherited records make, as loaded, so that what the file left to the ancestor is not
// written unless it changed, even where the writer would work it out anew (a form's size from
// its client size); when the ancestors are not at hand, the inherited records alone stand in.
// Whatever a file's inherited record stored is stored again, even where it equals the
// ancestor's value: the writer that made the file had its reasons (sizes, explicit bounds).

#include "FormDesigner/DesignForm.h"
#include "Platform/Classes/FormTree.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TavrelDesigner {

// The properties and child positions the inherited records of a form file store.
class TStoredProperties {
public:
  TStoredProperties() = default;
  explicit TStoredProperties(const Platform::TFormObject& Root);

  // Component is "" for the root, otherwise the component's name; Property the dotted name.
  bool Contains(const std::string& Component, const std::string& Property) const;
  // The position a record of a new component gave among its inherited siblings; -1 for none.
  int ChildPos(const std::string& Component) const;

private:
  void Add(const Platform::TFormObject& Object, bool IsRoot);

  std::set<std::pair<std::string, std::string>> FNames; // lower case
  std::map<std::string, int> FChildPos;                 // by lower-case name
};

// What an inherited form (Root, a tree whose root is flagged inherited) is written against:
// its ancestors' streams (the root-most first; none when they are not at hand) read with its
// own inherited records on top, holding what those store. A property the file left to the
// ancestor then stays left to it unless it changes; one the file stored differs from nothing
// the ancestor has, and is stored again. References to components left out are dropped.
std::shared_ptr<TDesignForm> InheritedPart(std::vector<std::vector<Platform::Byte>> AncestorStreams,
                                           const Platform::TFormObject& Root);

// The form files that the form of class ClassName in FileName derives from, the root-most
// first, as the unit sources beside them say: the unit of a form (its file name with the
// extension .pas or .pp) declares the form's class with its parent ("TOKDlg = class(TDlg)"),
// whose form is the file beside it, of the same extension, whose root is of that class. The
// chain ends where a unit or a form is missing; a file met twice ends it too.
std::vector<std::string> AncestorFiles(const std::string& FileName, const std::string& ClassName);

} // namespace TavrelDesigner
