#include "Platform/Classes/Component.h"

#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// Records the notifications it hears.
class TListener : public TComponent {
public:
  using TComponent::TComponent;
  std::vector<std::pair<TComponent*, TOperation>> Heard;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    Heard.emplace_back(AComponent, Operation);
  }
};

TComponent* Named(TComponent* Owner, const std::string& Name) {
  auto* C = new TComponent(Owner);
  C->SetName(Name);
  return C;
}

void ExpectConsistent(const TComponent& Owner) {
  for (int I = 0; I < Owner.ComponentCount(); ++I) {
    TComponent* C = Owner.Components(I);
    EXPECT_EQ(C->Owner(), &Owner);
    EXPECT_EQ(C->ComponentIndex(), I) << C->Name();
    if (!C->Name().empty()) {
      EXPECT_EQ(Owner.FindComponent(C->Name()), C) << C->Name();
    }
  }
}

} // namespace

// The owner's list keeps order, indices and the name index right through removals from the
// middle, moves between owners and renames.
TEST(ComponentOwnership, IndicesAndNamesStayRightThroughRemovalsMovesAndRenames) {
  TComponent Owner(nullptr), Other(nullptr);
  std::vector<TComponent*> Made;
  for (int I = 0; I < 6; ++I)
    Made.push_back(Named(&Owner, "Item" + std::to_string(I)));
  delete Made[2];
  Other.InsertComponent(Made[4]);
  Made[0]->SetName("First");
  Made[5]->SetName("");
  ASSERT_EQ(Owner.ComponentCount(), 4);
  EXPECT_EQ(Owner.Components(0), Made[0]);
  EXPECT_EQ(Owner.Components(1), Made[1]);
  EXPECT_EQ(Owner.Components(2), Made[3]);
  EXPECT_EQ(Owner.Components(3), Made[5]);
  ExpectConsistent(Owner);
  ExpectConsistent(Other);
  // Names left behind are free again; moved and renamed ones are found where they are now.
  for (const char* Gone : {"Item0", "Item2", "Item4", "Item5"})
    EXPECT_EQ(Owner.FindComponent(Gone), nullptr) << Gone;
  EXPECT_EQ(Owner.FindComponent("first"), Made[0]);
  EXPECT_EQ(Other.FindComponent("ITEM4"), Made[4]);
  EXPECT_EQ(Owner.FindComponent(""), nullptr);
  Named(&Owner, "Item2");
  ExpectConsistent(Owner);
}

TEST(ComponentOwnership, NamesAreUniqueInTheOwnerWithoutRegardToCase) {
  TComponent Owner(nullptr);
  TComponent* A = Named(&Owner, "Button");
  TComponent* B = Named(&Owner, "Edit");
  EXPECT_THROW(B->SetName("BUTTON"), EComponentError);
  EXPECT_EQ(B->Name(), "Edit");
  EXPECT_THROW(Named(&Owner, "button"), EComponentError);
  // A change of case alone is no clash with itself.
  A->SetName("BUTTON");
  EXPECT_EQ(Owner.FindComponent("Button"), A);
  // A component with a taken name cannot join.
  TComponent Elsewhere(nullptr);
  TComponent* Twin = Named(&Elsewhere, "edit");
  EXPECT_THROW(Owner.InsertComponent(Twin), EComponentError);
  EXPECT_EQ(Twin->Owner(), &Elsewhere);
  ExpectConsistent(Owner);
}

TEST(ComponentNotification, OwnersHearTheirOwnListAndPartnersHearDestruction) {
  TListener Owner(nullptr), Watcher(nullptr);
  auto* Sibling = new TListener(&Owner);
  auto* Watched = new TComponent(&Owner);
  Watched->FreeNotification(&Watcher);
  delete Watched;
  const std::vector<std::pair<TComponent*, TOperation>> OwnerHeard = {
      {Sibling, opInsert}, {Watched, opInsert}, {Watched, opRemove}};
  EXPECT_EQ(Owner.Heard, OwnerHeard);
  const std::vector<std::pair<TComponent*, TOperation>> WatcherHeard = {{Watched, opRemove}};
  EXPECT_EQ(Watcher.Heard, WatcherHeard);
  // A sibling is not told of the others: that would make every insertion cost the whole list.
  EXPECT_TRUE(Sibling->Heard.empty());
}
