// tavrel composite: reads a surface, applies luminosity, a caption, a mask and a glyph to it
// exactly as the layer controls do, and writes the result.

#include "Channels/Channels.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CaptionDrawing.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/InputFiles.h"
#include "apps/tavrel/PictureIO.h"
#include "apps/tavrel/PictureOutput.h"

#include <memory>
#include <optional>

namespace TavrelCli {

namespace {

constexpr TCommandText CompositeText = {
    "composite",
    "composite masks, glyphs and captions into a picture, as the layer controls do",
    R"(Reads SURFACE (a bitmap, JPEG, PNG, icon or metafile; transparent parts over white, a
metafile played over white at its own size or --size), composites into it and writes OUT as
PNG, a 24-bit bitmap or JPEG (by --format or OUT's extension). The steps
run in the order the groups below are listed: luminosity, caption, mask, glyph.)",
    R"(Errors name the file or argument at fault, and OUT is not written (an existing OUT is left
as it was).

Example, a shadowed caption and a bevel frame over a photograph:
  tavrel composite examples/pictures/landscape.jpg --text "&Layered && shadowed" \
    --font Arial --font-height -36 --text-color '#FFFFFF' --text-fx tfxShadow \
    --mask examples/masks/bevel-frame.bmp --align aFrame --dest 8,8,472,312 -o out.png)",
};

// A surface of 16384 x 16384 pixels takes 768 MiB; larger ones are refused as arguments.
constexpr long MaxSurfaceSide = 16384;

// Filled by the parser and read by RunComposite. An empty Mask or Glyph name means the option was
// not given; an unset Dest or Clip stands for the whole surface, an unset Size for the picture's
// own.
struct TCompositeOptions {
  std::string Surface, Output, Mask, Glyph;
  TPictureOutput Picture;
  // Unset skips the step altogether, which is why this is not simply 0 by default.
  std::optional<long> Luminosity;
  Channels::TAligns Align = Channels::aCenter;
  Platform::TColor Color = Platform::clNone;
  std::optional<Platform::TRect> Dest, Clip;
  std::optional<Platform::TPoint> Size;
  Platform::TPoint Pos{0, 0};
  Platform::Byte Power = 255;
  TCaptionOptions Caption;
  TBudgetOptions Budget;
};

// Reads a mask or glyph file into a new channel that the caller owns. The test for an empty
// channel runs inside AgainstFile as well, so that its error goes the same way as a failed load.
std::unique_ptr<Channels::TChannel> LoadChannel(const std::string& FileName,
                                                Channels::TChannelMode Mode) {
  auto Channel = std::make_unique<Channels::TChannel>(Mode);
  AgainstFile(InputDisplayName(FileName), [&] {
    Channel->LoadFromFileStream(*OpenInput(FileName));
    // The library composites an empty channel as nothing; asked for on purpose, it is a mistake.
    if (!Channel->Active())
      throw Platform::Exception("the channel in it is empty, so there is nothing to composite");
  });
  return Channel;
}

// Changes Surface in place, each step working on the pixels the one before it left. The order
// therefore shows in the result: luminosity does not touch the caption's colours, while a mask or
// glyph is laid over the caption.
void Composite(const TCompositeOptions& O, Channels::TRGBChannel& Surface) {
  const Platform::TRect Clip = O.Clip.value_or(Surface.Extents());
  if (O.Luminosity) {
    // The parser has already held the number to -128..127, so narrowing it to a signed byte loses
    // nothing.
    const auto Amount = static_cast<Platform::ShortInt>(*O.Luminosity);
    if (O.Clip)
      Surface.LuminosityRect(Clip, Amount);
    else
      Surface.Luminosity(Amount);
  }
  DrawCaptionOption(O.Caption, Surface, Clip);
  // Both files are loaded before either is composited, and a null pointer then stands for an
  // option that was not given. The branches below choose by these two pointers.
  std::unique_ptr<Channels::TChannel> Mask, Glyph;
  if (!O.Mask.empty()) Mask = LoadChannel(O.Mask, Channels::cmAlphaChannel);
  if (!O.Glyph.empty()) Glyph = LoadChannel(O.Glyph, Channels::cmColorChannel);
  // A mask on its own is the one case that uses Dest, Align and Color.
  if (Mask && !Glyph)
    Surface.AlphaChannelAlign(Clip, O.Dest.value_or(Surface.Extents()), O.Color, Mask.get(),
                              O.Align);
  // With both, the mask works on the glyph rather than on the surface, so the two must match in
  // size: a 64 x 64 glyph with a 64 x 32 mask is refused. Each file may be fine by itself; it is
  // their combination on the command line that is wrong, hence EArgumentError and exit status 2.
  if (Glyph && Mask) {
    if (Glyph->Size() != Mask->Size())
      throw EArgumentError("--mask: the mask must have the glyph's size to mask it");
    Surface.AlphaColorChannel(Clip, O.Pos, Glyph.get(), Mask.get(), O.Power);
  } else if (Glyph) {
    Surface.ColorChannel(Clip, O.Pos, Glyph.get(), O.Power);
  }
}

// Puts the cheap checks before the loading, and the writing last: an exception from any earlier
// step leaves before WritePicture, so an existing output file is not touched.
int RunComposite(const TCompositeOptions& O) {
  // A named local, so that it lives until the function returns and spans the loading of the
  // surface, mask and glyph as well as the painting. It must stay above the first load.
  const Platform::TDecodeLimitsScope Budget(CommandDecodeLimits(O.Budget));
  // Chosen before anything is read, so that an output name or format that is refused costs no
  // decoding.
  const TPictureFormat Format = ChoosePictureFormat(O.Output, O.Picture);
  // Each of the three names may be "-", but the standard input can be read to its end only once.
  CheckOneStandardInput({O.Surface, O.Mask, O.Glyph});
  Channels::TRGBChannel Surface;
  AgainstFile(InputDisplayName(O.Surface), [&] { LoadSurface(O.Surface, Surface, O.Size); });
  Composite(O, Surface);
  WritePicture(*Surface.Bitmap(), O.Output, Format, O.Picture);
  return ExitOk;
}

// Declares --mask and the options that place and tint it. They need --mask, so --align alone is a
// usage error instead of being silently ignored.
void AddMaskOptions(CLI::App& Command, TCompositeOptions& O) {
  CLI::Option* Mask =
      Command
          .add_option("--mask", O.Mask,
                      "an 8-bit palette bitmap used as an alpha mask, placed into --dest by "
                      "--align and applied white-alpha (--color none) or tinted with --color")
          ->type_name("FILE");
  NeedTogether(
      "Mask", Mask,
      {
          AddParsedOption(
              Command, "--align", "NAME",
              "aFrame, aFrameLeft, aFrameTop, aFrameRight, aFrameBottom, aCenter, aLeft, "
              "aUp, aRight, aDown, aLeftUp, aLeftDown, aRightUp, aRightDown, aTile, "
              "aScale, aStretch (default aCenter)",
              O.Align, ParseAlign),
          AddParsedOption(Command, "--color", "C",
                          "none (default), clRed or another cl... name, #RRGGBB (red first, as in "
                          "web colours), or the $00BBGGRR or decimal form of form files",
                          O.Color, ParseColor),
          AddParsedOption(Command, "--dest", "L,T,R,B",
                          "the rectangle the mask is placed into (default the whole surface)",
                          O.Dest, ParseRect),
      });
}

// Must be called after AddMaskOptions: the loop at the end looks up --align, --color and --dest by
// name, and get_option throws for an option that is not yet declared.
void AddGlyphOptions(CLI::App& Command, TCompositeOptions& O) {
  CLI::Option* Glyph =
      Command
          .add_option("--glyph", O.Glyph,
                      "an 8-bit palette bitmap laid onto the surface in its palette colours; "
                      "with --mask too, through the mask (which must have the glyph's size)")
          ->type_name("FILE");
  NeedTogether("Glyph", Glyph,
               {
                   AddParsedOption(Command, "--pos", "X,Y",
                                   "where the glyph's top-left pixel lands (default 0,0)", O.Pos,
                                   ParsePoint),
                   AddParsedOption(Command, "--power", "N",
                                   "glyph intensity from 0 to 255 (default 255)", O.Power,
                                   [](const std::string& Option, const std::string& Text) {
                                     // The range check comes before the cast; otherwise 256 would
                                     // wrap to 0 and turn full intensity into none.
                                     return static_cast<Platform::Byte>(
                                         ParseInteger(Option, Text, 0, 255));
                                   }),
               });
  // A glyph is placed by --pos; what places a mask on its own does nothing then.
  for (const char* MaskPlacing : {"--align", "--color", "--dest"})
    Command.get_option(MaskPlacing)->excludes(Glyph);
}

} // namespace

// Declares the options in the order help shows them and returns the action to run after parsing.
// The order of the compositing steps is fixed in Composite, not by the order of options here or on
// the command line.
TCommand AddCompositeCommand(CLI::App& Program) {
  // Shared because the parser's callbacks keep plain references into this object after the
  // function has returned. Only the returned action owns it then, so the TCommand must be kept
  // until parsing is done.
  const auto O = std::make_shared<TCompositeOptions>();
  CLI::App* Command = AddCommandParser(Program, CompositeText);
  Command
      ->add_option("SURFACE", O->Surface,
                   "the picture to composite into (- for the standard input)")
      ->required();
  AddOutputOption(*Command, O->Output, "the picture to write (.png, .bmp, .jpg)")->required();
  AddParsedOption(*Command, "--size", "WxH",
                  "the surface's size: SURFACE is drawn stretched to it (a metafile is played at "
                  "it); default the picture's own size",
                  O->Size, [](const std::string& Option, const std::string& Text) {
                    // Limits each side, not the area, before any surface of that size is made.
                    return ParseSize(Option, Text, MaxSurfaceSide);
                  });
  AddPictureOutputOptions(*Command, O->Picture);
  AddParsedOption(*Command, "--luminosity", "N",
                  "darken (N < 0) or lighten (N > 0) the surface, N from -128 to 127; only the "
                  "clip rectangle when --clip is given",
                  O->Luminosity,
                  [](const std::string& Option, const std::string& Text) {
                    return ParseInteger(Option, Text, -128, 127);
                  })
      ->group("Luminosity");
  AddCaptionOptions(*Command, O->Caption);
  AddMaskOptions(*Command, *O);
  AddGlyphOptions(*Command, *O);
  AddParsedOption(*Command, "--clip", "L,T,R,B",
                  "nothing outside this rectangle changes (default the whole surface)", O->Clip,
                  ParseRect);
  AddBudgetOptions(*Command, O->Budget);
  // Copying the shared pointer into the action is what keeps the options alive; capturing by
  // reference would leave it dangling on return.
  return {Command, [O](std::ostream&, std::ostream&) { return RunComposite(*O); }};
}

} // namespace TavrelCli
