#pragma once
// The caption options of tavrel composite: a text drawn onto the surface as a layer control
// draws its caption, before any mask is applied.

#include "Channels/RGBChannel.h"
#include "Tavrel/CaptionDrawing.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace TavrelCli {

struct TCaptionOptions {
  std::optional<std::string> Text; // UTF-8 as given; drawn in the ANSI code page
  std::string FontName = "MS Sans Serif";
  Platform::Integer FontHeight = -11;
  Platform::TColor Color = Platform::clWindowText;
  Tavrel::TTextAlign Align = Channels::aCenter;
  Tavrel::TTextFX FX = Tavrel::tfxNone;
};

// Adds --text and the options that shape it (which need --text) to Command, bound to Caption.
void AddCaptionOptions(CLI::App& Command, TCaptionOptions& Caption);

// Draws the caption over the whole surface, if a text was given; nothing outside Clip changes.
void DrawCaptionOption(const TCaptionOptions& O, Channels::TRGBChannel& Surface,
                       const Platform::TRect& Clip);

} // namespace TavrelCli
