#pragma once
// TUndoStack: the designer's undo and redo. Each change is remembered as the form's stream from
// just before it; undoing goes back to that stream and keeps the current one for redo. A new
// change after an undo drops what could have been redone. Only the latest changes are kept: at
// most Depth of them, and no more than MaxBytes of streams in all (a form of large pictures
// streams at megabytes a step), though always the latest step each way.

#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace TavrelDesigner {

class TUndoStack {
public:
  using TSnapshot = std::vector<Platform::Byte>;

  static constexpr std::size_t DefaultMaxBytes = std::size_t(64) << 20;

  explicit TUndoStack(std::size_t Depth = 100, std::size_t MaxBytes = DefaultMaxBytes)
      : FDepth(Depth), FMaxBytes(MaxBytes) {}

  // A change is about to be made to the form that streams as Before.
  void Changing(TSnapshot Before);
  // The stream to go back to from Current, or nothing when there is no change to undo.
  std::optional<TSnapshot> Undo(TSnapshot Current);
  std::optional<TSnapshot> Redo(TSnapshot Current);

  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // The bytes of the streams kept for undo and redo together.
  std::size_t HeldBytes() const { return FHeld; }

private:
  void Push(std::deque<TSnapshot>& Side, TSnapshot Snapshot);
  TSnapshot Pop(std::deque<TSnapshot>& Side);
  void DropOldest(std::deque<TSnapshot>& Side);
  void Trim();

  std::size_t FDepth;
  std::size_t FMaxBytes;
  std::size_t FHeld = 0;
  std::deque<TSnapshot> FUndo;
  std::deque<TSnapshot> FRedo;
};

} // namespace TavrelDesigner
