// The designer outlines controls that would show nothing of their own (an empty layer, image
// layer or button layer, or one coloured as its parent), and only those, drawing the outlines
// above everything on the form: a transparent layer over one (Cover over Empty's corner)
// shows it in its ground, and the outline stays over that too.
#include "FormDesigner/DesignOutline.h"

#include "DesignerFixture.h"

using namespace DesignerFixture;

namespace {

const char* const Shapes = R"(object Shapes: TShapesForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 400
  ClientHeight = 100
  Color = clSilver
  object Empty: TLayer
    Left = 10
    Top = 10
    Width = 50
    Height = 50
    Color = clNone
  end
  object AsParent: TLayer
    Left = 70
    Top = 10
    Width = 50
    Height = 50
  end
  object Picture: TImageLayer
    Left = 130
    Top = 10
    Width = 50
    Height = 50
  end
  object Button: TButtonLayer
    Left = 190
    Top = 10
    Width = 50
    Height = 50
  end
  object Red: TLayer
    Left = 250
    Top = 10
    Width = 50
    Height = 50
    Color = clRed
    ParentColor = False
  end
  object Titled: TLayer
    Left = 310
    Top = 10
    Width = 50
    Height = 50
    Color = clNone
    Caption = 'Hi'
  end
  object Cover: TLayer
    Left = 0
    Top = 0
    Width = 40
    Height = 40
    Color = clNone
    Caption = 'c'
  end
end
)";

TEST_F(DesignerTest, ControlsThatShowNothingAreOutlinedAndOthersAreNot) {
  Open("shapes.dfm", Text(Shapes));
  const struct {
    const char* Name;
    bool Outlined;
  } Cases[] = {{"Empty", true}, {"AsParent", true}, {"Picture", true}, {"Button", true},
               {"Red", false},  {"Titled", false},  {"Cover", false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto& Control = *dynamic_cast<TControl*>(Host->Form().FindComponent(C.Name));
    EXPECT_EQ(ShowsNothing(Control), C.Outlined);
    // The outline's first dash at the control's top-left corner.
    const TColor Corner = Backend.Pixel(Host->Form().Handle(), Control.Left() + 1, Control.Top());
    EXPECT_EQ(Corner == ColorToRGB(clGray), C.Outlined) << std::hex << Corner;
  }
}

} // namespace
