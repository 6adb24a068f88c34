#pragma once
// Caption drawing of the layer controls: the text in the content rectangle, placed by the
// caption alignment, with a shadow or an emboss effect. Shared by the layer controls and the
// command line, so that both draw a caption the same way.

#include "Channels/Aligns.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Canvas/Canvas.h"

#include <string>

namespace Tavrel {

using Channels::TTextAlign;

enum TTextFX : std::uint8_t { tfxNone, tfxShadow, tfxEmboss };

// The DrawTextA format for each caption alignment, aCenter .. aRightDown. The top-aligned
// three break lines; the others draw one line, centred or at the bottom. None asks for word
// breaks, DT_NOPREFIX or DT_NOCLIP.
constexpr Platform::UINT CaptionFormats[9] = {
    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE, // aCenter
    Platform::DT_LEFT | Platform::DT_VCENTER | Platform::DT_SINGLELINE,   // aLeft
    Platform::DT_CENTER | Platform::DT_TOP,                               // aUp
    Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_SINGLELINE,  // aRight
    Platform::DT_CENTER | Platform::DT_BOTTOM | Platform::DT_SINGLELINE,  // aDown
    Platform::DT_LEFT | Platform::DT_TOP,                                 // aLeftUp
    Platform::DT_LEFT | Platform::DT_BOTTOM | Platform::DT_SINGLELINE,    // aLeftDown
    Platform::DT_RIGHT | Platform::DT_TOP,                                // aRightUp
    Platform::DT_RIGHT | Platform::DT_BOTTOM | Platform::DT_SINGLELINE,   // aRightDown
};

// The format for Align; an alignment outside aCenter .. aRightDown is taken as aCenter.
Platform::UINT CaptionFormat(TTextAlign Align);

// The identifier ("tfxShadow"), or nullptr outside the enumeration.
const char* TextFXName(TTextFX FX);

// Draws Text (ANSI) into ContentRect: the canvas takes a copy of Font, the background mode
// becomes TRANSPARENT, then with tfxShadow or tfxEmboss the text in black one pixel down and
// right, with tfxEmboss also in white one pixel up and left, and last in the font's colour in
// place.
void DrawCaption(Platform::TCanvas& Canvas, const Platform::TRect& ContentRect,
                 const std::string& Text, const Platform::TFont& Font, TTextAlign Align,
                 TTextFX FX);

} // namespace Tavrel
