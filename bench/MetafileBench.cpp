// Playing metafiles: a few files of the shared metafile corpus (clip art, a test sheet of every
// primitive, a chart of lines and text, bitmaps in records) played onto an 800 x 600 bitmap and
// at their natural size over white, as `tavrel composite` does. Figures are pictures a second.
// Names: metafile/play/<file>/800x600 and metafile/play/<file>/natural. Without the corpus
// (TAVREL_SHARED_DIR) each run reports an error and measures nothing.

#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Platform;

const char* const Files[] = {"wmf/fulltest.wmf", "wmf/sample.wmf", "emf/test-040.emf",
                             "emf/test-088.emf", "emf/test-165.emf"};

std::unique_ptr<TMetafile> Load(const std::string& Name) {
  const auto Path = std::filesystem::path(TAVREL_SHARED_DIR) / "corpus" / "metafiles" / Name;
  if (!std::filesystem::exists(Path)) return nullptr;
  auto M = std::make_unique<TMetafile>();
  M->LoadFromFile(Path.string());
  return M;
}

void PlayAt(benchmark::State& State, const std::string& Name) {
  const auto M = Load(Name);
  if (!M) {
    State.SkipWithError("no metafile corpus");
    return;
  }
  TBitmap Target;
  Target.SetSize(800, 600);
  for (auto _ : State) {
    for (Integer Y = 0; Y < 600; ++Y)
      std::memset(Target.ScanLine(Y), 0xFF, Target.Handle()->Stride());
    Target.Canvas()->StretchDraw(Rect(0, 0, 800, 600), M.get());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations());
}

void PlayNatural(benchmark::State& State, const std::string& Name) {
  const auto M = Load(Name);
  if (!M) {
    State.SkipWithError("no metafile corpus");
    return;
  }
  for (auto _ : State) {
    // A fresh copy decodes afresh: the picture keeps its playback once made.
    TMetafile Copy;
    Copy.Assign(M.get());
    benchmark::DoNotOptimize(Copy.Dib());
  }
  State.SetItemsProcessed(State.iterations());
}

void Register() {
  for (const char* File : Files) {
    const std::string Prefix = std::string("metafile/play/").append(File);
    benchmark::RegisterBenchmark((Prefix + "/800x600").c_str(), PlayAt, std::string(File))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((Prefix + "/natural").c_str(), PlayNatural, std::string(File))
        ->Unit(benchmark::kMillisecond);
  }
}

const int Registered = (Register(), 0);

} // namespace
