/*
 * Keeps form snapshots on an undo and a redo side, oldest at the front, latest at the back. Push,
 * Pop and DropOldest keep FHeld equal to the bytes on both sides, and each change or step ends in
 * Trim.
 */
#include "FormDesigner/UndoStack.h"

#include <utility>

namespace TavrelDesigner {

void TUndoStack::Push(std::deque<TSnapshot>& Side, TSnapshot Snapshot) {
  FHeld += Snapshot.size();
  Side.push_back(std::move(Snapshot));
}

// Side must not be empty; Undo and Redo check that first.
TUndoStack::TSnapshot TUndoStack::Pop(std::deque<TSnapshot>& Side) {
  TSnapshot Last = std::move(Side.back());
  Side.pop_back();
  FHeld -= Last.size();
  return Last;
}

void TUndoStack::DropOldest(std::deque<TSnapshot>& Side) {
  FHeld -= Side.front().size();
  Side.pop_front();
}

// The steps farthest from the current form go first, the undo side's before the redo side's.
void TUndoStack::Trim() {
  // One drop is enough, as at most one undo step is added between trims.
  if (FUndo.size() > FDepth) DropOldest(FUndo);
  while (FHeld > FMaxBytes && FUndo.size() > 1)
    DropOldest(FUndo);
  while (FHeld > FMaxBytes && FRedo.size() > 1)
    DropOldest(FRedo);
}

void TUndoStack::Changing(TSnapshot Before) {
  while (!FRedo.empty())
    DropOldest(FRedo);
  Push(FUndo, std::move(Before));
  Trim();
}

std::optional<TUndoStack::TSnapshot> TUndoStack::Undo(TSnapshot Current) {
  if (FUndo.empty()) return std::nullopt;
  // Taken out before Trim runs, so the step being returned cannot be dropped.
  TSnapshot Back = Pop(FUndo);
  Push(FRedo, std::move(Current));
  Trim();
  return Back;
}

std::optional<TUndoStack::TSnapshot> TUndoStack::Redo(TSnapshot Current) {
  if (FRedo.empty()) return std::nullopt;
  TSnapshot Forward = Pop(FRedo);
  Push(FUndo, std::move(Current));
  Trim();
  return Forward;
}

} // namespace TavrelDesigner
