#pragma once
// The small types the plain controls share: text alignment and layout, bevel cuts and the
// control border style, their identifiers for form files, and text measuring that needs no
// window.

#include "Platform/Classes/TypeInfo.h"
#include "Platform/Controls/Form.h"
#include "Platform/Graphics/Font.h"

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

namespace Platform {

// Virtual key codes the plain controls react to.
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_DELETE = 0x2E;

} // namespace Platform
