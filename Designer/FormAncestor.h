#pragma once
// What an inherited form is written against. A file whose root record is flagged inherited
// stores only what differs from its ancestor; writing it back after a change must store the
// same and the change, and no more. The ancestor is the form it derives from as loaded; when
// that is not at hand, a stand-in made of the file's own inherited records takes its place,
// so that what they store is written back and nothing the file left to the ancestor is.
// Whatever a file's inherited record stored is stored again, even where it equals the
// ancestor's value: the writer that made the file had its reasons (sizes, explicit bounds).

#include "Designer/DesignForm.h"
#include "Platform/Classes/FormTree.h"

#include <map>
#include <memory>
#include <set>
#include <string>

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

// The ancestor of Root (a tree whose root is flagged inherited) made of its inherited records
// alone, holding what they store; references to components left out are dropped.
std::shared_ptr<TDesignForm> StandInAncestor(const Platform::TFormObject& Root);

} // namespace TavrelDesigner
