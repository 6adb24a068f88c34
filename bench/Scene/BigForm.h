#pragma once
// A big form painted by the layer controls, and the same pixels composed with pixman as a program
// using pixman directly would. The scene is seeded: a form of the chosen size, a client-aligned
// image layer stretching the landscape JPEG, and masked layers (centred, framed and tiled example
// masks, tinted and untinted) placed inside a central box. Layer sizes follow the form's size
// (150-600 by 100-400 pixels on 1920x1080), so 50 layers cover the box about three times there.

#include "LayerScene.h"
#include "Platform/Core/DecodeLimits.h"

#include <cstdint>
#include <pixman.h>
#include <vector>

namespace BigForm {

using Platform::Integer;
using Platform::TColor;
using Platform::TRect;

struct TShape {
  Integer Width = 1920, Height = 1080;
  int Layers = 50;
};

// Where a layer lies and what it looks like; the pixman side composes from the same plan.
struct TLayerPlan {
  TRect Bounds;
  int MaskKind;                // index into the example masks
  Channels::TAligns MaskAlign; // how that mask is laid
  TColor Color;                // clNone: untinted
};

std::vector<TLayerPlan> PlanLayers(const TShape& Shape);
// The two colours a changed layer takes in turn; the changed layers are tinted.
TColor ChangedTint(int Turn);

// The form with the backdrop and the planned layers, shown and painted once.
struct TLayerForm {
  // A thousand layers' caches pass the default pixel memory budget, as a program showing such a
  // form would raise it.
  Platform::TDecodeLimitsScope Limits{{.MaxPixelMemory = Platform::Int64(1) << 32}};
  LayerScene::TScene Scene;
  Tavrel::TImageLayer* Backdrop = nullptr;
  std::vector<Tavrel::TLayer*> Layers;

  explicit TLayerForm(const TShape& Shape);
  // Bytes held by the layer controls (caches, masks, pictures) per pixel of their client areas.
  double HeldBytesPerPixel() const;
  // The screen's pixels as x8r8g8b8 words, row by row.
  std::vector<std::uint32_t> Picture() const;
};

// The backdrop, the layers' laid masks and tints, and the destination, all as pixman images.
// Each layer composes by its own rule: a tint goes through the mask (a centred mask's tinted
// layer is filled with the tint around it), an untinted mask lightens above 128 and darkens
// below 127 (white and black through two masks derived from it), and a tinted frame is filled,
// then bevelled as an untinted one.
class TPixmanForm {
public:
  explicit TPixmanForm(const TShape& Shape);
  ~TPixmanForm();
  TPixmanForm(const TPixmanForm&) = delete;
  TPixmanForm& operator=(const TPixmanForm&) = delete;

  // The backdrop scaled into Area, then every layer that meets it, lowest first.
  void Compose(const TRect& Area);
  void SetColor(int Index, TColor Color);
  TRect LayerBounds(int Index) const {
    return FLayers[static_cast<std::size_t>(Index)].Plan.Bounds;
  }
  TRect FormRect() const { return {0, 0, FWidth, FHeight}; }
  const std::vector<std::uint32_t>& Picture() const { return FDest; }

private:
  struct TPixmanLayer {
    TLayerPlan Plan;
    std::vector<Platform::Byte> Tint, Lighten, Darken; // a8 rows, each empty when unused
    pixman_image_t* TintMask = nullptr;
    pixman_image_t* LightenMask = nullptr;
    pixman_image_t* DarkenMask = nullptr;
    pixman_image_t* Colour = nullptr; // solid fill of the tint
  };
  void ComposeLayer(const TPixmanLayer& Layer, const TRect& Area);

  Integer FWidth, FHeight;
  std::vector<std::uint32_t> FPicture, FDest;
  pixman_image_t* FBackdrop = nullptr;
  pixman_image_t* FTarget = nullptr;
  pixman_image_t* FWhite = nullptr;
  pixman_image_t* FBlack = nullptr;
  std::vector<TPixmanLayer> FLayers;
};

} // namespace BigForm
