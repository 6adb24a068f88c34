#pragma once
// The align and size tools of a multiple selection, as plain rectangle arithmetic. The first
// rectangle is the reference (the control selected first): the others line up with its edges
// or centre, or take its width or height. Spacing evenly keeps the outermost two where they
// are (by their left or top edge) and puts equal gaps between all of them, in their order on
// the form.

#include "Platform/Core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace TavrelDesigner {

enum class TAlignTool {
  Lefts,
  Centres,
  Rights,
  Tops,
  Middles,
  Bottoms,
  SameWidth,
  SameHeight,
  SpaceAcross,
  SpaceDown
};

// Every tool, in the order the tool bar shows them.
const std::vector<TAlignTool>& AlignTools();
// "lefts", "centres", ..., "same-width", "space-across": the names the command line takes.
const char* AlignToolName(TAlignTool Tool);
std::optional<TAlignTool> FindAlignTool(const std::string& Name);
// What the tool bar's hint says: "Align lefts", "Space evenly across".
std::string AlignToolHint(TAlignTool Tool);

// The rectangles after the tool, in the order given. Fewer than two rectangles (three for the
// spacing tools) come back unchanged.
std::vector<Platform::TRect> AlignRects(TAlignTool Tool, std::vector<Platform::TRect> Rects);

} // namespace TavrelDesigner
