// A big form painted by the layer controls, and the same pixels composed with pixman the way a
// program using pixman directly would. The scene is seeded: a 1920x1080 form, a client-aligned
// image layer stretching the landscape JPEG, and 50 masked layers of 150-600 by 100-400 pixels
// (centred, framed and tiled example masks, tinted and untinted) stacked about three deep.
// Names: layers/bigform/<case>, pixman/bigform/<case>.

#include "LayerScene.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/JpegImage.h"

#include <algorithm>
#include <array>
#include <pixman.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace Tavrel;
using LayerScene::TScene;

constexpr Integer FormWidth = 1920, FormHeight = 1080;
constexpr int LayerCount = 50;

std::string ExamplePath(const std::string& Name) {
  return std::string(TAVREL_SOURCE_DIR) + "/examples/" + Name;
}

// Where a layer lies and what it looks like; the pixman side composes from the same plan.
struct TLayerPlan {
  TRect Bounds;
  int MaskKind; // index into MaskFiles
  TColor Color; // clNone: untinted
};

struct TMaskFile {
  const char* Name;
  Channels::TAligns Align;
};
const std::array<TMaskFile, 3> MaskFiles{{{"masks/soft-disc.bmp", Channels::aCenter},
                                          {"masks/bevel-frame.bmp", Channels::aFrame},
                                          {"masks/diamond-tile.bmp", Channels::aTile}}};
const std::array<TColor, 4> Tints{0x3060C0, 0xC08030, 0x40A040, 0x9040B0};
const TColor ChangedTints[2] = {0x2020E0, 0xE02020};

// Seeded placement inside a central box sized so that the layers cover it about three times.
std::vector<TLayerPlan> PlanLayers() {
  std::mt19937 Random(2026);
  const Integer BoxW = 1660, BoxH = 940;
  const Integer BoxLeft = (FormWidth - BoxW) / 2, BoxTop = (FormHeight - BoxH) / 2;
  std::vector<TLayerPlan> Plans;
  for (int I = 0; I < LayerCount; ++I) {
    const Integer W = 150 + static_cast<Integer>(Random() % 451);
    const Integer H = 100 + static_cast<Integer>(Random() % 301);
    const Integer X = BoxLeft + static_cast<Integer>(Random() % static_cast<unsigned>(BoxW - W));
    const Integer Y = BoxTop + static_cast<Integer>(Random() % static_cast<unsigned>(BoxH - H));
    // The layers that the benchmarks change are tinted, so that a change of colour shows.
    const bool Tinted = I % 2 == 0 || I == 49;
    Plans.push_back({Bounds(X, Y, W, H), I % 3, Tinted ? Tints[Random() % Tints.size()] : clNone});
  }
  return Plans;
}

std::vector<std::unique_ptr<TChannel>> LoadMasks() {
  std::vector<std::unique_ptr<TChannel>> Masks;
  for (const TMaskFile& File : MaskFiles) {
    Masks.push_back(std::make_unique<TChannel>(Channels::cmAlphaChannel));
    Masks.back()->LoadFromFile(ExamplePath(File.Name));
  }
  return Masks;
}

// The form with the backdrop and the planned layers, shown and painted once.
struct TBigForm {
  TScene Scene{TScreenDescription{FormWidth, FormHeight, 32, 0, 96}};
  TImageLayer* Backdrop = nullptr;
  std::vector<TLayer*> Layers;

  TBigForm() {
    TForm& Form = *Scene.Form;
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(0, 0, FormWidth, FormHeight);
    Backdrop = new TImageLayer(&Form);
    Backdrop->SetParent(&Form);
    Backdrop->SetAlign(alClient);
    Backdrop->SetImageAlign(Channels::aStretch);
    Backdrop->Image()->LoadFromFile(ExamplePath("pictures/landscape.jpg"));
    const auto Masks = LoadMasks();
    for (const TLayerPlan& Plan : PlanLayers()) {
      auto* L = new TLayer(&Form);
      L->SetParent(Backdrop);
      L->SetBoundsRect(Plan.Bounds);
      L->SetColor(Plan.Color);
      L->SetMaskAlign(MaskFiles[static_cast<std::size_t>(Plan.MaskKind)].Align);
      L->SetMask(Masks[static_cast<std::size_t>(Plan.MaskKind)].get());
      Layers.push_back(L);
    }
    Scene.Show();
  }

  // Bytes held by the layer controls (caches, masks, pictures) per pixel of their client areas.
  double HeldBytesPerPixel() const {
    double Bytes = static_cast<double>(Backdrop->HeldBytes()), Pixels = 0;
    Pixels += static_cast<double>(Backdrop->ClientWidth()) * Backdrop->ClientHeight();
    for (const TLayer* L : Layers) {
      Bytes += static_cast<double>(L->HeldBytes());
      Pixels += static_cast<double>(L->ClientWidth()) * L->ClientHeight();
    }
    return Bytes / Pixels;
  }
};

void Report(benchmark::State& State, const TBigForm& Big, Int64 Repainted) {
  LayerScene::ReportRepainted(State, Repainted, Big.Scene.FullArea());
  State.counters["held_bytes_per_px"] = Big.HeldBytesPerPixel();
}

void LayersFullPaint(benchmark::State& State) {
  TBigForm Big;
  Int64 Repainted = 0;
  for (auto _ : State) {
    // Every layer lies over the backdrop: a change of it repaints the whole form.
    Big.Backdrop->NotifyOverlays(true);
    Repainted = Big.Scene.Paint();
  }
  Report(State, Big, Repainted);
}

void LayersChange(benchmark::State& State, int Index) {
  TBigForm Big;
  TLayer* Changed = Big.Layers[static_cast<std::size_t>(Index)];
  Int64 Repainted = 0;
  int Turn = 0;
  for (auto _ : State) {
    Changed->SetColor(ChangedTints[Turn ^= 1]);
    Repainted = Big.Scene.Paint();
  }
  Report(State, Big, Repainted);
}

// ---- The pixman side

pixman_color_t PixmanColor(TColor Color) {
  auto Channel = [](TColor C, int Shift) {
    return static_cast<uint16_t>(((C >> Shift) & 0xFF) * 0x101);
  };
  return {Channel(Color, 0), Channel(Color, 8), Channel(Color, 16), 0xFFFF};
}

// Mask value at image column X, row Y (top first).
Byte MaskAt(const TChannel& Mask, Integer X, Integer Y) {
  return *Mask.Seek(X, Y + 1);
}

// The a8 mask of a layer, of its size, with its mask laid out as the layer lays it: centred
// (the tint fills the rest of a tinted layer), repeated from the top-left corner, or spread as a
// frame around the middle row and column.
std::vector<Byte> LaidMask(const TLayerPlan& Plan, const TChannel& Mask, Integer& Stride) {
  const Integer W = Plan.Bounds.Width(), H = Plan.Bounds.Height();
  const Integer MW = Mask.Width(), MH = Mask.Height();
  Stride = (W + 3) & ~3;
  std::vector<Byte> Out(static_cast<std::size_t>(Stride) * H);
  const Channels::TAligns Align = MaskFiles[static_cast<std::size_t>(Plan.MaskKind)].Align;
  const Integer HW = MW / 2, HH = MH / 2;
  auto Frame = [](Integer D, Integer Size, Integer Half, Integer MaskSize) {
    if (D < Half) return D;
    if (D >= Size - Half) return MaskSize - (Size - D);
    return Half;
  };
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      Byte V = 0;
      if (Align == Channels::aTile) {
        V = MaskAt(Mask, X % MW, Y % MH);
      } else if (Align == Channels::aFrame) {
        const Integer V0 = Frame(Y, H, HH, MH);
        V = MaskAt(Mask, Frame(X, W, HW, MW), V0 == HH ? MH - 1 - HH : V0);
      } else {
        const Integer MX = X - (W - MW) / 2, MY = Y - (H - MH) / 2;
        const bool Inside = MX >= 0 && MY >= 0 && MX < MW && MY < MH;
        V = Inside ? MaskAt(Mask, MX, MY) : (Plan.Color != clNone ? 255 : 0);
      }
      Out[static_cast<std::size_t>(Y * Stride + X)] = V;
    }
  return Out;
}

// The backdrop, the layers' masks and tints, and the destination, all as pixman images.
class TPixmanForm {
public:
  TPixmanForm() : FPlans(PlanLayers()), FDest(static_cast<std::size_t>(FormWidth) * FormHeight) {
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
    FBackdrop = pixman_image_create_bits(PIXMAN_x8r8g8b8, Dib.Width(), Dib.Height(),
                                         FPicture.data(), Dib.Width() * 4);
    pixman_transform_t Scale;
    pixman_transform_init_scale(&Scale, pixman_double_to_fixed(double(Dib.Width()) / FormWidth),
                                pixman_double_to_fixed(double(Dib.Height()) / FormHeight));
    pixman_image_set_transform(FBackdrop, &Scale);
    pixman_image_set_filter(FBackdrop, PIXMAN_FILTER_NEAREST, nullptr, 0);
    FTarget = pixman_image_create_bits(PIXMAN_x8r8g8b8, FormWidth, FormHeight, FDest.data(),
                                       FormWidth * 4);
    const auto Masks = LoadMasks();
    FMaskBytes.resize(FPlans.size());
    for (std::size_t I = 0; I < FPlans.size(); ++I) {
      const TLayerPlan& Plan = FPlans[I];
      Integer Stride = 0;
      FMaskBytes[I] = LaidMask(Plan, *Masks[static_cast<std::size_t>(Plan.MaskKind)], Stride);
      FMasks.push_back(
          pixman_image_create_bits(PIXMAN_a8, Plan.Bounds.Width(), Plan.Bounds.Height(),
                                   reinterpret_cast<uint32_t*>(FMaskBytes[I].data()), Stride));
      const pixman_color_t Tint = PixmanColor(Plan.Color == clNone ? clWhite : Plan.Color);
      FTints.push_back(pixman_image_create_solid_fill(&Tint));
    }
  }
  ~TPixmanForm() {
    for (pixman_image_t* Image : FMasks)
      pixman_image_unref(Image);
    for (pixman_image_t* Image : FTints)
      pixman_image_unref(Image);
    pixman_image_unref(FBackdrop);
    pixman_image_unref(FTarget);
  }
  TPixmanForm(const TPixmanForm&) = delete;
  TPixmanForm& operator=(const TPixmanForm&) = delete;

  // The backdrop scaled into Area, then every layer's tint through its mask, lowest first.
  void Compose(const TRect& Area) {
    pixman_image_composite32(PIXMAN_OP_SRC, FBackdrop, nullptr, FTarget, Area.Left, Area.Top, 0, 0,
                             Area.Left, Area.Top, Area.Width(), Area.Height());
    for (std::size_t I = 0; I < FPlans.size(); ++I) {
      TRect R;
      if (!IntersectRect(R, FPlans[I].Bounds, Area)) continue;
      const TRect& B = FPlans[I].Bounds;
      pixman_image_composite32(PIXMAN_OP_OVER, FTints[I], FMasks[I], FTarget, 0, 0, R.Left - B.Left,
                               R.Top - B.Top, R.Left, R.Top, R.Width(), R.Height());
    }
  }
  TRect LayerBounds(int Index) const { return FPlans[static_cast<std::size_t>(Index)].Bounds; }

private:
  std::vector<TLayerPlan> FPlans;
  std::vector<uint32_t> FPicture;
  std::vector<uint32_t> FDest;
  std::vector<std::vector<Byte>> FMaskBytes;
  pixman_image_t* FBackdrop = nullptr;
  pixman_image_t* FTarget = nullptr;
  std::vector<pixman_image_t*> FMasks;
  std::vector<pixman_image_t*> FTints;
};

void PixmanCompose(benchmark::State& State, bool LowestOnly) {
  TPixmanForm Pixman;
  const TRect Area = LowestOnly ? Pixman.LayerBounds(0) : Rect(0, 0, FormWidth, FormHeight);
  for (auto _ : State) {
    Pixman.Compose(Area);
    benchmark::ClobberMemory();
  }
  State.counters["repainted_px"] = static_cast<double>(Area.Width()) * Area.Height();
}

BENCHMARK(LayersFullPaint)->Name("layers/bigform/full_paint")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayersChange, lowest, 0)
    ->Name("layers/bigform/lowest_change")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayersChange, middle, 24)
    ->Name("layers/bigform/middle_change")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayersChange, top, LayerCount - 1)
    ->Name("layers/bigform/top_change")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PixmanCompose, full, false)
    ->Name("pixman/bigform/full_paint")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PixmanCompose, lowest, true)
    ->Name("pixman/bigform/lowest_change")
    ->Unit(benchmark::kMillisecond);

} // namespace
