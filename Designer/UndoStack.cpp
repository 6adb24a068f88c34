/*
 * Moves form snapshots between two stacks whose newest entries are at the back.
 */
#include "Designer/UndoStack.h"

#include <utility>

namespace TavrelDesigner {

void TUndoStack::Changing(TSnapshot Before) {
  FUndo.push_back(std::move(Before));
  // With a depth of 100 the 101st change drops the oldest. Undo and Redo need no such check: each
  // moves one place between the stacks, so their total stays the same.
  if (FUndo.size() > FDepth) FUndo.pop_front();
  FRedo.clear();
}

std::optional<TUndoStack::TSnapshot> TUndoStack::Undo(TSnapshot Current) {
  if (FUndo.empty()) return std::nullopt;
  TSnapshot Back = std::move(FUndo.back());
  FUndo.pop_back();
  FRedo.push_back(std::move(Current));
  return Back;
}

std::optional<TUndoStack::TSnapshot> TUndoStack::Redo(TSnapshot Current) {
  if (FRedo.empty()) return std::nullopt;
  TSnapshot Forward = std::move(FRedo.back());
  FRedo.pop_back();
  FUndo.push_back(std::move(Current));
  return Forward;
}

} // namespace TavrelDesigner
