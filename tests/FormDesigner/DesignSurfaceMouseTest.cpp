// The design surface under a person's mouse: a control placed where a graphic control lies
// goes on that control's parent, the mouse is never kept captured after a button goes up, and
// a click with a pixel of jitter moves nothing.
#include "DesignerFixture.h"
#include "Platform/Windows/Input.h"

using namespace DesignerFixture;

namespace {

const char* const Shelf = R"(object Shelf: TForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 320
  ClientHeight = 240
  object Caption1: TLabel
    Left = 8
    Top = 8
    Width = 100
    Height = 20
    Caption = 'On the form'
  end
  object Box: TPanel
    Left = 8
    Top = 60
    Width = 200
    Height = 150
    object Picture: TImage
      Left = 10
      Top = 10
      Width = 80
      Height = 80
    end
  end
  object Off: TPanel
    Left = 219
    Top = 13
    Width = 60
    Height = 30
  end
end
)";

class DesignSurfaceMouse : public DesignerTest {
protected:
  DesignSurfaceMouse() { Open("shelf.dfm", Text(Shelf)); }

  TControl& Named(const std::string& Name) {
    return *dynamic_cast<TControl*>(Host->Form().FindComponent(Name));
  }
  TPoint At(TPoint Client) { return Host->Form().ClientToScreen(Client); }
  std::string Selected() const {
    return Host->Surface().Selection() ? Host->Surface().Selection()->Name() : "(form)";
  }
};

TEST_F(DesignSurfaceMouse, AControlPlacedOnAGraphicControlGoesOnItsParent) {
  const struct {
    TPoint At;
    const char* Under;
    const char* Parent;
  } Cases[] = {{{20, 16}, "Caption1", "Shelf"}, {{40, 90}, "Picture", "Box"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Under);
    TComponent& Added = Host->Add("TButton", C.At);
    auto& Control = dynamic_cast<TControl&>(Added);
    ASSERT_NE(Control.Parent(), nullptr);
    EXPECT_EQ(Control.Parent()->Name(), C.Parent);
    EXPECT_TRUE(Host->Modified());
  }
}

TEST_F(DesignSurfaceMouse, NoClickLeavesTheMouseCaptured) {
  const TClassInfo* Button = Host->Palette().FindClass("TButton");
  ASSERT_NE(Button, nullptr);
  Host->Surface().SetPlacing(Button);
  Backend.Click(At({150, 20})); // places a button
  EXPECT_EQ(GetCapture(), nullptr) << "after placing";
  Backend.Click(At({300, 230})); // the bare form
  EXPECT_EQ(GetCapture(), nullptr) << "after a click on the form";
  Backend.Click(At({100, 100})); // a control, without moving
  EXPECT_EQ(GetCapture(), nullptr) << "after a click on a control";
}

TEST_F(DesignSurfaceMouse, DragsMoveOnlyPastAFewPixelsAndSnapOnlyTheMovedAxis) {
  // Off lies off the grid (219, 13).
  const struct {
    TPoint To; // from (240, 20)
    TPoint TopLeft;
  } Cases[] = {
      {{241, 21}, {219, 13}},           // one pixel of jitter: nothing moves
      {{238, 20}, {219, 13}},           // two pixels: still a click
      {{251, 20}, {219 + 8, 13}},       // horizontal: Top stays, Left moves by whole grid steps
      {{240, 37}, {219, 13 + 16}},      // vertical: Left stays
      {{270, 45}, {219 + 32, 13 + 24}}, // both
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.To.X << "," << C.To.Y);
    Named("Off").SetBounds(219, 13, 60, 30);
    Backend.MouseDown(At({240, 20}));
    Backend.MouseMove(At(C.To));
    Backend.MouseUp(At(C.To));
    EXPECT_EQ(Selected(), "Off");
    EXPECT_EQ(Named("Off").BoundsRect().TopLeft(), C.TopLeft);
  }
}

} // namespace
