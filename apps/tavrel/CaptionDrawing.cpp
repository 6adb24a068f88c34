/*
 * Declares the caption options on a command and later draws the parsed result. AddCaptionOptions
 * binds each option to a field of the caller's TCaptionOptions, with a parser that refuses bad
 * values by throwing EArgumentError. DrawCaptionOption reads those fields once parsing is done;
 * fields whose options were not given keep their defaults.
 */
#include "apps/tavrel/CaptionDrawing.h"

#include "Channels/RGBCanvas.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/Text/AnsiCodePage.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"

namespace TavrelCli {

namespace {

Tavrel::TTextFX ParseTextFX(const std::string& Option, const std::string& Text) {
  // The names are compared exactly, so case matters.
  for (auto FX : {Tavrel::tfxNone, Tavrel::tfxShadow, Tavrel::tfxEmboss})
    if (Text == Tavrel::TextFXName(FX)) return FX;
  throw EArgumentError(Option + ": '" + Text + "' is not tfxNone, tfxShadow or tfxEmboss");
}

std::string ParseFontName(const std::string& Option, const std::string& Text) {
  // LF_FACESIZE counts the terminating zero, so the name must be shorter than it. The size is in
  // bytes: a name with accented UTF-8 letters reaches the limit with fewer characters.
  if (Text.empty() || Text.size() >= Platform::LF_FACESIZE)
    throw EArgumentError(Option + ": a font name has 1 to 31 characters");
  return Text;
}

Platform::TColor ParseTextColor(const std::string& Option, const std::string& Text) {
  const Platform::TColor Color = ParseColor(Option, Text);
  // ParseColor accepts "none" for the other colour options, so it is ruled out here.
  if (Color == Platform::clNone) throw EArgumentError(Option + ": none is not a text colour");
  return Color;
}

Tavrel::TTextAlign ParseTextAlign(const std::string& Option, const std::string& Text) {
  const Channels::TAligns Align = ParseAlign(Option, Text);
  // TAligns also holds values that place pictures and masks, such as aTile or aFrame; only those a
  // caption can use go through.
  if (!Channels::IsTextAlign(Align))
    throw EArgumentError(Option + ": '" + Text + "' is not a caption alignment");
  return Align;
}

} // namespace

// Caption must outlive the parsing, since the options write into it.
void AddCaptionOptions(CLI::App& Command, TCaptionOptions& Caption) {
  CLI::Option* Text = AddParsedOption(
      Command, "--text", "TEXT", "the caption, over the whole surface", Caption.Text,
      [](const std::string&, const std::string& Value) { return Value; });
  NeedTogether(
      "Caption (drawn as a layer control draws it, before any mask)", Text,
      {
          AddParsedOption(Command, "--font", "NAME",
                          "font name (default \"MS Sans Serif\", drawn with Liberation Sans)",
                          Caption.FontName, ParseFontName),
          AddParsedOption(Command, "--font-height", "N",
                          "negative: character height, positive: cell height in pixels "
                          "(default -11, 8 points)",
                          Caption.FontHeight,
                          [](const std::string& Option, const std::string& Value) {
                            return static_cast<Platform::Integer>(
                                ParseInteger(Option, Value, -1000, 1000));
                          }),
          AddParsedOption(Command, "--text-color", "C",
                          "the caption's colour, as --color but not none", Caption.Color,
                          ParseTextColor),
          AddParsedOption(Command, "--text-align", "NAME",
                          "aCenter (default), aLeft, aUp, aRight, aDown, aLeftUp, aLeftDown, "
                          "aRightUp, aRightDown",
                          Caption.Align, ParseTextAlign),
          AddParsedOption(Command, "--text-fx", "NAME",
                          "tfxNone (default), tfxShadow (black, 1 pixel down-right) or tfxEmboss "
                          "(also white, 1 pixel up-left)",
                          Caption.FX, ParseTextFX),
      });
}

void DrawCaptionOption(const TCaptionOptions& O, Channels::TRGBChannel& Surface,
                       const Platform::TRect& Clip) {
  // A missing text, an empty one and a surface without a canvas all leave the surface untouched;
  // the canvas is tested before its handle is taken below.
  if (!O.Text || O.Text->empty() || Surface.Canvas() == nullptr) return;
  const Platform::HDC DC = Surface.Canvas()->Handle();
  // Set up before the clip is narrowed, so that the narrower clip ends with this call.
  const Platform::TDCStateGuard Guard(DC);
  Platform::IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  Platform::TFont Font;
  Font.SetName(O.FontName);
  Font.SetHeight(O.FontHeight);
  Font.SetColor(O.Color);
  // The layout uses the full extents, not Clip, so a smaller Clip cuts the caption off without
  // moving it: a centred text stays centred on the surface.
  Tavrel::DrawCaption(*Surface.Canvas(), Surface.Extents(), Platform::Utf8ToAnsi(*O.Text), Font,
                      O.Align, O.FX);
}

} // namespace TavrelCli
