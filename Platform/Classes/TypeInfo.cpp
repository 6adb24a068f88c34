/*
 * Builds and searches the per-class tables of published members and converts between enumeration
 * identifiers and ordinals. Property tables are copied down from parent to child at construction,
 * while method lookup climbs the parent chain at each call. A parent must therefore be fully
 * described before a child is constructed from it, and must outlive it.
 */
#include "Platform/Classes/TypeInfo.h"

#include "Platform/Core/Exceptions.h"

#include <strings.h>

namespace Platform {

namespace {
bool SameName(const std::string& A, const std::string& B) {
  return strcasecmp(A.c_str(), B.c_str()) == 0;
}
} // namespace

void RaiseInvalidPropertyValue() {
  throw EReadError("Invalid property value");
}

int TEnumInfo::IndexOf(const std::string& Name) const {
  for (std::size_t I = 0; I < Names.size(); ++I)
    if (SameName(Names[I], Name)) return static_cast<int>(I);
  return -1;
}

std::optional<Int64> TEnumInfo::OrdinalOf(const std::string& Name) const {
  const int Index = IndexOf(Name);
  if (Index < 0) return std::nullopt;
  // With First = 2, the name at index 1 yields ordinal 3.
  return First + Index;
}

const std::string* TEnumInfo::NameOf(Int64 Ordinal) const {
  // Testing against First beforehand keeps the difference non-negative for the cast below; First =
  // 2 with three names accepts 2 to 4.
  if (Ordinal < First || Ordinal - First >= static_cast<Int64>(Names.size())) return nullptr;
  return &Names[static_cast<std::size_t>(Ordinal - First)];
}

TClassInfo::TClassInfo(std::string Name, const TClassInfo* Parent,
                       const std::function<void(TClassInfo&)>& Describe)
    : FName(std::move(Name)), FParent(Parent) {
  // The copy precedes Describe so that AddProperty and Republish find the inherited slots to
  // replace.
  if (FParent != nullptr) FProperties = FParent->FProperties;
  if (Describe) Describe(*this);
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    if (C == &Other) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& Name) const {
  for (const auto& P : FProperties)
    if (SameName(P.Name, Name)) return &P;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const std::string& Name) const {
  // Starting at the most derived class lets its method hide an inherited one of the same name.
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    for (const auto& M : C->FMethods)
      if (SameName(M.Name, Name)) return &M;
  return nullptr;
}

void TClassInfo::AddProperty(TPropInfo Info) {
  for (auto& P : FProperties) {
    if (SameName(P.Name, Info.Name)) { // published again: same slot, new description
      P = std::move(Info);
      return;
    }
  }
  FProperties.push_back(std::move(Info));
}

void TClassInfo::Republish(const std::string& Name, std::optional<Int64> Default) {
  for (auto& P : FProperties) {
    if (SameName(P.Name, Name)) {
      // An empty Default makes the value always stored.
      P.Default = Default;
      return;
    }
  }
  throw EComponentError(
      Format("%s has no inherited property %s to publish again", FName.c_str(), Name.c_str()));
}

void TClassInfo::AddMethod(std::string Name, std::type_index Event,
                           std::function<std::any(TObject*, const TMethodInfo*)> Bind) {
  TMethodInfo& M = FMethods.emplace_back(TMethodInfo{std::move(Name), Event, {}});
  // Bind is set after insertion because it captures the entry's final address.
  M.Bind = [Bind = std::move(Bind), &M](TObject* Instance) { return Bind(Instance, &M); };
}

} // namespace Platform
