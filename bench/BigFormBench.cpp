// The big form (Scene/BigForm.h) painted by the layer controls, beside pixman composing the same
// pixels (a test shows that both sides agree). Full paints and changes of one layer's colour, at
// 10 to 1000 layers on 1920x1080 and at 50 layers on smaller and larger forms.
// Names: {layers,pixman}/bigform/<case>/[<W>x<H>/]<layers>.

#include "BigForm.h"
#include "Report.h"

#include <string>

namespace {

using namespace Platform;
using BigForm::TShape;

void Report(benchmark::State& State, const BigForm::TLayerForm& Big, Int64 Repainted) {
  LayerScene::ReportRepainted(State, Repainted, Big.Scene.FullArea());
  State.counters["held_bytes_per_px"] = Big.HeldBytesPerPixel();
}

void LayersFullPaint(benchmark::State& State, TShape Shape) {
  BigForm::TLayerForm Big(Shape);
  Int64 Repainted = 0;
  for (auto _ : State) {
    // Every layer lies over the backdrop: a change of it repaints the whole form.
    Big.Backdrop->NotifyOverlays(true);
    Repainted = Big.Scene.Paint();
  }
  Report(State, Big, Repainted);
}

void LayersChange(benchmark::State& State, TShape Shape, int Index) {
  BigForm::TLayerForm Big(Shape);
  Tavrel::TLayer* Changed = Big.Layers[static_cast<std::size_t>(Index)];
  Int64 Repainted = 0;
  int Turn = 0;
  for (auto _ : State) {
    Changed->SetColor(BigForm::ChangedTint(++Turn));
    Repainted = Big.Scene.Paint();
  }
  Report(State, Big, Repainted);
}

void PixmanFullPaint(benchmark::State& State, TShape Shape) {
  BigForm::TPixmanForm Pixman(Shape);
  for (auto _ : State) {
    Pixman.Compose(Pixman.FormRect());
    benchmark::ClobberMemory();
  }
  State.counters["repainted_px"] = static_cast<double>(Shape.Width) * Shape.Height;
}

// What the layers repaint when the lowest layer changes colour: its rectangle, composed again.
void PixmanLowestChange(benchmark::State& State, TShape Shape) {
  BigForm::TPixmanForm Pixman(Shape);
  const TRect Area = Pixman.LayerBounds(0);
  int Turn = 0;
  for (auto _ : State) {
    Pixman.SetColor(0, BigForm::ChangedTint(++Turn));
    Pixman.Compose(Area);
    benchmark::ClobberMemory();
  }
  State.counters["repainted_px"] = static_cast<double>(Area.Width()) * Area.Height();
}

std::string ShapeName(const TShape& Shape) {
  const bool Standard = Shape.Width == 1920 && Shape.Height == 1080;
  return (Standard ? "" : std::to_string(Shape.Width) + "x" + std::to_string(Shape.Height) + "/") +
         std::to_string(Shape.Layers);
}

void RegisterShape(const TShape& Shape) {
  const std::string Suffix = "/" + ShapeName(Shape);
  auto Add = [&](const std::string& Name, auto Fn) {
    benchmark::RegisterBenchmark((Name + Suffix).c_str(), Fn)->Unit(benchmark::kMillisecond);
  };
  Add("layers/bigform/full_paint", [Shape](benchmark::State& S) { LayersFullPaint(S, Shape); });
  Add("pixman/bigform/full_paint", [Shape](benchmark::State& S) { PixmanFullPaint(S, Shape); });
  Add("layers/bigform/lowest_change", [Shape](benchmark::State& S) { LayersChange(S, Shape, 0); });
  Add("pixman/bigform/lowest_change",
      [Shape](benchmark::State& S) { PixmanLowestChange(S, Shape); });
}

const bool Registered = [] {
  for (int Layers : {10, 50, 200, 1000})
    RegisterShape({1920, 1080, Layers});
  RegisterShape({640, 480, 50});
  RegisterShape({3840, 2160, 50});
  const TShape Standard{1920, 1080, 50};
  benchmark::RegisterBenchmark("layers/bigform/middle_change/50", [Standard](benchmark::State& S) {
    LayersChange(S, Standard, 24);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("layers/bigform/top_change/50", [Standard](benchmark::State& S) {
    LayersChange(S, Standard, Standard.Layers - 1);
  })->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
