/*
 * Draws the tool pictures as filled boxes on white. For an align tool, sample boxes go through
 * AlignRects and the guide is placed from the first box of the result, so the picture follows the
 * tool's own arithmetic. A stacking picture uses two fixed overlapping boxes, and the order of
 * filling them shows which is in front.
 */
#include "FormDesigner/ToolIcons.h"

#include "Platform/Graphics/Canvas/Canvas.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr TColor Reference = clNavy;
constexpr TColor Other = clGray;
constexpr TColor Guide = clRed;

std::unique_ptr<TBitmap> BlankIcon() {
  auto Icon = std::make_unique<TBitmap>();
  Icon->SetPixelFormat(pf24bit);
  Icon->SetSize(ToolIconSide, ToolIconSide);
  Icon->Canvas()->Brush()->SetColor(clWhite);
  Icon->Canvas()->FillRect({0, 0, ToolIconSide, ToolIconSide});
  return Icon;
}

void Fill(TBitmap& Icon, const TRect& R, TColor Color) {
  Icon.Canvas()->Brush()->SetColor(Color);
  Icon.Canvas()->FillRect(R);
}

bool Spacing(TAlignTool Tool) {
  return Tool == TAlignTool::SpaceAcross || Tool == TAlignTool::SpaceDown;
}

// SpaceDown is not listed because SampleBoxes deals with both spacing tools before it asks.
bool Vertical(TAlignTool Tool) {
  return Tool == TAlignTool::Tops || Tool == TAlignTool::Middles || Tool == TAlignTool::Bottoms ||
         Tool == TAlignTool::SameHeight;
}

// Boxes before the tool: stacked for tools that work across, side by side for those that work
// down, and three in a row for spacing.
std::vector<TRect> SampleBoxes(TAlignTool Tool) {
  // The gaps are 1 and 4 pixels, uneven so that the tool has something to even out.
  if (Tool == TAlignTool::SpaceAcross) return {{1, 4, 4, 12}, {5, 4, 8, 12}, {12, 4, 15, 12}};
  if (Tool == TAlignTool::SpaceDown) return {{4, 1, 12, 4}, {4, 5, 12, 8}, {4, 12, 12, 15}};
  // The two boxes differ in size and in position along the axis the tool works on, but stay apart
  // on the other axis, so neither hides the other.
  if (Vertical(Tool)) return {{2, 3, 7, 9}, {9, 6, 14, 14}};
  return {{3, 2, 9, 7}, {6, 9, 14, 14}};
}

// Where the guide runs, as a one-pixel line; empty for tools without one.
TRect GuideLine(TAlignTool Tool, const TRect& Ref) {
  // Edge guides lie just outside the box, since Right and Bottom are exclusive: a box from 3 to 9
  // gets column 2 for Lefts, 6 for Centres and 9 for Rights.
  switch (Tool) {
  case TAlignTool::Lefts:
    return {Ref.Left - 1, 0, Ref.Left, ToolIconSide};
  case TAlignTool::Centres:
    return {Ref.Left + Ref.Width() / 2, 0, Ref.Left + Ref.Width() / 2 + 1, ToolIconSide};
  case TAlignTool::Rights:
    return {Ref.Right, 0, Ref.Right + 1, ToolIconSide};
  case TAlignTool::Tops:
    return {0, Ref.Top - 1, ToolIconSide, Ref.Top};
  case TAlignTool::Middles:
    return {0, Ref.Top + Ref.Height() / 2, ToolIconSide, Ref.Top + Ref.Height() / 2 + 1};
  case TAlignTool::Bottoms:
    return {0, Ref.Bottom, ToolIconSide, Ref.Bottom + 1};
  default:
    return {};
  }
}

} // namespace

std::unique_ptr<TBitmap> AlignToolIcon(TAlignTool Tool) {
  auto Icon = BlankIcon();
  const std::vector<TRect> Boxes = AlignRects(Tool, SampleBoxes(Tool));
  // Box 0 is the reference, so there must be at least one box.
  const TRect Line = GuideLine(Tool, Boxes.front());
  // Filled before the boxes, so a centre guide shows only where no box covers it.
  if (!IsRectEmpty(Line)) Fill(*Icon, Line, Guide);
  // Runs backwards so that the reference box is filled last. The index is tested before it is
  // decremented, which ends the unsigned count at 0.
  for (std::size_t I = Boxes.size(); I-- > 0;)
    Fill(*Icon, Boxes[I], I == 0 || Spacing(Tool) ? Reference : Other);
  return Icon;
}

std::unique_ptr<TBitmap> StackingIcon(bool Front) {
  auto Icon = BlankIcon();
  // The boxes share the square from 6 to 11, which goes to the one filled last.
  const TRect Selected{2, 2, 11, 11};
  const TRect Behind{6, 6, 15, 15};
  if (Front) {
    Fill(*Icon, Behind, Other);
    Fill(*Icon, Selected, Reference);
  } else {
    Fill(*Icon, Selected, Reference);
    Fill(*Icon, Behind, Other);
  }
  return Icon;
}

} // namespace TavrelDesigner
