/*
 * Keeps the bounds and stacking key of each child in FEntries, and points to those entries from
 * the grid cells, the wide list and the stacking order. Adding, moving and removing keep these in
 * step: an entry leaves its lists while its old bounds still stand, and is listed again under the
 * new ones. A search collects candidates from cells or from the order, whichever is expected to be
 * shorter, and returns them bottom first. The lists hold raw pointers, which stay valid because an
 * unordered_map does not move its elements when it rehashes.
 */
#include "Platform/Core/PlaceIndex.h"

#include <algorithm>
#include <limits>

namespace Platform {

// Widened before the arithmetic: 32-bit coordinates give up to 2^26 columns and as many rows,
// whose product overflows an Integer but fits 64 bits.
std::int64_t TPlaceIndexBase::TCellSpan::Count() const {
  return (std::int64_t(Right) - Left + 1) * (std::int64_t(Bottom) - Top + 1);
}

// Right and Bottom are exclusive: Left 0 with Right 64 stays in column 0, while Right 65 reaches
// column 1. An empty rectangle has no valid span, so callers test for it first.
TPlaceIndexBase::TCellSpan TPlaceIndexBase::SpanOf(const TRect& R) {
  // A non-empty rectangle's last column is Right - 1; arithmetic shifts round down, also for
  // negative coordinates.
  return {R.Left >> CellShift, R.Top >> CellShift, (R.Right - 1) >> CellShift,
          (R.Bottom - 1) >> CellShift};
}

// The row goes through uint32_t so that a negative one does not spread its sign into the column's
// half: column 1, row -1 gives 0x00000001FFFFFFFF.
std::uint64_t TPlaceIndexBase::CellKey(Integer Column, Integer Row) {
  return (std::uint64_t(std::uint32_t(Column)) << 32) | std::uint32_t(Row);
}

void TPlaceIndexBase::Place(TEntry& Entry) {
  if (IsRectEmpty(Entry.Bounds)) return;
  const TCellSpan S = SpanOf(Entry.Bounds);
  // 16 by 16 cells make 256 and are still listed cell by cell; 17 by 16 make 272 and go to the
  // wide list.
  if (S.Count() > MaxCells) {
    FWide.push_back(&Entry);
    return;
  }
  for (Integer Row = S.Top; Row <= S.Bottom; ++Row)
    for (Integer Column = S.Left; Column <= S.Right; ++Column)
      FCells[CellKey(Column, Row)].push_back(&Entry);
}

// Entry.Bounds must be what Place last saw, since the lists to clean are worked out from it again.
void TPlaceIndexBase::Unplace(TEntry& Entry) {
  // Filling the gap with the last pointer spares shifting the rest. It loses the list's order,
  // which a search restores by sorting on Key.
  auto Drop = [&Entry](std::vector<TEntry*>& List) {
    const auto It = std::find(List.begin(), List.end(), &Entry);
    if (It == List.end()) return;
    *It = List.back();
    List.pop_back();
  };
  if (IsRectEmpty(Entry.Bounds)) return;
  const TCellSpan S = SpanOf(Entry.Bounds);
  if (S.Count() > MaxCells) {
    Drop(FWide);
    return;
  }
  for (Integer Row = S.Top; Row <= S.Bottom; ++Row)
    for (Integer Column = S.Left; Column <= S.Right; ++Column) {
      const auto Cell = FCells.find(CellKey(Column, Row));
      if (Cell == FCells.end()) continue;
      Drop(Cell->second);
      if (Cell->second.empty()) FCells.erase(Cell);
    }
}

void TPlaceIndexBase::AddItem(const void* Item, const TRect& Bounds) {
  // Adding an indexed item again replaces it: without this its old pointers would remain in the
  // cells and it would stand twice in FOrder.
  RemoveItem(Item);
  TEntry& Entry = FEntries[Item];
  Entry = {Item, Bounds, FNextKey++};
  Place(Entry);
  FOrder.push_back(&Entry);
}

void TPlaceIndexBase::RemoveItem(const void* Item) {
  const auto It = FEntries.find(Item);
  if (It == FEntries.end()) return;
  Unplace(It->second);
  // Children mostly go from the top, as their parent frees them.
  const auto In = std::find(FOrder.rbegin(), FOrder.rend(), &It->second);
  // The base of a reverse iterator is one past its element, so the step forward makes erase hit
  // the entry found.
  FOrder.erase(std::next(In).base());
  FEntries.erase(It);
}

void TPlaceIndexBase::MoveItem(const void* Item, const TRect& Bounds) {
  const auto It = FEntries.find(Item);
  if (It == FEntries.end() || It->second.Bounds == Bounds) return;
  // The key is untouched, so a moved child keeps its place in the stacking order.
  Unplace(It->second);
  It->second.Bounds = Bounds;
  Place(It->second);
}

// Order has to name each indexed item once, as FOrder is rebuilt from it alone. Unknown items are
// skipped.
void TPlaceIndexBase::RestackItems(const std::vector<const void*>& Order) {
  FOrder.clear();
  for (const void* Item : Order) {
    const auto It = FEntries.find(Item);
    if (It == FEntries.end()) continue;
    It->second.Key = FNextKey++;
    FOrder.push_back(&It->second);
  }
}

std::uint64_t TPlaceIndexBase::KeyBound(const void* Item, std::uint64_t Default) const {
  if (Item == nullptr) return Default;
  const auto It = FEntries.find(Item);
  return It != FEntries.end() ? It->second.Key : Default;
}

void TPlaceIndexBase::ItemsMeeting(const TRect& Rect, const void* Above, const void* Below,
                                   std::vector<const void*>& Found) const {
  Found.clear();
  if (IsRectEmpty(Rect)) return;
  // Keys lie strictly between the two bounds; an item that is not a child bounds nothing.
  const std::uint64_t Low = KeyBound(Above, 0), High = KeyBound(Below, FNextKey);
  std::vector<const TEntry*> Taken;
  auto Take = [&](const TEntry& E) {
    // A child spanning several cells turns up in each of them; the mark lets it through once.
    if (E.Search == FSearches || !RectsMeet(E.Bounds, Rect)) return;
    E.Search = FSearches;
    if (E.Key > Low && E.Key < High) Taken.push_back(&E);
  };
  // Raised before any entry is looked at, so a new entry's mark of 0 never equals the current
  // search.
  ++FSearches;
  // The cells' lists, when they hold fewer entries than there are children; else every child.
  const TCellSpan S = SpanOf(Rect);
  std::vector<const std::vector<TEntry*>*> Lists;
  // The wide list is read whatever the cells hold, so it counts from the start. A child listed in
  // three visited cells counts three times.
  std::size_t Listed = FWide.size();
  if (S.Count() <= static_cast<std::int64_t>(FEntries.size()))
    for (Integer Row = S.Top; Row <= S.Bottom && Listed <= FEntries.size(); ++Row)
      for (Integer Column = S.Left; Column <= S.Right; ++Column) {
        const auto Cell = FCells.find(CellKey(Column, Row));
        if (Cell == FCells.end()) continue;
        Lists.push_back(&Cell->second);
        Listed += Cell->second.size();
      }
  if (S.Count() > static_cast<std::int64_t>(FEntries.size()) || Listed > FEntries.size()) {
    // Only the children between the bounds, which Order holds side by side.
    auto E = std::upper_bound(FOrder.begin(), FOrder.end(), Low,
                              [](std::uint64_t Key, const TEntry* E) { return Key < E->Key; });
    for (; E != FOrder.end() && (*E)->Key < High; ++E)
      Take(**E);
  } else {
    for (const std::vector<TEntry*>* List : Lists)
      for (const TEntry* E : *List)
        Take(*E);
    for (const TEntry* E : FWide)
      Take(*E);
    // The cells yield entries in no useful order, unlike the walk along FOrder above.
    std::sort(Taken.begin(), Taken.end(),
              [](const TEntry* A, const TEntry* B) { return A->Key < B->Key; });
  }
  Found.reserve(Taken.size());
  for (const TEntry* E : Taken)
    Found.push_back(E->Item);
}

} // namespace Platform
