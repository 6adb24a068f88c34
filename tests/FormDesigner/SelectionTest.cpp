// A multiple selection as people make and use it: Shift- and Ctrl-clicks, the rubber band,
// moves, nudges, deletes and the align tools applying to every selected control, Escape going
// up to the parent, and the component tree listing the form by parent.
#include "DesignerFixture.h"
#include "FormDesigner/ComponentTree.h"
#include "Platform/Windows/Input.h"

using namespace DesignerFixture;

namespace {

const char* const Sheet = R"(object Sheet: TSheetForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 320
  ClientHeight = 240
  object Panel: TLayer
    Left = 16
    Top = 16
    Width = 160
    Height = 120
    object Inner: TLayer
      Left = 8
      Top = 8
      Width = 40
      Height = 40
    end
  end
  object A: TLayer
    Left = 200
    Top = 16
    Width = 40
    Height = 24
  end
  object B: TLayer
    Left = 208
    Top = 64
    Width = 64
    Height = 32
  end
  object C: TLayer
    Left = 200
    Top = 120
    Width = 24
    Height = 48
  end
  object Picker: TOpenDialog
  end
end
)";

class SelectionTest : public DesignerTest {
protected:
  SelectionTest() {
    Open("sheet.dfm", Text(Sheet));
    // Keys go where the person works, the designed form.
    SetFocus(Host->Form().Handle());
  }

  TControl& Named(const std::string& Name) {
    return *dynamic_cast<TControl*>(Host->Form().FindComponent(Name));
  }
  TPoint At(TPoint Client) { return Host->Form().ClientToScreen(Client); }
  void ClickWith(Word Modifier, TPoint Client) {
    Backend.KeyDown(Modifier);
    Backend.Click(At(Client));
    Backend.KeyUp(Modifier);
  }
  void Drag(TPoint From, TPoint To) {
    Backend.MouseDown(At(From));
    Backend.MouseMove(At({(From.X + To.X) / 2, (From.Y + To.Y) / 2}));
    Backend.MouseMove(At(To));
    Backend.MouseUp(At(To));
  }
  void Press(Word Key, std::initializer_list<Word> Modifiers = {}) {
    for (Word M : Modifiers)
      Backend.KeyDown(M);
    Backend.KeyPress(Key, 0);
    for (Word M : Modifiers)
      Backend.KeyUp(M);
  }
  std::vector<std::string> Selected() const { return Host->SelectedNames(); }
  using Names = std::vector<std::string>;
};

TEST_F(SelectionTest, ShiftAndCtrlClicksAddAndTakeAwayOnOneParent) {
  Backend.Click(At({210, 20}));
  ClickWith(VK_SHIFT, {230, 80});
  ClickWith(VK_CONTROL, {210, 130});
  EXPECT_EQ(Selected(), (Names{"A", "B", "C"}));
  ClickWith(VK_SHIFT, {230, 80});
  EXPECT_EQ(Selected(), (Names{"A", "C"}));
  // Inner lies on Panel: it starts a selection of its own.
  ClickWith(VK_SHIFT, {30, 30});
  EXPECT_EQ(Selected(), (Names{"Inner"}));
  // Chosen together by name, the controls on another parent than the first one's are left out.
  Host->SelectMany({"A", "Inner", "B", "Picker"});
  EXPECT_EQ(Selected(), (Names{"A", "B", "Picker"}));
  // A plain click on a selected control keeps the others, to drag them all.
  Host->SelectMany({"A", "B"});
  Backend.Click(At({230, 80}));
  EXPECT_EQ(Selected(), (Names{"A", "B"}));
}

TEST_F(SelectionTest, TheRubberBandSelectsTheControlsItTouchesWhereItWasDrawn) {
  const int Before = Host->Form().ControlCount();
  Drag({190, 8}, {230, 80}); // over A and the corner of B, not C
  EXPECT_EQ(Selected(), (Names{"A", "B"}));
  EXPECT_EQ(Host->Form().ControlCount() - Before, 2 * 8) << "grab marks only, the band is gone";
  // With Ctrl, a band inside a control that takes children selects among its children.
  Backend.KeyDown(VK_CONTROL);
  Drag({100, 100}, {20, 20});
  Backend.KeyUp(VK_CONTROL);
  EXPECT_EQ(Selected(), (Names{"Inner"}));
  // A band that does not grow is a click on the form.
  Drag({300, 220}, {301, 221});
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Host->CanUndo());
}

TEST_F(SelectionTest, MovingAndDeletingApplyToEverySelectedControl) {
  Host->SelectMany({"A", "B"});
  Drag({210, 20}, {226, 28}); // A onto (216, 24) on the grid; B keeps its place beside it
  EXPECT_EQ(Named("A").BoundsRect(), Bounds(216, 24, 40, 24));
  EXPECT_EQ(Named("B").BoundsRect(), Bounds(224, 72, 64, 32));
  EXPECT_EQ(Named("C").BoundsRect(), Bounds(200, 120, 24, 48));
  Press(VK_DELETE);
  EXPECT_EQ(Host->Form().FindComponent("A"), nullptr);
  EXPECT_EQ(Host->Form().FindComponent("B"), nullptr);
  EXPECT_NE(Host->Form().FindComponent("C"), nullptr);
  EXPECT_TRUE(Selected().empty());
  Host->Undo(); // the delete, as one step
  EXPECT_NE(Host->Form().FindComponent("A"), nullptr);
  EXPECT_NE(Host->Form().FindComponent("B"), nullptr);
  Host->Undo(); // the move
  EXPECT_EQ(Named("B").BoundsRect(), Bounds(208, 64, 64, 32));
}

TEST_F(SelectionTest, ArrowKeysNudgeByAPixelOrTheGridAndShiftResizes) {
  const struct {
    Word Key;
    std::initializer_list<Word> Modifiers;
    TRect A, B; // after the key, from A (200, 16, 40 x 24) and B (208, 64, 64 x 32)
  } Cases[] = {
      {VK_RIGHT, {}, Bounds(201, 16, 40, 24), Bounds(209, 64, 64, 32)},
      {VK_UP, {}, Bounds(200, 15, 40, 24), Bounds(208, 63, 64, 32)},
      {VK_DOWN, {VK_CONTROL}, Bounds(200, 24, 40, 24), Bounds(208, 72, 64, 32)},
      {VK_LEFT, {VK_CONTROL}, Bounds(192, 16, 40, 24), Bounds(200, 64, 64, 32)},
      {VK_RIGHT, {VK_SHIFT}, Bounds(200, 16, 41, 24), Bounds(208, 64, 65, 32)},
      {VK_UP, {VK_SHIFT}, Bounds(200, 16, 40, 23), Bounds(208, 64, 64, 31)},
      {VK_LEFT, {VK_SHIFT, VK_CONTROL}, Bounds(200, 16, 32, 24), Bounds(208, 64, 56, 32)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Key);
    Host->SelectMany({"A", "B"});
    Press(C.Key, C.Modifiers);
    EXPECT_EQ(Named("A").BoundsRect(), C.A);
    EXPECT_EQ(Named("B").BoundsRect(), C.B);
    Host->Undo();
    EXPECT_EQ(Named("A").BoundsRect(), Bounds(200, 16, 40, 24));
  }
  // With the form selected the arrows move nothing and leave nothing to undo.
  Host->Select("Sheet");
  const std::vector<Byte> Before = Host->Document().Snapshot();
  ASSERT_FALSE(Host->CanUndo());
  Press(VK_RIGHT);
  EXPECT_EQ(Host->Document().Snapshot(), Before);
  EXPECT_FALSE(Host->CanUndo());
}

TEST_F(SelectionTest, AlignToolsTakeTheFirstSelectedAsReferenceInOneUndoStep) {
  Host->SelectMany({"B", "A", "C"});
  Host->Surface().AlignSelection(TAlignTool::Rights); // B's right edge is 272
  EXPECT_EQ(Named("A").BoundsRect(), Bounds(232, 16, 40, 24));
  EXPECT_EQ(Named("C").BoundsRect(), Bounds(248, 120, 24, 48));
  EXPECT_EQ(Named("B").BoundsRect(), Bounds(208, 64, 64, 32));
  Host->Surface().AlignSelection(TAlignTool::SameWidth);
  EXPECT_EQ(Named("C").Width(), 64);
  Host->Undo();
  Host->Undo();
  EXPECT_EQ(Named("A").BoundsRect(), Bounds(200, 16, 40, 24));
  EXPECT_EQ(Named("C").BoundsRect(), Bounds(200, 120, 24, 48));
}

TEST_F(SelectionTest, FrontAndBackChangeTheStackingOrderThatIsSaved) {
  auto IndexOf = [this](const std::string& Name) {
    for (int I = 0; I < Host->Form().ControlCount(); ++I)
      if (Host->Form().Controls(I)->Name() == Name) return I;
    return -1;
  };
  Host->Select("C");
  Host->Surface().SendSelectionToBack();
  EXPECT_LT(IndexOf("C"), IndexOf("Panel"));
  const std::vector<Byte> Saved = Host->Document().FileBytes();
  const std::string File(Saved.begin(), Saved.end());
  EXPECT_LT(File.find("object C:"), File.find("object Panel:")) << "the saved form lists C first";
  Host->Select("Panel");
  Host->Surface().BringSelectionToFront();
  EXPECT_GT(IndexOf("Panel"), IndexOf("B"));
  EXPECT_GT(IndexOf("Panel"), IndexOf("C"));
}

TEST_F(SelectionTest, EscapeSelectsTheParent) {
  Backend.Click(At({30, 30}));
  ASSERT_EQ(Selected(), (Names{"Inner"}));
  Press(VK_ESCAPE);
  EXPECT_EQ(Selected(), (Names{"Panel"}));
  Press(VK_ESCAPE);
  EXPECT_TRUE(Selected().empty());
  Host->Select("Picker");
  Press(VK_ESCAPE);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectionTest, TheTreeListsEveryComponentByParentAndNoHandles) {
  Backend.Click(At({30, 30})); // handles on Panel must not show in the tree
  std::vector<std::string> Lines;
  for (const TTreeNode& N : ComponentTree(Host->Form()))
    Lines.push_back(std::string(static_cast<std::size_t>(N.Depth) * 2, ' ') +
                    TreeNodeText(*N.Component));
  EXPECT_EQ(Lines, (Names{"Sheet: TSheetForm", "  Panel: TLayer", "    Inner: TLayer",
                          "  A: TLayer", "  B: TLayer", "  C: TLayer", "  Picker: TOpenDialog"}));
}

} // namespace
