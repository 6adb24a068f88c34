#pragma once
// Random stacks of layer controls on a form, and random run-time changes to them, for the test
// that compares a changed form with a fresh render of its final state. Everything is drawn from
// a seeded generator: a seed rebuilds the same stack with the same masks, glyphs and pictures,
// and a change carries the numbers it was drawn with, so any sublist of changes replays exactly.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Form.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Tavrel/Tavrel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace RandomStacks {

using TRandom = std::mt19937;

struct TChange {
  enum TKind {
    ckVisible,
    ckBounds,
    ckColor,
    ckMask,
    ckMaskAlign,
    ckGlyph,
    ckCaption,
    ckCaptionFX,
    ckCaptionAlign,
    ckOffset,
    ckOuter,
    ckImage,
    ckImageAlign,
    ckBringToFront,
    ckSendToBack,
    ckHover, // the mouse over a control, then away, and some time passes
    ckPaint, // the pending paints happen now
    ckFormColor,
    ckAutoSize,
    ckScale,
    ckPanelBounds,
    ckPanelColor,
    ckPanelVisible,
    ckFormFont,
    ckKinds
  };
  TKind Kind = ckPaint;
  // The control changed: an index into the stack, taken modulo its size.
  std::uint32_t Target = 0;
  // Raw numbers that the change maps to its values when it is applied.
  std::array<std::uint32_t, 4> Args{};
};

// Four pictures of random sizes: a bitmap of coloured blocks, one with alpha (0 and 255
// included), a JPEG file and a metafile that leaves parts of itself undrawn.
std::vector<std::unique_ptr<Platform::TGraphic>> RandomPictures(TRandom& Random);

// A random list of 1 to MaxCount changes.
std::vector<TChange> RandomChanges(TRandom& Random, int MaxCount);

class TStack {
public:
  // Fills Form (a shown or not yet shown form) with a random stack: layers, image layers and
  // glyph buttons, some nested, with masks of every alignment, colours and clNone, captions
  // with effects, offsets, glyphs and pictures (bitmaps with and without alpha, JPEGs at every
  // scale, metafiles that leave parts undrawn; sized to them or not), and one panel among them.
  // A crowded stack has a hundred or so small controls, most of them siblings.
  TStack(Platform::TForm& Form, unsigned Seed, bool Crowded = false);

  // Applies a change at run time, through the controls' setters and the mouse and clock of the
  // backend; returns what it did, for a failure report.
  std::string Apply(const TChange& Change, Platform::THeadlessBackend& Backend);

  // Where the mouse rests, outside every form.
  static Platform::TPoint Away() { return {1000, 750}; }

private:
  Tavrel::TLayer* AddLayer(Platform::TWinControl* Parent);
  void AddSibling();
  void Decorate(Tavrel::TLayer& Layer);
  Platform::TRect RandomBounds(const Platform::TWinControl& Parent, std::uint32_t A,
                               std::uint32_t B, std::uint32_t C, std::uint32_t D) const;
  void KeepStoredMeaning(Tavrel::TImageLayer* Image, bool NewPicture);
  std::string ChangeFormFont(const TChange& Change);
  std::string Hover(Tavrel::TLayer& Layer, const TChange& Change,
                    Platform::THeadlessBackend& Backend);
  std::uint32_t Next() { return FRandom(); }

  Platform::TForm& FForm;
  TRandom FRandom;
  Platform::Integer FMaxSize = 0; // of a control's sides; 0: its parent's
  std::vector<Tavrel::TLayer*> FLayers;
  std::vector<std::unique_ptr<Channels::TChannel>> FMasks;
  std::vector<std::unique_ptr<Channels::TChannel>> FGlyphs;
  std::vector<std::unique_ptr<Platform::TGraphic>> FPictures;
  Platform::TWinControl* FPanel = nullptr;
};

} // namespace RandomStacks
