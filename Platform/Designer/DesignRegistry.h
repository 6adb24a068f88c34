#pragma once
// What design-time packages register with the form designer: component classes on palette
// pages, and property editors for properties of a type, optionally narrowed to a component
// class and a property name. The designer (or a test) asks for a component property's editor
// with GetPropertyEditor.
//
// Every registration is tagged with the package that was registering when it was made
// (TRegisteringPackage), so that unloading a package removes exactly what it registered.

#include "Platform/Designer/PropertyEditor.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Platform {

// The type information of an object-valued property type: its name, and whether a property's
// declared class is that type (or derived from it).
struct TPropertyType {
  std::string Name;
  bool (*Covers)(const TObjectType& Declared);
};

// The class name of a type, without namespaces.
std::string TypeName(const std::type_info& Type);

template <class T> const TPropertyType& TypeInfoOf() {
  static const TPropertyType Info{
      TypeName(typeid(T)), [](const TObjectType& Declared) { return Declared.DerivesFrom<T>(); }};
  return Info;
}

// An editor class: makes an editor for a component's property.
using TPropertyEditorClass =
    std::function<std::unique_ptr<TPropertyEditor>(TPersistent&, const TPropInfo&)>;

template <class E> TPropertyEditorClass EditorClassOf() {
  return [](TPersistent& Component, const TPropInfo& Property) {
    return std::make_unique<E>(Component, Property);
  };
}

// Component classes appended to the page (made when it is new), in the order given.
void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes);
// The pages in the order they were made, and the classes on one (none for an unknown page).
std::vector<std::string> PalettePages();
std::vector<const TClassInfo*> PaletteClasses(const std::string& Page);

// EditorClass edits every object-valued property of PropertyType (or a type derived from it)
// in components of ComponentClass or its descendants (nullptr: any class) named PropertyName
// (empty: any name, compared without regard to case).
void RegisterPropertyEditor(const TPropertyType& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass);

// The editor for the named published property of Component: the most specific registration
// that matches (a component class and a property name each count; among equals, the latest),
// else TClassProperty for an object-valued property, TSetProperty for a set and TPropertyEditor
// for any other. Object properties match by their declared class, so one that holds no object
// still gets the editor of its type. nullptr when the component publishes no such property.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(TPersistent& Component,
                                                   const std::string& PropertyName);
// The editors of all of Component's published properties (not its events), in published order.
std::vector<std::unique_ptr<TPropertyEditor>> GetPropertyEditors(TPersistent& Component);

// Tags the registrations made during its lifetime with Package.
class TRegisteringPackage {
public:
  explicit TRegisteringPackage(std::string Package);
  ~TRegisteringPackage();
  TRegisteringPackage(const TRegisteringPackage&) = delete;
  TRegisteringPackage& operator=(const TRegisteringPackage&) = delete;

private:
  std::string FPrevious;
};

// Removes the palette entries (and pages left empty) and property editors Package registered.
void UnregisterPackage(const std::string& Package);

} // namespace Platform
