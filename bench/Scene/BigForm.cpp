/*
 * Builds one picture, masked layers over a stretched photograph, in two ways: as a form of layer
 * controls and as plain pixman composites. PlanLayers is the common source of bounds, masks and
 * colours, and depends on the shape alone, so both forms built from one shape hold the same layers
 * in the same order. TLayerForm creates the controls, shows them and can read the result back as
 * pixels. TPixmanForm does its costly work in the constructor, where it turns each mask into ready
 * weights; after that Compose redraws an area from the backdrop upwards, and SetColor takes effect
 * at the next Compose.
 */
#include "BigForm.h"

#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Tavrel/MaskSampling.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace BigForm {

using namespace Platform;
using namespace Tavrel;

namespace {

std::string ExamplePath(const std::string& Name) {
  return std::string(TAVREL_SOURCE_DIR) + "/examples/" + Name;
}

// A mask together with the alignment it is drawn with. A plan's MaskKind is an index into
// MaskFiles and equally into the result of LoadMasks, so the two must keep the same order.
struct TMaskFile {
  const char* Name;
  Channels::TAligns Align;
};
const std::array<TMaskFile, 3> MaskFiles{{{"masks/soft-disc.bmp", Channels::aCenter},
                                          {"masks/bevel-frame.bmp", Channels::aFrame},
                                          {"masks/diamond-tile.bmp", Channels::aTile}}};
// Red is in the lowest byte: 0x3060C0 is red C0, green 60, blue 30.
const std::array<TColor, 4> Tints{0x3060C0, 0xC08030, 0x40A040, 0x9040B0};

std::vector<std::unique_ptr<TChannel>> LoadMasks() {
  std::vector<std::unique_ptr<TChannel>> Masks;
  for (const TMaskFile& File : MaskFiles) {
    Masks.push_back(std::make_unique<TChannel>(Channels::cmAlphaChannel));
    Masks.back()->LoadFromFile(ExamplePath(File.Name));
  }
  return Masks;
}

// The product is formed in 64 bits before the division, which rounds towards zero: 1660 on a form
// 1280 wide gives 1106.
Integer Scaled(Integer Value, Integer Size, Integer Reference) {
  return static_cast<Integer>(static_cast<Int64>(Value) * Size / Reference);
}

// Multiplying by 0x101 repeats the byte, so C0 becomes C0C0 and FF becomes FFFF, full strength in
// pixman's 16-bit channels. The caller owns the image.
pixman_image_t* SolidFill(TColor Color) {
  auto Channel = [Color](int Shift) {
    return static_cast<uint16_t>(((Color >> Shift) & 0xFF) * 0x101);
  };
  const pixman_color_t C{Channel(0), Channel(8), Channel(16), 0xFFFF};
  return pixman_image_create_solid_fill(&C);
}

// The image uses Bytes in place, so the vector must outlive it and must not be resized. An empty
// vector gives null, which marks a mask the layer does not have.
pixman_image_t* A8Image(std::vector<Byte>& Bytes, Integer Width, Integer Height, Integer Stride) {
  if (Bytes.empty()) return nullptr;
  return pixman_image_create_bits(PIXMAN_a8, Width, Height,
                                  reinterpret_cast<uint32_t*>(Bytes.data()), Stride);
}

void Unref(pixman_image_t* Image) {
  if (Image != nullptr) pixman_image_unref(Image);
}

} // namespace

std::vector<TLayerPlan> PlanLayers(const TShape& Shape) {
  // Sizes and the box are those of a 1920x1080 form, scaled to the form's size.
  auto X = [&](Integer V) { return Scaled(V, Shape.Width, 1920); };
  auto Y = [&](Integer V) { return Scaled(V, Shape.Height, 1080); };
  // The fixed seed makes the plan repeatable. Each layer takes five numbers in a fixed order, so
  // reordering these statements changes every plan.
  std::mt19937 Random(2026);
  const Integer BoxW = X(1660), BoxH = Y(940);
  const Integer BoxLeft = (Shape.Width - BoxW) / 2, BoxTop = (Shape.Height - BoxH) / 2;
  std::vector<TLayerPlan> Plans;
  for (int I = 0; I < Shape.Layers; ++I) {
    const Integer W = X(150 + static_cast<Integer>(Random() % 451));
    const Integer H = Y(100 + static_cast<Integer>(Random() % 301));
    // The layer stays inside the box. The remainder needs BoxW > W and BoxH > H; at 1920x1080 the
    // widest layer is 600 in a box of 1660, which leaves 1060 positions.
    const Integer L = BoxLeft + static_cast<Integer>(Random() % static_cast<unsigned>(BoxW - W));
    const Integer T = BoxTop + static_cast<Integer>(Random() % static_cast<unsigned>(BoxH - H));
    // The layers that the benchmarks change (the lowest, the middle and the top one) are
    // tinted, so that a change of colour shows.
    const bool Tinted = I % 2 == 0 || I == Shape.Layers - 1;
    // Drawn for clear layers too, so that whether a layer is tinted does not shift the numbers of
    // those after it.
    const TColor Tint = Tints[Random() % Tints.size()];
    const TMaskFile& File = MaskFiles[static_cast<std::size_t>(I % 3)];
    Plans.push_back({Bounds(L, T, W, H), I % 3, File.Align, Tinted ? Tint : clNone});
  }
  return Plans;
}

// Even turns give a red, odd turns a blue. Neither is among Tints, so even the first change alters
// a planned colour.
TColor ChangedTint(int Turn) {
  return Turn % 2 == 0 ? 0x2020E0 : 0xE02020;
}

TLayerForm::TLayerForm(const TShape& Shape)
    : Scene(TScreenDescription{Shape.Width, Shape.Height, 32, 0, 96}) {
  TForm& Form = *Scene.Form;
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(0, 0, Shape.Width, Shape.Height);
  Backdrop = new TImageLayer(&Form);
  Backdrop->SetParent(&Form);
  Backdrop->SetAlign(alClient);
  Backdrop->SetImageAlign(Channels::aStretch);
  Backdrop->Image()->LoadFromFile(ExamplePath("pictures/landscape.jpg"));
  const auto Masks = LoadMasks();
  for (const TLayerPlan& Plan : PlanLayers(Shape)) {
    auto* L = new TLayer(&Form);
    // The backdrop fills the borderless form from its origin, so the plan's bounds serve unchanged
    // as positions within it.
    L->SetParent(Backdrop);
    L->SetBoundsRect(Plan.Bounds);
    L->SetColor(Plan.Color);
    L->SetMaskAlign(Plan.MaskAlign);
    L->SetMask(Masks[static_cast<std::size_t>(Plan.MaskKind)].get());
    Layers.push_back(L);
  }
  Scene.Show();
}

// Overlapping layers each add their full area, so this is bytes per layer pixel, not per pixel of
// the form.
double TLayerForm::HeldBytesPerPixel() const {
  double Bytes = static_cast<double>(Backdrop->HeldBytes()), Pixels = 0;
  Pixels += static_cast<double>(Backdrop->ClientWidth()) * Backdrop->ClientHeight();
  for (const TLayer* L : Layers) {
    Bytes += static_cast<double>(L->HeldBytes());
    Pixels += static_cast<double>(L->ClientWidth()) * L->ClientHeight();
  }
  return Bytes / Pixels;
}

// Rows hold blue, green, red; bytes 10 20 30 (hex) become 0x302010, with the top byte zero.
std::vector<std::uint32_t> TLayerForm::Picture() const {
  const auto Shot = Scene.Headless.Snapshot(Scene.Form->Handle());
  std::vector<std::uint32_t> Out;
  Out.reserve(static_cast<std::size_t>(Shot->Width()) * Shot->Height());
  for (Integer Y = 0; Y < Shot->Height(); ++Y) {
    const Byte* Row = Shot->ScanLine(Y);
    for (Integer X = 0; X < Shot->Width(); ++X, Row += 3)
      Out.push_back(Row[0] | Row[1] << 8 | Row[2] << 16);
  }
  return Out;
}

TPixmanForm::TPixmanForm(const TShape& Shape)
    : FWidth(Shape.Width), FHeight(Shape.Height),
      FDest(static_cast<std::size_t>(Shape.Width) * Shape.Height) {
  TJPEGImage Jpeg;
  Jpeg.LoadFromFile(ExamplePath("pictures/landscape.jpg"));
  const TDibSection& Dib = *Jpeg.Dib();
  FPicture.resize(static_cast<std::size_t>(Dib.Width()) * Dib.Height());
  for (Integer Y = 0; Y < Dib.Height(); ++Y) {
    const Byte* Row = Dib.ScanLine(Y);
    for (Integer X = 0; X < Dib.Width(); ++X)
      FPicture[static_cast<std::size_t>(Y * Dib.Width() + X)] =
          Row[3 * X] | Row[3 * X + 1] << 8 | Row[3 * X + 2] << 16 | 0xFF000000u;
  }
  FBackdrop = pixman_image_create_bits(PIXMAN_x8r8g8b8, Dib.Width(), Dib.Height(), FPicture.data(),
                                       Dib.Width() * 4);
  // Destination pixel X takes source pixel X * SourceWidth / Width, rounded down, as a stretch
  // does: pixman samples at pixel centres, so the centre's half step is taken back.
  const double SX = double(Dib.Width()) / FWidth, SY = double(Dib.Height()) / FHeight;
  pixman_transform_t Scale;
  pixman_transform_init_scale(&Scale, pixman_double_to_fixed(SX), pixman_double_to_fixed(SY));
  // The translation applies after the scale. The extra 1/4096 keeps a position that falls exactly
  // on a whole pixel from being rounded to the one before: at a scale of 0.5, X = 4 samples just
  // above 2 and takes pixel 2.
  pixman_transform_translate(&Scale, nullptr, pixman_double_to_fixed(-SX / 2 + 1.0 / 4096),
                             pixman_double_to_fixed(-SY / 2 + 1.0 / 4096));
  pixman_image_set_transform(FBackdrop, &Scale);
  pixman_image_set_filter(FBackdrop, PIXMAN_FILTER_NEAREST, nullptr, 0);
  FTarget = pixman_image_create_bits(PIXMAN_x8r8g8b8, FWidth, FHeight, FDest.data(), FWidth * 4);
  FWhite = SolidFill(clWhite);
  FBlack = SolidFill(clBlack);

  // Needed only while the weights below are computed; the layers keep their own bytes.
  const auto Masks = LoadMasks();
  const std::vector<TLayerPlan> Plans = PlanLayers(Shape);
  FLayers.resize(Plans.size());
  for (std::size_t I = 0; I < Plans.size(); ++I) {
    TPixmanLayer& L = FLayers[I];
    L.Plan = Plans[I];
    const TChannel& Mask = *Masks[static_cast<std::size_t>(L.Plan.MaskKind)];
    const Integer W = L.Plan.Bounds.Width(), H = L.Plan.Bounds.Height();
    // Pixman wants rows in whole 32-bit words: a width of 150 takes 152 bytes.
    const Integer Stride = (W + 3) & ~3;
    const std::size_t Size = static_cast<std::size_t>(Stride) * H;
    const bool Frame = Channels::IsFrameAlign(L.Plan.MaskAlign);
    // A tinted layer paints its colour through the mask. A clear layer, or one with a frame mask,
    // instead lightens and darkens what is under it.
    const bool Tinted = L.Plan.Color != clNone && !Frame;
    if (Tinted)
      L.Tint.assign(Size, 0);
    else {
      L.Lighten.assign(Size, 0);
      L.Darken.assign(Size, 0);
    }
    for (Integer Y = 0; Y < H; ++Y)
      for (Integer X = 0; X < W; ++X) {
        const std::size_t At = static_cast<std::size_t>(Y * Stride + X);
        // No value means that the mask does not cover this pixel; outside the tinted case both
        // weights then stay 0 and the pixel is unchanged.
        const auto M = MaskPixelAt(Mask, Rect(0, 0, W, H), L.Plan.MaskAlign, {X, Y});
        if (Tinted) {
          // Around a placed mask the tint fills the layer.
          L.Tint[At] = M.value_or(255);
        } else if (M && *M > 128) {
          // Lightening by M - 128 is white over the pixel at twice that weight; darkening to
          // M / 128 of the pixel is black over it at the rest.
          L.Lighten[At] = static_cast<Byte>(std::min(255, 2 * (*M - 128)));
        } else if (M && *M < 127) {
          // M = 64 gives black a weight of 127, leaving about half the pixel; M = 0 gives 255, all
          // black. 127 and 128 are neutral and set neither weight.
          L.Darken[At] = static_cast<Byte>(255 - 2 * *M);
        }
      }
    L.TintMask = A8Image(L.Tint, W, H, Stride);
    L.LightenMask = A8Image(L.Lighten, W, H, Stride);
    L.DarkenMask = A8Image(L.Darken, W, H, Stride);
    L.Colour = L.Plan.Color != clNone ? SolidFill(L.Plan.Color) : nullptr;
  }
}

// The images are released here, before the members that hold their bytes are destroyed.
TPixmanForm::~TPixmanForm() {
  for (TPixmanLayer& L : FLayers) {
    Unref(L.TintMask);
    Unref(L.LightenMask);
    Unref(L.DarkenMask);
    Unref(L.Colour);
  }
  Unref(FWhite);
  Unref(FBlack);
  Unref(FBackdrop);
  Unref(FTarget);
}

// Only the fill is replaced. The weights stay as the constructor made them, so the layer is still
// drawn in the same way.
void TPixmanForm::SetColor(int Index, TColor Color) {
  TPixmanLayer& L = FLayers[static_cast<std::size_t>(Index)];
  Unref(L.Colour);
  L.Plan.Color = Color;
  L.Colour = SolidFill(Color);
}

void TPixmanForm::ComposeLayer(const TPixmanLayer& Layer, const TRect& Area) {
  TRect R;
  const TRect& B = Layer.Plan.Bounds;
  if (!IntersectRect(R, B, Area)) return;
  // The mask offset is counted from the layer's corner, so a partial repaint meets the same mask
  // pixels as a full one: a layer at 100 repainted from 130 starts at mask column 30.
  auto Through = [&](pixman_op_t Op, pixman_image_t* Source, pixman_image_t* Mask) {
    pixman_image_composite32(Op, Source, Mask, FTarget, 0, 0, R.Left - B.Left, R.Top - B.Top,
                             R.Left, R.Top, R.Width(), R.Height());
  };
  if (Layer.TintMask != nullptr) {
    Through(PIXMAN_OP_OVER, Layer.Colour, Layer.TintMask);
    return;
  }
  // A coloured frame layer is filled first, so the two passes below shade its own colour and not
  // the backdrop.
  if (Layer.Colour != nullptr) Through(PIXMAN_OP_SRC, Layer.Colour, nullptr);
  Through(PIXMAN_OP_OVER, FWhite, Layer.LightenMask);
  Through(PIXMAN_OP_OVER, FBlack, Layer.DarkenMask);
}

// Copying the backdrop first wipes the earlier result, so repeated calls do not build up. Pixels
// outside Area keep their old contents.
void TPixmanForm::Compose(const TRect& Area) {
  pixman_image_composite32(PIXMAN_OP_SRC, FBackdrop, nullptr, FTarget, Area.Left, Area.Top, 0, 0,
                           Area.Left, Area.Top, Area.Width(), Area.Height());
  for (const TPixmanLayer& Layer : FLayers)
    ComposeLayer(Layer, Area);
}

} // namespace BigForm
