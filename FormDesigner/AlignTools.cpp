/*
 * Lines up, resizes and spaces rectangles, with one table that ties each tool to its name and
 * hint. The lookups by tool and by name both search that table, and the tool list is built from
 * it, so the table's order is the list's order. AlignRects passes the spacing tools to one
 * template, given accessors for the axis in question, and works out the others from the first
 * rectangle.
 */
#include "FormDesigner/AlignTools.h"

#include <algorithm>
#include <numeric>
#include <strings.h>

namespace TavrelDesigner {

using namespace Platform;

namespace {

struct TToolText {
  TAlignTool Tool;
  const char* Name;
  const char* Hint;
};

constexpr TToolText ToolTexts[] = {
    {TAlignTool::Lefts, "lefts", "Align lefts"},
    {TAlignTool::Centres, "centres", "Align centres"},
    {TAlignTool::Rights, "rights", "Align rights"},
    {TAlignTool::Tops, "tops", "Align tops"},
    {TAlignTool::Middles, "middles", "Align middles"},
    {TAlignTool::Bottoms, "bottoms", "Align bottoms"},
    {TAlignTool::SameWidth, "same-width", "Make the same width"},
    {TAlignTool::SameHeight, "same-height", "Make the same height"},
    {TAlignTool::SpaceAcross, "space-across", "Space evenly across"},
    {TAlignTool::SpaceDown, "space-down", "Space evenly down"},
};

// The search result is dereferenced without a test, so a new tool needs a row in the table before
// its name or hint is asked for.
const TToolText& TextOf(TAlignTool Tool) {
  return *std::find_if(std::begin(ToolTexts), std::end(ToolTexts),
                       [Tool](const TToolText& T) { return T.Tool == Tool; });
}

TRect MovedTo(const TRect& R, Integer Left, Integer Top) {
  return Bounds(Left, Top, R.Width(), R.Height());
}

// Equal gaps along one axis: Start and Extent read a rectangle's position and size on it, Place
// gives a rectangle a new position there.
template <class TStart, class TExtent, class TPlace>
void SpaceEvenly(std::vector<TRect>& Rects, TStart Start, TExtent Extent, TPlace Place) {
  // Indexes are sorted, not the rectangles, so each result can go back to the place its rectangle
  // was given in. The stable sort keeps rectangles with equal starts in their given order.
  std::vector<std::size_t> Order(Rects.size());
  std::iota(Order.begin(), Order.end(), std::size_t{0});
  std::stable_sort(Order.begin(), Order.end(),
                   [&](std::size_t A, std::size_t B) { return Start(Rects[A]) < Start(Rects[B]); });
  const TRect& First = Rects[Order.front()];
  const TRect& Last = Rects[Order.back()];
  Integer Sizes = 0;
  for (const TRect& R : Rects)
    Sizes += Extent(R);
  // The space left between the two outermost starts and the last one's far edge. Widths of 10 at
  // 0, 15 and 50 leave 60 - 30 = 30, so the middle one goes to 0 + 10 + 15 = 25. When the
  // rectangles overlap this is negative, and they are spaced with equal overlaps instead.
  const Integer Free = Start(Last) + Extent(Last) - Start(First) - Sizes;
  const Integer Gaps = static_cast<Integer>(Rects.size()) - 1;
  Integer Before = 0;
  std::vector<TRect> Spaced = Rects;
  for (Integer I = 0; I <= Gaps; ++I) {
    const std::size_t Index = Order[static_cast<std::size_t>(I)];
    // Multiplying before dividing spreads the remainder: 5 over two gaps gives offsets 0, 2 and 5.
    // At the last index the whole of Free is added, which puts that rectangle exactly where it
    // was.
    Spaced[Index] = Place(Rects[Index], Start(First) + Before + Free * I / Gaps);
    Before += Extent(Rects[Index]);
  }
  Rects = std::move(Spaced);
}

} // namespace

const std::vector<TAlignTool>& AlignTools() {
  // Built on the first call and kept, so the reference returned stays valid for later callers.
  static const std::vector<TAlignTool> Tools = [] {
    std::vector<TAlignTool> All;
    for (const TToolText& T : ToolTexts)
      All.push_back(T.Tool);
    return All;
  }();
  return Tools;
}

const char* AlignToolName(TAlignTool Tool) {
  return TextOf(Tool).Name;
}

std::string AlignToolHint(TAlignTool Tool) {
  return TextOf(Tool).Hint;
}

std::optional<TAlignTool> FindAlignTool(const std::string& Name) {
  for (const TToolText& T : ToolTexts)
    if (strcasecmp(T.Name, Name.c_str()) == 0) return T.Tool;
  return std::nullopt;
}

std::vector<TRect> AlignRects(TAlignTool Tool, std::vector<TRect> Rects) {
  const bool Spacing = Tool == TAlignTool::SpaceAcross || Tool == TAlignTool::SpaceDown;
  // This also keeps front() off an empty list and the division by Gaps off zero.
  if (Rects.size() < (Spacing ? 3u : 2u)) return Rects;
  const TRect Ref = Rects.front();
  const Integer CentreX = Ref.Left + Ref.Width() / 2;
  const Integer CentreY = Ref.Top + Ref.Height() / 2;
  if (Tool == TAlignTool::SpaceAcross) {
    SpaceEvenly(
        Rects, [](const TRect& R) { return R.Left; }, [](const TRect& R) { return R.Width(); },
        [](const TRect& R, Integer Left) { return MovedTo(R, Left, R.Top); });
    return Rects;
  }
  if (Tool == TAlignTool::SpaceDown) {
    SpaceEvenly(
        Rects, [](const TRect& R) { return R.Top; }, [](const TRect& R) { return R.Height(); },
        [](const TRect& R, Integer Top) { return MovedTo(R, R.Left, Top); });
    return Rects;
  }
  // The reference goes through the loop as well and comes out unchanged, since each formula gives
  // back its own position or size.
  for (TRect& R : Rects) {
    switch (Tool) {
    case TAlignTool::Lefts:
      R = MovedTo(R, Ref.Left, R.Top);
      break;
    case TAlignTool::Centres:
      // Both halves are rounded down: a reference at 10 and 25 wide has its centre at 22, and a
      // control 10 wide then starts at 17.
      R = MovedTo(R, CentreX - R.Width() / 2, R.Top);
      break;
    case TAlignTool::Rights:
      R = MovedTo(R, Ref.Right - R.Width(), R.Top);
      break;
    case TAlignTool::Tops:
      R = MovedTo(R, R.Left, Ref.Top);
      break;
    case TAlignTool::Middles:
      R = MovedTo(R, R.Left, CentreY - R.Height() / 2);
      break;
    case TAlignTool::Bottoms:
      R = MovedTo(R, R.Left, Ref.Bottom - R.Height());
      break;
    case TAlignTool::SameWidth:
      // Only the right edge moves; the left edge stays as the anchor.
      R.Right = R.Left + Ref.Width();
      break;
    case TAlignTool::SameHeight:
      R.Bottom = R.Top + Ref.Height();
      break;
    default:
      break;
    }
  }
  return Rects;
}

} // namespace TavrelDesigner
