/*
 * Holds one process-wide registry of palette pages, component classes and property editors, and
 * answers the designer's questions from it. Registrations are appended with the name of the
 * package current at that moment, and unregistering drops the entries that carry a given name.
 * Finding an editor scores every registration against the property and falls back on a built-in
 * editor for the property's kind. Nothing here takes a lock, so callers must not register and look
 * up at the same time from different threads.
 */
#include "Platform/Designer/DesignRegistry.h"

#include "Platform/Designer/SetProperty.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <strings.h>
#include <utility>

namespace Platform {

namespace {

struct TPaletteEntry {
  std::string Page;
  const TClassInfo* Class;
  std::string Package;
};

struct TEditorEntry {
  // Only the address is kept, so the TPropertyType must outlive the entry; the static one in
  // TypeInfoOf does.
  const TPropertyType* PropertyType;
  const TClassInfo* ComponentClass;
  std::string PropertyName;
  TPropertyEditorClass EditorClass;
  std::string Package;
};

struct TRegistry {
  std::vector<std::string> Pages;
  std::vector<TPaletteEntry> Palette;
  std::vector<TEditorEntry> Editors;
  std::string Package;
};

// Built on the first call, so that registrations made while other units' statics are initialised
// already find it.
TRegistry& Registry() {
  static TRegistry R;
  return R;
}

bool SameText(const std::string& A, const std::string& B) {
  return strcasecmp(A.c_str(), B.c_str()) == 0;
}

// -1 when the entry does not apply; otherwise higher for a more specific entry.
int Specificity(const TEditorEntry& E, const TPersistent& Component, const TPropInfo& Property) {
  // Only object-valued properties can match, so a registration never replaces the editor of a
  // string, number or set.
  if (Property.Kind != tkClass || Property.ObjectType == nullptr ||
      !E.PropertyType->Covers(*Property.ObjectType))
    return -1;
  // The name weighs more than the class: type alone scores 0, class 1, name 2, both 3. How near
  // the component's class is to the registered one does not count.
  int Score = 0;
  if (E.ComponentClass != nullptr) {
    const TClassInfo* Class = Component.ClassInfo();
    if (Class == nullptr || !Class->InheritsFrom(*E.ComponentClass)) return -1;
    Score += 1;
  }
  if (!E.PropertyName.empty()) {
    if (!SameText(E.PropertyName, Property.Name)) return -1;
    Score += 2;
  }
  return Score;
}

} // namespace

std::string TypeName(const std::type_info& Type) {
  int Status = 0;
  // __cxa_demangle allocates with malloc, hence free as the deleter. If it fails, the mangled name
  // is used.
  std::unique_ptr<char, void (*)(void*)> Demangled(
      abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status), std::free);
  std::string Name = (Status == 0 && Demangled) ? Demangled.get() : Type.name();
  // Platform::TFont becomes TFont.
  const auto Colon = Name.rfind("::");
  return Colon == std::string::npos ? Name : Name.substr(Colon + 2);
}

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes) {
  TRegistry& R = Registry();
  // Pages differing only in case are one page, shown with the spelling that came first. Each entry
  // keeps its own spelling, which PaletteClasses compares in the same way.
  if (std::none_of(R.Pages.begin(), R.Pages.end(),
                   [&](const std::string& P) { return SameText(P, Page); }))
    R.Pages.push_back(Page);
  for (const TClassInfo* Class : Classes)
    R.Palette.push_back({Page, Class, R.Package});
}

std::vector<std::string> PalettePages() {
  return Registry().Pages;
}

std::vector<const TClassInfo*> PaletteClasses(const std::string& Page) {
  std::vector<const TClassInfo*> Classes;
  for (const TPaletteEntry& E : Registry().Palette)
    if (SameText(E.Page, Page)) Classes.push_back(E.Class);
  return Classes;
}

void RegisterPropertyEditor(const TPropertyType& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass) {
  TRegistry& R = Registry();
  R.Editors.push_back(
      {&PropertyType, ComponentClass, PropertyName, std::move(EditorClass), R.Package});
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(TPersistent& Component,
                                                   const std::string& PropertyName) {
  const TClassInfo* Class = Component.ClassInfo();
  const TPropInfo* Property = Class != nullptr ? Class->FindProperty(PropertyName) : nullptr;
  if (Property == nullptr) return nullptr;
  const TEditorEntry* Best = nullptr;
  int BestScore = -1;
  for (const TEditorEntry& E : Registry().Editors) {
    const int Score = Specificity(E, Component, *Property);
    // Equal scores replace the earlier find, so the latest registration wins: scores of 2, 1, 2 in
    // turn choose the third.
    if (Score >= 0 && Score >= BestScore) {
      Best = &E;
      BestScore = Score;
    }
  }
  if (Best != nullptr) return Best->EditorClass(Component, *Property);
  if (Property->Kind == tkClass) return std::make_unique<TClassProperty>(Component, *Property);
  if (Property->Kind == tkSet) return std::make_unique<TSetProperty>(Component, *Property);
  return std::make_unique<TPropertyEditor>(Component, *Property);
}

std::vector<std::unique_ptr<TPropertyEditor>> GetPropertyEditors(TPersistent& Component) {
  std::vector<std::unique_ptr<TPropertyEditor>> Editors;
  if (Component.ClassInfo() == nullptr) return Editors;
  // Each property is looked up again by name, so that the list and a single request choose the
  // same editor.
  for (const TPropInfo& P : Component.ClassInfo()->Properties())
    if (P.Kind != tkMethod)
      if (auto Editor = GetPropertyEditor(Component, P.Name)) Editors.push_back(std::move(Editor));
  return Editors;
}

// The previous name is kept and put back by the destructor, so scopes may nest: after B ends
// inside A, registrations are tagged A again. They must end in reverse order.
TRegisteringPackage::TRegisteringPackage(std::string Package)
    : FPrevious(std::exchange(Registry().Package, std::move(Package))) {}

TRegisteringPackage::~TRegisteringPackage() {
  Registry().Package = std::move(FPrevious);
}

void UnregisterPackage(const std::string& Package) {
  TRegistry& R = Registry();
  // Palette entries go before the pages, because the test for an empty page reads what is left of
  // the palette. A page shared with another package stays while that one has a class on it.
  // Package names, unlike page names, are compared with regard to case.
  std::erase_if(R.Palette, [&](const TPaletteEntry& E) { return E.Package == Package; });
  std::erase_if(R.Editors, [&](const TEditorEntry& E) { return E.Package == Package; });
  std::erase_if(R.Pages, [&](const std::string& Page) { return PaletteClasses(Page).empty(); });
}

} // namespace Platform
