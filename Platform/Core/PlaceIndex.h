#pragma once
// TPlaceIndex: the children of one parent by place, so that those meeting a rectangle are found
// without looking at the others; a parent with thousands of children asks that for each of them
// as they are shown, painted and invalidated.
//
// Invariants:
// - Every child has one entry holding its bounds and its stacking key. Keys grow from the bottom
//   of the stacking order to the top: Add gives a key above all others, Restack numbers the
//   whole order again.
// - A child whose bounds span at most MaxCells cells of a square grid (cells of CellSize pixels,
//   the first at the origin) is listed in each of those cells, a wider one in the wide list, and
//   an empty one in neither, since it meets nothing.
// - Order lists every entry by key.
// - A search visits the cells the rectangle spans, unless they hold more entries than there are
//   children: then it looks at every child in order. Either way it answers exactly the children
//   whose bounds meet it.

#include "Platform/Core/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {

class TPlaceIndexBase {
public:
  static constexpr int CellShift = 6; // cells of 64 x 64 pixels
  static constexpr std::int64_t MaxCells = 256;

  std::size_t Count() const { return FEntries.size(); }
  // A key that grows from the bottom of the stacking order to the top, kept until the next
  // Restack; 0 for an item that is not indexed.
  std::uint64_t StackKey(const void* Item) const { return KeyBound(Item, 0); }

protected:
  // Item goes on top of the stacking order, with Bounds in the parent's client coordinates.
  void AddItem(const void* Item, const TRect& Bounds);
  void RemoveItem(const void* Item);
  void MoveItem(const void* Item, const TRect& Bounds);
  // Every item in its new stacking order, bottom first.
  void RestackItems(const std::vector<const void*>& Order);
  // The items that meet Rect and lie above Above and below Below (nullptr: no bound), bottom
  // first, into Found (cleared first).
  void ItemsMeeting(const TRect& Rect, const void* Above, const void* Below,
                    std::vector<const void*>& Found) const;

private:
  struct TEntry {
    const void* Item;
    TRect Bounds;
    std::uint64_t Key;
    mutable std::uint64_t Search = 0; // the last search that took it, so none takes it twice
  };
  struct TCellSpan {
    Integer Left, Top, Right, Bottom; // cell columns and rows, inclusive
    std::int64_t Count() const;
  };
  static TCellSpan SpanOf(const TRect& R);
  static std::uint64_t CellKey(Integer Column, Integer Row);
  void Place(TEntry& Entry);
  void Unplace(TEntry& Entry);
  std::uint64_t KeyBound(const void* Item, std::uint64_t Default) const;

  std::unordered_map<const void*, TEntry> FEntries;
  std::unordered_map<std::uint64_t, std::vector<TEntry*>> FCells;
  std::vector<TEntry*> FOrder;
  std::vector<TEntry*> FWide;
  std::uint64_t FNextKey = 1; // 0 stands for no item
  mutable std::uint64_t FSearches = 0;
};

// The index for children of type T.
template <typename T> class TPlaceIndex : public TPlaceIndexBase {
public:
  void Add(const T* Item, const TRect& Bounds) { AddItem(Item, Bounds); }
  void Remove(const T* Item) { RemoveItem(Item); }
  void Move(const T* Item, const TRect& Bounds) { MoveItem(Item, Bounds); }
  void Restack(const std::vector<T*>& Order) {
    RestackItems(std::vector<const void*>(Order.begin(), Order.end()));
  }
  std::vector<T*> Meeting(const TRect& Rect, const T* Above = nullptr,
                          const T* Below = nullptr) const {
    std::vector<const void*> Found;
    ItemsMeeting(Rect, Above, Below, Found);
    std::vector<T*> Items;
    Items.reserve(Found.size());
    for (const void* Item : Found)
      Items.push_back(static_cast<T*>(const_cast<void*>(Item)));
    return Items;
  }
};

} // namespace Platform
