#pragma once
// TUndoStack: the designer's undo and redo. Each change is remembered as the form's stream from
// just before it; undoing goes back to that stream and keeps the current one for redo. A new
// change after an undo drops what could have been redone. Only the latest changes are kept.

#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace TavrelDesigner {

class TUndoStack {
public:
  using TSnapshot = std::vector<Platform::Byte>;

  explicit TUndoStack(std::size_t Depth = 100) : FDepth(Depth) {}

  // A change is about to be made to the form that streams as Before.
  void Changing(TSnapshot Before);
  // The stream to go back to from Current, or nothing when there is no change to undo.
  std::optional<TSnapshot> Undo(TSnapshot Current);
  std::optional<TSnapshot> Redo(TSnapshot Current);

  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }

private:
  std::size_t FDepth;
  std::deque<TSnapshot> FUndo;
  std::deque<TSnapshot> FRedo;
};

} // namespace TavrelDesigner
