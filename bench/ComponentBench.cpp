// A form of N labels read from its text form, shown and painted headless, then freed: the
// whole life of a large form. Its cost should grow linearly with N (inserting and removing
// one component is constant time).
// Names: components/form_of_labels/<N>.

#include "Host/FormLoader.h"
#include "Host/HeadlessRender.h"
#include "Tavrel/Unit.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace Platform;

std::vector<Byte> FormOfLabels(int Count) {
  std::string Text = "object Form1: TForm\n  ClientWidth = 640\n  ClientHeight = 480\n";
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Text += "  object Label" + N + ": TLabel\n    Left = " + std::to_string(I % 600) +
            "\n    Top = " + std::to_string(I / 600 % 460) + "\n    Caption = 'L" + N +
            "'\n  end\n";
  }
  Text += "end\n";
  return {Text.begin(), Text.end()};
}

void FormOfLabelsLife(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  const std::vector<Byte> Form = FormOfLabels(Count);
  THeadlessBackend Headless;
  Tavrel::TUnitScope Layers;
  for (auto _ : State) {
    TavrelHost::TLoadedForm Loaded = TavrelHost::LoadFormBytes(Form);
    benchmark::DoNotOptimize(TavrelHost::RenderFormHeadless(*Loaded.Form, Headless));
  }
  State.SetComplexityN(Count);
  State.counters["labels"] = Count;
}

} // namespace

BENCHMARK(FormOfLabelsLife)
    ->Name("components/form_of_labels")
    ->Arg(1000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
