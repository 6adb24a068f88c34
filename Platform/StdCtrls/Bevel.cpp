/*
 * Draws a bevel from two colours, one pixel wide each, and publishes its properties. Style picks
 * which colour comes first and Shape picks where the pair goes. Both setters only store the value
 * and invalidate, so the drawing itself is left to Paint, which works from the current size each
 * time.
 */
#include "Platform/StdCtrls/Bevel.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/StdCtrls/Frame3D.h"

namespace Platform {

namespace {

// The names follow the order of TBevelShape, which pairs them with its values.
const TEnumInfo& BevelShapeEnum() {
  static const TEnumInfo Info{
      {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"}};
  return Info;
}

const TEnumInfo& BevelStyleEnum() {
  static const TEnumInfo Info{{"bsLowered", "bsRaised"}};
  return Info;
}

} // namespace

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

const TClassInfo& TBevel::StaticClassInfo() {
  static const TClassInfo Info("TBevel", &TGraphicControl::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TBevel> B(I);
    Published::Align(B);
    Published::ParentShowHint(B);
    B.Enumeration("Shape", BevelShapeEnum(), &TBevel::Shape, &TBevel::SetShape, bsBox);
    Published::ShowHint(B);
    B.Enumeration("Style", BevelStyleEnum(), &TBevel::Style, &TBevel::SetStyle, bsLowered);
    Published::Visible(B);
    B.Creatable();
  });
  return Info;
}

void TBevel::SetShape(TBevelShape Value) {
  // Setting the same shape again causes no repaint.
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* C = Canvas();
  // The first colour is the edge that faces away from the light.
  const TColor Dark = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor Light = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const Integer W = Width(), H = Height();
  TRect R = ClientRect();
  switch (FShape) {
  case bsBox:
    return Frame3D(C, R, Dark, Light, 1);
  // Two outlines offset by one pixel make a groove or ridge: at 50 by 50 they span 0 to 49 and 1
  // to 50. The second is drawn over the first where they cross.
  case bsFrame: {
    TRect Outer{0, 0, W - 1, H - 1};
    Frame3D(C, Outer, Dark, Dark, 1);
    TRect Inner{1, 1, W, H};
    return Frame3D(C, Inner, Light, Light, 1);
  }
  case bsTopLine:
    FillSolid(C, {0, 0, W, 1}, Dark);
    return FillSolid(C, {0, 1, W, 2}, Light);
  case bsBottomLine:
    // Right and bottom bounds are exclusive: with H = 50 this fills row 48, and the next call
    // fills row 49, the last.
    FillSolid(C, {0, H - 2, W, H - 1}, Dark);
    return FillSolid(C, {0, H - 1, W, H}, Light);
  case bsLeftLine:
    FillSolid(C, {0, 0, 1, H}, Dark);
    return FillSolid(C, {1, 0, 2, H}, Light);
  case bsRightLine:
    FillSolid(C, {W - 2, 0, W - 1, H}, Dark);
    return FillSolid(C, {W - 1, 0, W, H}, Light);
  case bsSpacer:
    return;
  }
}

} // namespace Platform
