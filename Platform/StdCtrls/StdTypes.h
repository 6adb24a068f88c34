#pragma once
// The small types the plain controls share: text alignment and layout, bevel cuts and the
// control border style, their identifiers for form files, and text measuring that needs no
// window.

#include "Platform/Classes/TypeInfo.h"
#include "Platform/Controls/Form.h"
#include "Platform/Graphics/Canvas/Font.h"
#include "Platform/Windows/Input.h" // the virtual key codes

#include <string>

namespace Platform {

enum TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : Byte { tlTop, tlCenter, tlBottom };
enum TBevelCut : Byte { bvNone, bvLowered, bvRaised, bvSpace };
// A control's border: the first two values of the form border style.
using TBorderStyle = TFormBorderStyle;
using TBevelWidth = Integer;

const TEnumInfo& AlignmentEnum();
const TEnumInfo& TextLayoutEnum();
const TEnumInfo& BevelCutEnum();
const TEnumInfo& BorderStyleEnum();

// The DT_ flag of a horizontal alignment.
UINT AlignmentFlags(TAlignment Alignment);

// DrawTextA with DT_CALCRECT in Font on a memory DC: controls measure their text before (and
// without) having a window to draw into. Rect.Right and Rect.Bottom receive the bounds.
void MeasureText(const TFont& Font, const std::string& Text, TRect& Rect, UINT Flags);

// The form a control sits on, or nullptr.
TForm* GetParentForm(TControl* Control);

} // namespace Platform
