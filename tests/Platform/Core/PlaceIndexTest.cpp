/*
 * Tests an index that finds the rectangles meeting a probe and returns them in stacking order. A
 * seeded run applies the same random additions, removals, moves and restackings to the index and
 * to a plain list, and compares their answers and counts along the way. A second test follows the
 * stack keys of three items through a fixed sequence.
 */
#include "Platform/Core/PlaceIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Platform;

namespace {

struct TItem {
  TRect Bounds;
};

// The children as a plain list in stacking order, searched by looking at each: what the index
// must answer.
struct TModel {
  std::vector<TItem*> Order;
  // Both bounds are exclusive: the walk stops before Below, and PastAbove turns true only after
  // Above itself has been passed over. An Above that is null or not in the list sets no lower
  // bound, and a Below not in the list never stops the walk. If Below is Above or lies under it,
  // the result is empty.
  std::vector<TItem*> Meeting(const TRect& Rect, const TItem* Above, const TItem* Below) const {
    std::vector<TItem*> Found;
    bool PastAbove =
        Above == nullptr || std::find(Order.begin(), Order.end(), Above) == Order.end();
    for (TItem* Item : Order) {
      if (Item == Below) break;
      if (PastAbove && RectsMeet(Item->Bounds, Rect)) Found.push_back(Item);
      if (Item == Above) PastAbove = true;
    }
    return Found;
  }
};

// Rectangles of every kind the index treats apart: small ones within a cell or across a few,
// wide ones past the cell limit, empty ones, and ones far out or negative.
TRect RandomRect(std::mt19937& Random) {
  // The order in which a call's Pick arguments are evaluated is up to the compiler, so a seed
  // repeats its rectangles within one build but not necessarily in another.
  auto Pick = [&Random](int Low, int High) {
    return std::uniform_int_distribution<int>(Low, High)(Random);
  };
  switch (Pick(0, 9)) {
  case 0:
    return Bounds(Pick(-300, 300), Pick(-300, 300), Pick(0, 3000), Pick(0, 3000));
  case 1:
    return Bounds(Pick(-100, 100), Pick(-100, 100), 0, Pick(0, 50));
  case 2:
    return Rect(MinCoordinate, Pick(-50, 50), MaxCoordinate, Pick(50, 200));
  case 3:
    return Bounds(Pick(-200, 200) * 64, Pick(-200, 200) * 64, 64, 1);
  default:
    return Bounds(Pick(-200, 700), Pick(-200, 500), Pick(1, 90), Pick(1, 90));
  }
}

TEST(PlaceIndex, FindsExactlyTheChildrenMeetingARectangleInStackingOrder) {
  for (unsigned Seed = 1; Seed <= 40; ++Seed) {
    SCOPED_TRACE(Seed);
    std::mt19937 Random(Seed);
    // Removed items stay allocated here until the seed is done, so their pointers can still serve
    // as bounds and no new item takes over an old address.
    std::vector<std::unique_ptr<TItem>> Items;
    TModel Model;
    TPlaceIndex<TItem> Index;
    auto Any = [&](const std::vector<TItem*>& From) -> TItem* {
      if (From.empty()) return nullptr;
      return From[std::uniform_int_distribution<std::size_t>(0, From.size() - 1)(Random)];
    };
    for (int Step = 0; Step < 400; ++Step) {
      switch (std::uniform_int_distribution<int>(0, 9)(Random)) {
      case 0:
      case 1:
      case 2: {
        Items.push_back(std::make_unique<TItem>(TItem{RandomRect(Random)}));
        Model.Order.push_back(Items.back().get());
        Index.Add(Items.back().get(), Items.back()->Bounds);
        break;
      }
      case 3:
        if (TItem* Gone = Any(Model.Order)) {
          std::erase(Model.Order, Gone);
          Index.Remove(Gone);
        }
        break;
      case 4:
      case 5:
        if (TItem* Moved = Any(Model.Order)) {
          // The item already holds its new bounds when Move is called, so the index cannot learn
          // the old place from it.
          Moved->Bounds = RandomRect(Random);
          Index.Move(Moved, Moved->Bounds);
        }
        break;
      case 6:
        if (TItem* Lifted = Any(Model.Order)) {
          std::erase(Model.Order, Lifted);
          // The range includes Order.size(), taken after the erase, so the item can also land on
          // top of all the others.
          const auto At = std::uniform_int_distribution<std::size_t>(0, Model.Order.size())(Random);
          Model.Order.insert(Model.Order.begin() + static_cast<std::ptrdiff_t>(At), Lifted);
          Index.Restack(Model.Order);
        }
        break;
      default: {
        const TRect Probe = RandomRect(Random);
        // A bound may be a child, no bound, or an item that is no child (removed).
        const TItem* Above = Any(Model.Order);
        const TItem* Below = Step % 3 == 0 ? nullptr : Any(Model.Order);
        if (Step % 7 == 0 && !Items.empty()) Above = Items.front().get();
        ASSERT_EQ(Index.Meeting(Probe, Above, Below), Model.Meeting(Probe, Above, Below));
        ASSERT_EQ(Index.Meeting(Probe), Model.Meeting(Probe, nullptr, nullptr));
      }
      }
      ASSERT_EQ(Index.Count(), Model.Order.size());
    }
  }
}

TEST(PlaceIndex, StackKeysFollowTheOrder) {
  TItem A{Rect(0, 0, 10, 10)}, B{Rect(5, 5, 20, 20)}, C{Rect(100, 100, 110, 110)};
  TPlaceIndex<TItem> Index;
  EXPECT_EQ(Index.StackKey(&A), 0u);
  Index.Add(&A, A.Bounds);
  Index.Add(&B, B.Bounds);
  Index.Add(&C, C.Bounds);
  EXPECT_LT(Index.StackKey(&A), Index.StackKey(&B));
  EXPECT_LT(Index.StackKey(&B), Index.StackKey(&C));
  Index.Restack(std::vector<TItem*>{&C, &A, &B});
  EXPECT_LT(Index.StackKey(&C), Index.StackKey(&A));
  EXPECT_LT(Index.StackKey(&A), Index.StackKey(&B));
  // All three rectangles meet the probe, but C now lies under A and A itself is excluded as the
  // bound, which leaves B.
  EXPECT_EQ(Index.Meeting(Rect(0, 0, 200, 200), &A), (std::vector<TItem*>{&B}));
  Index.Remove(&B);
  EXPECT_EQ(Index.StackKey(&B), 0u);
}

} // namespace
