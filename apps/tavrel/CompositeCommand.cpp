// tavrel composite: reads a surface, applies luminosity, a mask and a glyph to it exactly as the
// layer controls do, and writes the result.

#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CaptionDrawing.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/PictureIO.h"

#include "Channels/Channels.h"

#include <memory>
#include <optional>
#include <ostream>

namespace TavrelCli {

namespace {

constexpr const char* CompositeHelp = R"(usage: tavrel composite SURFACE -o OUT [options]

Reads SURFACE (a bitmap, JPEG, PNG or icon file; transparent parts over white), composites
into it and writes OUT as PNG (OUT ending in .png) or as a 24-bit bitmap (.bmp). The steps
run in this order:

  --luminosity N   darken (N < 0) or lighten (N > 0) the surface, N from -128 to 127;
                   only the clip rectangle when --clip is given
)";

constexpr const char* CompositeHelpMasks = R"(  --mask FILE      an 8-bit palette bitmap used as an alpha mask, placed into --dest by
                   --align and applied white-alpha (--color none) or tinted with --color
    --align NAME   aFrame, aFrameLeft, aFrameTop, aFrameRight, aFrameBottom, aCenter,
                   aLeft, aUp, aRight, aDown, aLeftUp, aLeftDown, aRightUp, aRightDown,
                   aTile, aScale, aStretch (default aCenter)
    --color C      none (default), #RRGGBB (red first, as in web colours), or a decimal
                   or $-hex colour value whose low byte is red
    --dest L,T,R,B the rectangle the mask is placed into (default the whole surface)
  --glyph FILE     an 8-bit palette bitmap laid onto the surface in its palette colours;
                   with --mask too, through the mask (which must have the glyph's size)
                   instead of applying the mask on its own
    --pos X,Y      where the glyph's top-left pixel lands (default 0,0)
    --power N      glyph intensity from 0 to 255 (default 255)
  --clip L,T,R,B   nothing outside this rectangle changes (default the whole surface)

Errors name the file or argument at fault; the exit status is then 2 and OUT is not
written (an existing OUT is left as it was).
)";

struct TCompositeOptions {
  std::string Surface, Output, Mask, Glyph;
  std::optional<long> Luminosity;
  Channels::TAligns Align = Channels::aCenter;
  Platform::TColor Color = Platform::clNone;
  std::optional<Platform::TRect> Dest, Clip;
  Platform::TPoint Pos{0, 0};
  Platform::Byte Power = 255;
  TCaptionOptions Caption;
};

// Reads the options; raises EArgumentError for anything it cannot use.
TCompositeOptions ParseOptions(const std::vector<std::string>& Args) {
  TCompositeOptions O;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A.size() < 2 || A[0] != '-') {
      if (!O.Surface.empty()) throw EArgumentError("unexpected argument '" + A + "'");
      O.Surface = A;
      continue;
    }
    if (I + 1 >= Args.size()) throw EArgumentError(A + ": a value is missing");
    const std::string& V = Args[++I];
    if (A == "-o" || A == "--output") O.Output = V;
    else if (A == "--luminosity") O.Luminosity = ParseInteger(A, V, -128, 127);
    else if (A == "--mask") O.Mask = V;
    else if (A == "--align") O.Align = ParseAlign(A, V);
    else if (A == "--color") O.Color = ParseColor(A, V);
    else if (A == "--dest") O.Dest = ParseRect(A, V);
    else if (A == "--glyph") O.Glyph = V;
    else if (A == "--pos") O.Pos = ParsePoint(A, V);
    else if (A == "--power") O.Power = static_cast<Platform::Byte>(ParseInteger(A, V, 0, 255));
    else if (A == "--clip") O.Clip = ParseRect(A, V);
    else if (!ParseCaptionOption(A, V, O.Caption))
      throw EArgumentError("unknown option '" + A + "' (see tavrel composite --help)");
  }
  if (O.Surface.empty()) throw EArgumentError("no SURFACE given (see tavrel composite --help)");
  if (O.Output.empty()) throw EArgumentError("no output given: -o OUT");
  return O;
}

std::unique_ptr<Channels::TChannel> LoadChannel(const std::string& FileName,
                                                Channels::TChannelMode Mode) {
  auto Channel = std::make_unique<Channels::TChannel>(Mode);
  try {
    Channel->LoadFromFile(FileName);
  } catch (const Platform::EFileStreamError&) {
    throw; // the message names the file already
  } catch (const Platform::Exception& E) {
    throw Platform::Exception(FileName + ": " + E.Message());
  }
  return Channel;
}

void Composite(const TCompositeOptions& O, Channels::TRGBChannel& Surface) {
  const Platform::TRect Clip = O.Clip.value_or(Surface.Extents());
  if (O.Luminosity) {
    const auto Amount = static_cast<Platform::ShortInt>(*O.Luminosity);
    if (O.Clip)
      Surface.LuminosityRect(Clip, Amount);
    else
      Surface.Luminosity(Amount);
  }
  DrawCaptionOption(O.Caption, Surface, Clip);
  std::unique_ptr<Channels::TChannel> Mask, Glyph;
  if (!O.Mask.empty()) Mask = LoadChannel(O.Mask, Channels::cmAlphaChannel);
  if (!O.Glyph.empty()) Glyph = LoadChannel(O.Glyph, Channels::cmColorChannel);
  if (Mask && !Glyph)
    Surface.AlphaChannelAlign(Clip, O.Dest.value_or(Surface.Extents()), O.Color, Mask.get(),
                              O.Align);
  if (Glyph && Mask) {
    if (Glyph->Size() != Mask->Size())
      throw EArgumentError("--mask: the mask must have the glyph's size to mask it");
    Surface.AlphaColorChannel(Clip, O.Pos, Glyph.get(), Mask.get(), O.Power);
  } else if (Glyph) {
    Surface.ColorChannel(Clip, O.Pos, Glyph.get(), O.Power);
  }
}

} // namespace

int RunComposite(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (!Args.empty() && (Args[0] == "--help" || Args[0] == "-h")) {
    Out << CompositeHelp << CaptionHelp << CompositeHelpMasks;
    return ExitOk;
  }
  try {
    const TCompositeOptions O = ParseOptions(Args);
    Channels::TRGBChannel Surface;
    try {
      LoadSurface(O.Surface, Surface);
    } catch (const Platform::EFileStreamError&) {
      throw;
    } catch (const Platform::Exception& E) {
      throw Platform::Exception(O.Surface + ": " + E.Message());
    }
    Composite(O, Surface);
    SaveSurface(O.Output, Surface);
    return ExitOk;
  } catch (const Platform::Exception& E) {
    Err << "tavrel composite: " << E.Message() << "\n";
    return ExitUsage;
  }
}

} // namespace TavrelCli
