// The layer controls' painting: a full paint of the demo form, one fade step of a glyph button
// (from the timer tick to the end of the paint pass), and a change of the lowest of N stacked
// layers. Each reports the pixels repainted per pass beside the pixels of a full repaint.
// Names: layers/<case>[/<N>].

#include "LayerScene.h"
#include "Platform/Classes/ComponentStream.h"
#include "Report.h"
#include "Tavrel/HitTimer.h"

#include <memory>
#include <string>

namespace {

using namespace Platform;
using namespace Tavrel;

using LayerScene::TScene;

// The demo form, shown and painted once.
struct TDemo : TScene {
  TDemo() {
    TFileStream File(std::string(TAVREL_SOURCE_DIR) + "/examples/demo.dfm", fmOpenRead);
    ReadComponentFile(File, Form.get());
    Show();
  }
};

void Report(benchmark::State& State, Int64 Repainted, Int64 Full) {
  LayerScene::ReportRepainted(State, Repainted, Full);
}

void FullPaint(benchmark::State& State) {
  TDemo S;
  auto* Backdrop = dynamic_cast<TLayer*>(S.Form->FindComponent("Backdrop"));
  Int64 Repainted = 0;
  for (auto _ : State) {
    // Every layer lies over the backdrop: a change of it repaints all of them.
    Backdrop->NotifyOverlays(true);
    Repainted = S.Paint();
  }
  Report(State, Repainted, S.FullArea());
}

void FadeStep(benchmark::State& State) {
  TDemo S;
  auto* Button = dynamic_cast<TButtonLayer*>(S.Form->FindComponent("Button1"));
  Int64 Repainted = 0;
  for (auto _ : State) {
    State.PauseTiming();
    if (HitTimer()->StepsLeft(Button) <= 1) {
      Button->SetPower(Button->GlyphActive());
      HitTimer()->StartFade(Button);
      S.Paint();
    }
    State.ResumeTiming();
    S.Headless.AdvanceClock(FadeInterval);
    Repainted = S.Paint();
  }
  Report(State, Repainted, S.FullArea());
}

// N transparent layers with soft masks stacked over a bottom layer, each a little smaller.
void StackedChange(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TScene S;
  S.Form->SetBorderStyle(bsNone);
  S.Form->SetBounds(0, 0, 640, 480);
  auto* Bottom = new TLayer(S.Form.get());
  Bottom->SetParent(S.Form.get());
  Bottom->SetBounds(0, 0, 320, 240);
  auto Mask = std::make_unique<TChannel>(Channels::cmAlphaChannel);
  Mask->SetSize({64, 64});
  Mask->SetActive(true);
  for (int Y = 1; Y <= 64; ++Y)
    for (int X = 0; X < 64; ++X)
      Mask->Seek(X, Y)[0] = static_cast<Byte>((X * 4 + Y * 2) & 0xFF);
  for (int I = 0; I < N; ++I) {
    auto* L = new TLayer(S.Form.get());
    L->SetParent(S.Form.get());
    L->SetBounds(I % 40, I % 30, 300 - I % 40, 220 - I % 30);
    L->SetColor(clNone);
    L->SetMaskAlign(Channels::aTile);
    L->SetMask(Mask.get());
  }
  S.Show();
  Int64 Repainted = 0;
  TColor Colour = clRed;
  for (auto _ : State) {
    Colour = Colour == clRed ? clBlue : clRed;
    Bottom->SetColor(Colour);
    Repainted = S.Paint();
  }
  Report(State, Repainted, S.FullArea());
}

// A first paint of N clear layers (Color = clNone), nested each in the one before or stacked as
// siblings over one another: each shows all that lies below it.
void ClearLayersFirstPaint(benchmark::State& State, bool Nested) {
  const int N = static_cast<int>(State.range(0));
  Int64 Repainted = 0, Full = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto S = std::make_unique<TScene>();
    S->Form->SetBorderStyle(bsNone);
    S->Form->SetBounds(0, 0, 640, 480);
    TWinControl* Parent = S->Form.get();
    for (int I = 0; I < N; ++I) {
      const int Step = Nested ? 1 : I;
      auto* L = new TLayer(S->Form.get());
      L->SetParent(Parent);
      L->SetBounds(Step * 2, Step, 600 - Step * 4, 440 - Step * 2);
      L->SetColor(clNone);
      if (I % 4 == 1) L->SetCaption("Ab");
      if (Nested) Parent = L;
    }
    State.ResumeTiming();
    S->Form->Show();
    Repainted = S->Paint();
    Full = S->FullArea();
    State.PauseTiming();
    S.reset();
    State.ResumeTiming();
  }
  Report(State, Repainted, Full);
}

// A first paint of N small clear sibling layers spread over the form, each overlapping its
// neighbours.
void SiblingsFirstPaint(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  Int64 Repainted = 0, Full = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto S = std::make_unique<TScene>(TScreenDescription{1024, 768, 32, 0, 96});
    S->Form->SetBorderStyle(bsNone);
    S->Form->SetBounds(0, 0, 1000, 700);
    for (int I = 0; I < N; ++I) {
      auto* L = new TLayer(S->Form.get());
      L->SetParent(S->Form.get());
      L->SetBounds(I * 7 % 980, I * 13 % 680, 20, 20);
      L->SetColor(I % 3 == 0 ? clNone : static_cast<TColor>(0x102030 * (I % 7)));
    }
    State.ResumeTiming();
    S->Form->Show();
    Repainted = S->Paint();
    Full = S->FullArea();
    State.PauseTiming();
    S.reset();
    State.ResumeTiming();
  }
  Report(State, Repainted, Full);
}

BENCHMARK(FullPaint)->Name("layers/full_paint/demo")->Unit(benchmark::kMillisecond);
BENCHMARK(FadeStep)->Name("layers/fade_step/demo")->Unit(benchmark::kMillisecond);
BENCHMARK(StackedChange)
    ->Name("layers/stacked_change")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClearLayersFirstPaint, nested, true)
    ->Name("layers/clear_nested")
    ->Arg(10)
    ->Arg(22)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClearLayersFirstPaint, stacked, false)
    ->Name("layers/clear_stacked")
    ->Arg(10)
    ->Arg(22)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SiblingsFirstPaint)
    ->Name("layers/siblings")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
