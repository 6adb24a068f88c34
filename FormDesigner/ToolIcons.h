#pragma once
// The 16 x 16 pictures of the designer's align and stacking tools, drawn from the tools
// themselves: two or three boxes laid out as the tool would lay them, the reference box dark,
// with a red guide along the edge or centre they share. The surround is white, drawn as
// transparent by the tool bar's image list.

#include "FormDesigner/AlignTools.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <memory>

namespace TavrelDesigner {

constexpr Platform::Integer ToolIconSide = 16;

std::unique_ptr<Platform::TBitmap> AlignToolIcon(TAlignTool Tool);
// Bring to front (the selected box over the other) or send to back (under it).
std::unique_ptr<Platform::TBitmap> StackingIcon(bool Front);

} // namespace TavrelDesigner
