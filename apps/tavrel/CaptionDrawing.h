#pragma once
// The caption options of tavrel composite: a text drawn onto the surface as a layer control
// draws its caption, before any mask is applied.

#include "Channels/RGBChannel.h"
#include "Tavrel/CaptionDrawing.h"

#include <string>

namespace TavrelCli {

struct TCaptionOptions {
  std::string Text; // UTF-8 as given; drawn in the ANSI code page
  bool HasText = false;
  std::string FontName = "MS Sans Serif";
  Platform::Integer FontHeight = -11;
  Platform::TColor Color = Platform::clWindowText;
  Tavrel::TTextAlign Align = Channels::aCenter;
  Tavrel::TTextFX FX = Tavrel::tfxNone;
};

// The help lines of the caption options.
extern const char* const CaptionHelp;

// True if Option is a caption option, whose Value it then stores; raises EArgumentError for a
// value it cannot use.
bool ParseCaptionOption(const std::string& Option, const std::string& Value, TCaptionOptions& O);

// Draws the caption over the whole surface, if a text was given; nothing outside Clip changes.
void DrawCaptionOption(const TCaptionOptions& O, Channels::TRGBChannel& Surface,
                       const Platform::TRect& Clip);

} // namespace TavrelCli
