// The design surface under the mouse and the keyboard: clicks select instead of acting, drags
// move and resize on the grid (Alt to ignore it), the palette's class is placed by a click,
// and every change can be undone and redone.
#include "DesignerFixture.h"
#include "Platform/StdCtrls/Edit.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/Input.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Tavrel.h"

using namespace DesignerFixture;

namespace {

const char* const Board = R"(object Board: TBoardForm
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
    Color = clGreen
    ParentColor = False
    object Inner: TLayer
      Left = 8
      Top = 8
      Width = 40
      Height = 40
    end
  end
  object Field: TEdit
    Left = 200
    Top = 200
    Width = 100
    Height = 21
    Text = 'typed here'
  end
end
)";

class DesignSurfaceTest : public DesignerTest {
protected:
  DesignSurfaceTest() { Open("board.dfm", Text(Board)); }

  TControl& Named(const std::string& Name) {
    return *dynamic_cast<TControl*>(Host->Form().FindComponent(Name));
  }
  TPoint At(TPoint Client) { return Host->Form().ClientToScreen(Client); }
  void Drag(TPoint From, TPoint To) {
    Backend.MouseDown(At(From));
    Backend.MouseMove(At(To));
    Backend.MouseUp(At(To));
  }
  std::string Selected() const {
    return Host->Surface().Selection() ? Host->Surface().Selection()->Name() : "(form)";
  }
};

TEST_F(DesignSurfaceTest, AClickSelectsTheInnermostControlThere) {
  const struct {
    TPoint Point;
    const char* Expected;
  } Cases[] = {
      {{30, 30}, "Inner"}, {{100, 100}, "Panel"}, {{250, 205}, "Field"}, {{300, 20}, "(form)"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Expected);
    Backend.Click(At(C.Point));
    EXPECT_EQ(Selected(), C.Expected);
  }
}

TEST_F(DesignSurfaceTest, GrabHandlesSitOnTheSelectionsCornersAboveItsSiblings) {
  Backend.Click(At({100, 100}));
  ASSERT_EQ(Selected(), "Panel");
  // The top-left handle is centred on the panel's corner (16, 16) and is black; the panel's
  // own colour shows just inside, past the handle.
  EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), 16, 16), clBlack);
  EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), 175, 135), clBlack);
  EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), 96, 16), clBlack);
  EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), 20, 60), ColorToRGB(clGreen));
  Backend.Click(At({300, 20}));
  EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), 16, 16), ColorToRGB(clGreen));
}

TEST_F(DesignSurfaceTest, AHandleShowsWholeWhereItsControlsContainerEnds) {
  Backend.Click(At({30, 30}));
  ASSERT_EQ(Selected(), "Inner");
  Host->Surface().MoveSelection(-8, -8); // to the panel's corner (16, 16)
  PaintWindowTree(Host->Form().Handle());
  // The top-left handle (14..18) reaches past the panel onto the form.
  for (const TPoint P : {TPoint{14, 14}, TPoint{16, 16}, TPoint{18, 14}})
    EXPECT_EQ(Backend.Pixel(Host->Form().Handle(), P.X, P.Y), clBlack) << P.X << "," << P.Y;
}

// The window system reports a drag of the form's frame as many moves or resizes.
TEST_F(DesignSurfaceTest, ADragOfTheFormsFrameIsOneStepToUndo) {
  TForm& Form = Host->Form();
  const Integer Width = Form.ClientWidth(), Left = Form.Left();
  for (const Integer Step : {8, 16, 24}) {
    InputWindowResized(Form.Handle(), Width + Step, Form.ClientHeight());
    Backend.AdvanceClock(30);
  }
  ASSERT_EQ(Host->Form().ClientWidth(), Width + 24);
  Backend.AdvanceClock(3000); // a drag of its own, later
  const TPoint Client = Form.ClientToScreen({0, 0});
  InputWindowMoved(Form.Handle(), Client.X + 40, Client.Y);
  ASSERT_EQ(Host->Form().Left(), Left + 40);
  Host->Undo();
  EXPECT_EQ(Host->Form().Left(), Left);
  EXPECT_EQ(Host->Form().ClientWidth(), Width + 24);
  Host->Undo();
  EXPECT_EQ(Host->Form().ClientWidth(), Width);
  EXPECT_FALSE(Host->CanUndo());
}

TEST_F(DesignSurfaceTest, ClicksAndKeysDoNotReachTheDesignedControls) {
  auto& Field = dynamic_cast<TEdit&>(Named("Field"));
  Backend.Click(At({250, 205}));
  Backend.KeyPress('X', 'x');
  EXPECT_EQ(Field.Text(), "typed here");
  EXPECT_EQ(Selected(), "Field");
}

TEST_F(DesignSurfaceTest, DraggingMovesOnTheGridAndAltIgnoresIt) {
  Drag({100, 100}, {103, 106}); // 3 and 6 pixels: the left edge stays at 16, the top goes to 24
  EXPECT_EQ(Named("Panel").BoundsRect(), Bounds(16, 24, 160, 120));
  Backend.KeyDown(VK_MENU);
  Drag({100, 108}, {103, 109});
  Backend.KeyUp(VK_MENU);
  EXPECT_EQ(Named("Panel").BoundsRect(), Bounds(19, 25, 160, 120));
}

TEST_F(DesignSurfaceTest, DraggingAHandleResizesFromItsSide) {
  Backend.Click(At({100, 100}));
  // The bottom-right handle's centre is the panel's last pixel (175, 135).
  Drag({175, 135}, {190, 150}); // right 176 + 15 -> 192, bottom 136 + 15 -> 152
  EXPECT_EQ(Named("Panel").BoundsRect(), (TRect{16, 16, 192, 152}));
  Drag({16, 84}, {2, 84}); // the left handle: 16 - 14 -> 0
  EXPECT_EQ(Named("Panel").BoundsRect(), (TRect{0, 16, 192, 152}));
}

TEST_F(DesignSurfaceTest, APaletteClassIsPlacedByTheNextClickAndNamedInTurn) {
  const TClassInfo* Layer = Host->Palette().FindClass("TLayer");
  ASSERT_NE(Layer, nullptr);
  Host->Surface().SetPlacing(Layer);
  Backend.Click(At({203, 43}));
  Host->Surface().SetPlacing(Layer);
  Backend.Click(At({30, 30})); // on Inner, which takes children: it goes there
  Host->Add("TImageLayer", {250, 100});
  EXPECT_EQ(Host->Surface().Placing(), nullptr);

  TControl& First = Named("Layer1");
  EXPECT_EQ(First.Parent(), &Host->Form());
  EXPECT_EQ(First.BoundsRect().TopLeft(), (TPoint{200, 40}));
  TControl& Second = Named("Layer2");
  EXPECT_EQ(Second.Parent(), &Named("Inner"));
  EXPECT_EQ(Second.BoundsRect().TopLeft(), (TPoint{8, 8})); // (30, 30) is (6, 6) on Inner
  EXPECT_EQ(Selected(), "ImageLayer1");
  EXPECT_TRUE(Named("ImageLayer1").ComponentState() & csDesigning);
  EXPECT_THROW(Host->Add("TNoSuchControl", {0, 0}), EComponentError);
}

TEST_F(DesignSurfaceTest, DeletingTakesTheControlsOnTheSelectionAndSparesTheForm) {
  Backend.Click(At({100, 100}));
  Backend.KeyPress(VK_DELETE, 0);
  EXPECT_EQ(Host->Form().FindComponent("Panel"), nullptr);
  EXPECT_EQ(Host->Form().FindComponent("Inner"), nullptr);
  EXPECT_EQ(Selected(), "(form)");
  EXPECT_THROW(Host->Surface().DeleteSelection(), EInvalidOperation);
  EXPECT_NE(Host->Form().FindComponent("Field"), nullptr);
}

TEST_F(DesignSurfaceTest, UndoAndRedoWalkBackAndForthThroughTheChanges) {
  const std::vector<Byte> Start = Host->Document().Snapshot();
  Drag({100, 100}, {116, 100});
  const std::vector<Byte> Moved = Host->Document().Snapshot();
  Host->Add("TLayer", {200, 40});
  ASSERT_TRUE(Host->CanUndo());

  Backend.KeyDown(VK_CONTROL);
  Backend.KeyPress('Z', 0);
  Backend.KeyUp(VK_CONTROL);
  EXPECT_EQ(Host->Document().Snapshot(), Moved);
  EXPECT_EQ(Host->Form().FindComponent("Layer1"), nullptr);
  Host->Undo();
  EXPECT_EQ(Host->Document().Snapshot(), Start);
  EXPECT_FALSE(Host->CanUndo());
  EXPECT_FALSE(Host->Modified());

  Host->Redo();
  Host->Redo();
  EXPECT_NE(Host->Form().FindComponent("Layer1"), nullptr);
  EXPECT_EQ(Named("Panel").Left(), 32);
  EXPECT_FALSE(Host->CanRedo());
  // The restored form is designed like the first: a click still selects.
  Backend.Click(At({250, 205}));
  EXPECT_EQ(Selected(), "Field");
}

TEST_F(DesignSurfaceTest, AFailedChangeLeavesNothingToUndo) {
  Host->Select("Panel");
  EXPECT_THROW(Host->SetProperty("Color", "clNoSuchColour"), EPropertyError);
  EXPECT_THROW(Host->SetProperty("NoSuchProperty", "1"), EPropertyError);
  EXPECT_FALSE(Host->CanUndo());
  EXPECT_FALSE(Host->Modified());
}

} // namespace
