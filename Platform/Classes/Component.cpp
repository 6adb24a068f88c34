#include "Platform/Classes/Component.h"

#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <strings.h>

namespace Platform {

bool IsValidIdent(const std::string& Ident) {
  if (Ident.empty()) return false;
  auto Start = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!Start(Ident[0])) return false;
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
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  SetState(csDestroying);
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

int TComponent::ComponentIndex() const {
  if (FOwner == nullptr) return -1;
  const auto& List = FOwner->FComponents;
  return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (strcasecmp(C->FName.c_str(), AName.c_str()) == 0) return C;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  ValidateName(AComponent->FName);
  if (AComponent->FOwner != nullptr) AComponent->FOwner->Remove(AComponent);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                    FComponents.end());
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // The last created goes first; each removes itself from the list as it is deleted.
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    Remove(Last);
    delete Last;
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // Copy: a handler may free components of this one.
  const std::vector<TComponent*> Owned = FComponents;
  for (TComponent* C : Owned)
    if (std::find(FComponents.begin(), FComponents.end(), C) != FComponents.end())
      C->Notification(AComponent, Operation);
}

void TComponent::ValidateName(const std::string& NewName) const {
  if (NewName.empty()) return;
  for (TComponent* C : FComponents)
    if (strcasecmp(C->FName.c_str(), NewName.c_str()) == 0)
      throw EComponentError(Format("A component named %s already exists", NewName.c_str()));
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("'%s' is not a valid component name", NewName.c_str()));
  if (FOwner != nullptr && strcasecmp(FName.c_str(), NewName.c_str()) != 0)
    FOwner->ValidateName(NewName);
  FName = NewName;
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
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
    return;
  FFreeNotifies.push_back(AComponent);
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
