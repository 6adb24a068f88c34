#include "apps/tavrel/CaptionDrawing.h"

#include "Channels/RGBCanvas.h"
#include "Platform/Gdi/AnsiCodePage.h"
#include "Platform/Gdi/Clip.h"
#include "Platform/Gdi/DeviceContext.h"
#include "apps/tavrel/Arguments.h"

namespace TavrelCli {

const char* const CaptionHelp =
    R"(  --text TEXT      a caption drawn over the whole surface as a layer control draws it,
                   before any mask is applied
    --font NAME    font name (default "MS Sans Serif", drawn with Liberation Sans)
    --font-height N  negative: character height, positive: cell height in pixels
                   (default -11, 8 points)
    --text-color C the caption's colour, as --color but not none (default black)
    --text-align NAME  aCenter (default), aLeft, aUp, aRight, aDown, aLeftUp, aLeftDown,
                   aRightUp, aRightDown
    --text-fx NAME tfxNone (default), tfxShadow (black, 1 pixel down-right) or tfxEmboss
                   (also white, 1 pixel up-left)
)";

namespace {

Tavrel::TTextFX ParseTextFX(const std::string& Option, const std::string& Text) {
  for (auto FX : {Tavrel::tfxNone, Tavrel::tfxShadow, Tavrel::tfxEmboss})
    if (Text == Tavrel::TextFXName(FX)) return FX;
  throw EArgumentError(Option + ": '" + Text + "' is not tfxNone, tfxShadow or tfxEmboss");
}

} // namespace

bool ParseCaptionOption(const std::string& Option, const std::string& Value, TCaptionOptions& O) {
  if (Option == "--text") {
    O.Text = Value;
    O.HasText = true;
  } else if (Option == "--font") {
    if (Value.empty() || Value.size() >= Platform::LF_FACESIZE)
      throw EArgumentError(Option + ": a font name has 1 to 31 characters");
    O.FontName = Value;
  } else if (Option == "--font-height") {
    O.FontHeight = static_cast<Platform::Integer>(ParseInteger(Option, Value, -1000, 1000));
  } else if (Option == "--text-color") {
    O.Color = ParseColor(Option, Value);
    if (O.Color == Platform::clNone) throw EArgumentError(Option + ": none is not a text colour");
  } else if (Option == "--text-align") {
    O.Align = ParseAlign(Option, Value);
    if (!Channels::IsTextAlign(O.Align))
      throw EArgumentError(Option + ": '" + Value + "' is not a caption alignment");
  } else if (Option == "--text-fx") {
    O.FX = ParseTextFX(Option, Value);
  } else {
    return false;
  }
  return true;
}

void DrawCaptionOption(const TCaptionOptions& O, Channels::TRGBChannel& Surface,
                       const Platform::TRect& Clip) {
  if (!O.HasText || O.Text.empty() || Surface.Canvas() == nullptr) return;
  const Platform::HDC DC = Surface.Canvas()->Handle();
  const Platform::TDCStateGuard Guard(DC);
  Platform::IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  Platform::TFont Font;
  Font.SetName(O.FontName);
  Font.SetHeight(O.FontHeight);
  Font.SetColor(O.Color);
  Tavrel::DrawCaption(*Surface.Canvas(), Surface.Extents(), Platform::Utf8ToAnsi(O.Text), Font,
                      O.Align, O.FX);
}

} // namespace TavrelCli
