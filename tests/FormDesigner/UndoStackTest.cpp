#include "FormDesigner/UndoStack.h"

#include <gtest/gtest.h>

using TavrelDesigner::TUndoStack;

namespace {

// A stream of Size bytes, each Tag, so that a step can be told from another.
TUndoStack::TSnapshot Stream(std::size_t Size, Platform::Byte Tag) {
  return TUndoStack::TSnapshot(Size, Tag);
}

} // namespace

// The steps are kept within a bound on their bytes together, so that a form of large pictures
// does not take gigabytes after a hundred changes. The oldest steps go first; the latest step
// each way stays whatever its size.
TEST(UndoStack, KeepsTheLatestStepsWithinItsBytes) {
  struct Case {
    const char* Name;
    std::size_t Depth, MaxBytes;
    std::vector<std::size_t> Sizes; // of the streams before each change, oldest first
    std::size_t Kept;               // how many of the latest can be undone
  } Cases[] = {
      {"all fit", 100, 1000, {100, 200, 300}, 3},
      {"the sum passes", 100, 1000, {400, 400, 400, 100}, 3},
      {"the sum passes twice", 100, 1000, {400, 400, 400, 900}, 1},
      {"by depth", 2, 1000, {10, 10, 10, 10}, 2},
      {"one larger than the bound", 100, 1000, {10, 5000}, 1},
  };
  for (const Case& C : Cases) {
    TUndoStack Undo(C.Depth, C.MaxBytes);
    for (std::size_t I = 0; I < C.Sizes.size(); ++I)
      Undo.Changing(Stream(C.Sizes[I], static_cast<Platform::Byte>(I)));
    EXPECT_TRUE(Undo.HeldBytes() <= C.MaxBytes || C.Kept == 1) << C.Name;
    std::size_t Undone = 0;
    for (std::size_t I = C.Sizes.size(); I-- > 0;) {
      const auto Back = Undo.Undo(Stream(1, 0xFF));
      if (!Back) break;
      ++Undone;
      EXPECT_EQ(*Back, Stream(C.Sizes[I], static_cast<Platform::Byte>(I))) << C.Name;
    }
    EXPECT_EQ(Undone, C.Kept) << C.Name;
    EXPECT_FALSE(Undo.CanUndo()) << C.Name;
  }
}

TEST(UndoStack, RedoStepsCountAgainstTheSameBytes) {
  TUndoStack Undo(100, 1000);
  Undo.Changing(Stream(300, 1));
  Undo.Changing(Stream(300, 2));
  // Undoing keeps the current stream for redo: 300 + 600 + 600 would pass 1000, so the redo
  // side keeps only its latest step.
  ASSERT_EQ(*Undo.Undo(Stream(600, 3)), Stream(300, 2));
  ASSERT_EQ(*Undo.Undo(Stream(600, 4)), Stream(300, 1));
  EXPECT_LE(Undo.HeldBytes(), 1000u);
  EXPECT_EQ(*Undo.Redo(Stream(300, 5)), Stream(600, 4));
  EXPECT_FALSE(Undo.Redo(Stream(300, 6)).has_value());
  // A new change drops what could have been redone, and its bytes with it.
  Undo.Changing(Stream(10, 7));
  EXPECT_FALSE(Undo.CanRedo());
  EXPECT_EQ(Undo.HeldBytes(), 310u); // 300 kept for undo, 10 new
}
