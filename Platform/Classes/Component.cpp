/*
 * Implements the ownership tree of components, their names and the notices sent when one goes
 * away. Insert and Remove do the bookkeeping of the list, the indexes and the name map;
 * InsertComponent and RemoveComponent wrap them with the name check and the Notification call. The
 * destructor first cuts the free-notification links, then frees the owned components, then leaves
 * its owner. SetName keeps the owner's name map in step.
 */
#include "Platform/Classes/Component.h"

#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>

namespace Platform {

bool IsValidIdent(const std::string& Ident) {
  if (Ident.empty()) return false;
  auto Start = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!Start(Ident[0])) return false;
  // Digits count from the second character on: _1a passes, 1a fails.
  return std::all_of(Ident.begin() + 1, Ident.end(),
                     [&](char C) { return Start(C) || (C >= '0' && C <= '9'); });
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo Info("TComponent", nullptr, [](TClassInfo& I) {
    TClassBuilder<TComponent>(I)
        // The name is the record's own; it is never stored as a property.
        .String("Name", &TComponent::Name, &TComponent::SetName,
                [](const TComponent&) { return false; })
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  });
  return Info;
}

TComponent::TComponent(TComponent* AOwner) {
  // FName is still empty here, so the name check cannot fail. The owner's Notification sees an
  // object whose derived parts are not yet constructed.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  SetState(csDestroying);
  // The link is removed on both sides before Other is told, and the list is read afresh on each
  // pass, so a Notification that adds or drops links does not upset the loop.
  while (!FFreeNotifies.empty()) {
    TComponent* Other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& Back = Other->FFreeNotifies;
    Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
    Other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

namespace {

// Names compare without regard to case; the index keys them upper-cased.
std::string NameKey(const std::string& Name) {
  std::string Key = Name;
  for (char& C : Key)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Key;
}

} // namespace

int TComponent::ComponentIndex() const {
  return FOwner == nullptr ? -1 : static_cast<int>(FIndex);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // Unnamed components are not in FNames; returning early lets ValidateName accept an empty name
  // however many there are.
  if (AName.empty()) return nullptr;
  const auto Found = FNames.find(NameKey(AName));
  return Found == FNames.end() ? nullptr : Found->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // The check comes before any change, so a name clash leaves the component with its old owner.
  // That owner is left through Remove and gets no opRemove notice.
  ValidateName(AComponent->FName);
  if (AComponent->FOwner != nullptr) AComponent->FOwner->Remove(AComponent);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Notification runs first, while the component is still in the list and still has its owner.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  AComponent->FIndex = FComponents.size();
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (!AComponent->FName.empty()) FNames.emplace(NameKey(AComponent->FName), AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
  // Components go last first when an owner frees them, which costs nothing to renumber.
  FComponents.erase(FComponents.begin() + static_cast<std::ptrdiff_t>(AComponent->FIndex));
  // Closes the gap in the indexes: removing index 1 of four moves the components at 2 and 3 to 1
  // and 2.
  for (std::size_t I = AComponent->FIndex; I < FComponents.size(); ++I)
    FComponents[I]->FIndex = I;
  if (!AComponent->FName.empty()) FNames.erase(NameKey(AComponent->FName));
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // The last created goes first; each removes itself from the list as it is deleted.
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    // With FOwner already null, the child's destructor skips RemoveComponent, so this component
    // gets no opRemove for the children it frees itself.
    Remove(Last);
    delete Last;
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // An override should call this base version, which drops the links on both sides.
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
}

void TComponent::ValidateName(const std::string& NewName) const {
  if (FindComponent(NewName) != nullptr)
    throw EComponentError(Format("A component named %s already exists", NewName.c_str()));
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("'%s' is not a valid component name", NewName.c_str()));
  if (FOwner == nullptr) {
    FName = NewName;
    return;
  }
  // A change of case alone, such as Button1 to BUTTON1, keeps the key. The check would then find
  // this very component and refuse the rename, so it is skipped.
  const bool SameKey = NameKey(FName) == NameKey(NewName);
  if (!SameKey) FOwner->ValidateName(NewName);
  // The old key is derived from FName, so it must be erased before FName changes.
  if (!FName.empty()) FOwner->FNames.erase(NameKey(FName));
  FName = NewName;
  if (!FName.empty()) FOwner->FNames.emplace(NameKey(FName), this);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    SetState(csDesigning);
  else
    ClearState(csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents)
      C->SetDesigning(Value, true);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  // A link to itself would make the destructor notify the object being destroyed.
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
    return;
  FFreeNotifies.push_back(AComponent);
  // The back link lets whichever of the two dies first remove itself from the other's list.
  AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  auto Drop = [](std::vector<TComponent*>& List, TComponent* C) {
    List.erase(std::remove(List.begin(), List.end(), C), List.end());
  };
  Drop(FFreeNotifies, AComponent);
  Drop(AComponent->FFreeNotifies, this);
}

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}
void TComponent::SetParentComponent(TComponent*) {}
void TComponent::SetChildOrder(TComponent*, int) {}

void TComponent::ReadState(TReader& Reader) {
  Reader.ReadData(this);
}
void TComponent::WriteState(TWriter& Writer) {
  Writer.WriteData(this);
}

void TComponent::Loaded() {
  ClearState(csLoading);
}

} // namespace Platform
