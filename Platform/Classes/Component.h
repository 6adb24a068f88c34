#pragma once
// TComponent: the root of everything a form stores. A component may have an owner, which frees
// it; its name is a valid identifier (or empty) and unique among its owner's components (case
// ignored). Components that must hear when another one goes away ask for free notification.
//
// A component hears of another one's insertion into or removal from its own list, and of the
// destruction of every component it asked free notification of; it is not told of changes
// among its siblings. So inserting and removing take constant time (and finding a name
// constant time on average) however many components an owner has: a form of tens of
// thousands of controls loads and frees in time linear in their number.
//
// Invariants: every component in FComponents has this component as FOwner and its own index
// there as FIndex; FNames maps the upper-cased name of every named component in FComponents
// to it; FFreeNotifies is symmetric (A lists B exactly when B lists A), so neither side keeps
// a dangling pointer.

#include "Platform/Classes/TypeInfo.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

class TReader;
class TWriter;

using TComponentState = Word;
constexpr TComponentState csLoading = 0x0001;
constexpr TComponentState csReading = 0x0002;
constexpr TComponentState csWriting = 0x0004;
constexpr TComponentState csDestroying = 0x0008;
constexpr TComponentState csDesigning = 0x0010;
constexpr TComponentState csAncestor = 0x0020;
constexpr TComponentState csInline = 0x0040;

enum TOperation { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const {
    return FComponents.at(static_cast<std::size_t>(Index));
  }
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  const std::string& Name() const { return FName; }
  // Raises EComponentError for an invalid identifier or a name taken in the owner.
  virtual void SetName(const std::string& NewName);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

  TComponentState ComponentState() const { return FComponentState; }
  void SetDesigning(bool Value, bool SetChildren = true);

  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The children a form stream stores under this component, in their order. The default lists
  // none; containers and roots override it.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value);
  virtual void SetChildOrder(TComponent* Child, int Order);

  // Streaming hooks: ReadState reads this component's properties and children; Loaded runs
  // once the whole form is read and clears csLoading.
  virtual void ReadState(TReader& Reader);
  virtual void WriteState(TWriter& Writer);
  virtual void Loaded();

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  friend class TReader;
  friend class TWriter;
  void SetState(TComponentState Flags) { FComponentState |= Flags; }
  void ClearState(TComponentState Flags) {
    FComponentState &= static_cast<TComponentState>(~Flags);
  }
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void ValidateName(const std::string& NewName) const;

  TComponent* FOwner = nullptr;
  std::size_t FIndex = 0; // in FOwner->FComponents
  std::vector<TComponent*> FComponents;
  std::unordered_map<std::string, TComponent*> FNames;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  Integer FTag = 0;
  TComponentState FComponentState = 0;
};

// A valid component name: a letter or underscore, then letters, digits and underscores.
bool IsValidIdent(const std::string& Ident);

} // namespace Platform
