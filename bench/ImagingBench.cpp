// Throughput of the row kernels and compositing operations, beside memcpy of the same surface
// and pixman's nearest operation (solid OVER through an a8 mask). Every figure is in pixels
// per second. Names: kernel/<Kernel>/<W>x<H>/<mask> (dispatched), scalar/<Kernel>/<W>x<H>/<mask>
// (the reference), composite/<Operation>[_<align>]/<W>x<H>/<mask>,
// pixman/over_solid_a8_<format>/<W>x<H>/<mask>, memcpy/<W>x<H>.

#include "Channels/Channels.h"
#include "Channels/Kernels.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <pixman.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Channels;
using Platform::Byte;

struct TSize {
  int W, H;
  std::string Name() const { return std::to_string(W) + "x" + std::to_string(H); }
};

enum class TMaskKind { Random, Realistic };
const char* KindName(TMaskKind K) {
  return K == TMaskKind::Random ? "random" : "realistic";
}

// "/WxH/kind", the end of every benchmark's name. Appended, not "/" + ...: GCC 12 warns falsely
// on a literal plus a temporary string.
std::string CaseSuffix(const TSize& S, TMaskKind Kind) {
  std::string Suffix = "/";
  return Suffix.append(S.Name()).append("/").append(KindName(Kind));
}

// Random masks hit every branch of the kernels; realistic ones are what a layer's mask looks
// like: a soft-edged shape, fully covered inside, empty outside, neutral in a band.
Byte MaskValue(TMaskKind Kind, int X, int Y, int W, int H, std::mt19937& Random) {
  if (Kind == TMaskKind::Random) return static_cast<Byte>(Random());
  const double DX = (X - W / 2.0) / (W / 2.0), DY = (Y - H / 2.0) / (H / 2.0);
  const double R = std::sqrt(DX * DX + DY * DY);
  if (R < 0.6) return 255;
  if (R < 0.7) return 127;
  if (R > 0.9) return 0;
  return static_cast<Byte>(255 * (0.9 - R) / 0.2);
}

std::unique_ptr<TChannel> MakeChannel(TChannelMode Mode, int W, int H, TMaskKind Kind) {
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  std::mt19937 Random(42);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      *C->Seek(X, Y + 1) = MaskValue(Kind, X, Y, W, H, Random);
  for (int I = 0; I < 1024; ++I)
    C->Palette()[I] = static_cast<Byte>(Random());
  return C;
}

// The channel as a program holds a glyph it has loaded: its change reported, so that it keeps its
// colours expanded.
std::unique_ptr<TChannel> Loaded(std::unique_ptr<TChannel> Written) {
  auto C = std::make_unique<TChannel>(Written->Mode());
  C->Assign(Written.get());
  return C;
}

std::unique_ptr<TRGBChannel> MakeSurface(const TSize& S) {
  auto Surface = std::make_unique<TRGBChannel>();
  Surface->SetSize({S.W, S.H});
  Surface->SetActive(true);
  std::mt19937 Random(7);
  for (int I = 0; I < Surface->DataSize(); ++I)
    Surface->Bits()[I] = static_cast<Byte>(Random());
  return Surface;
}

void CountPixels(benchmark::State& State, const TSize& S) {
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(S.W) * S.H);
}

// Runs Row(PixelRow, MaskRow, GlyphRow) over every row of the surface.
template <class RowFn>
void BenchKernel(benchmark::State& State, TSize S, TMaskKind Kind, RowFn Row) {
  auto Surface = MakeSurface(S);
  auto Mask = MakeChannel(cmAlphaChannel, S.W, S.H, Kind);
  auto Glyph = MakeChannel(cmColorChannel, S.W, S.H, TMaskKind::Random);
  for (auto _ : State) {
    for (int Y = 1; Y <= S.H; ++Y)
      Row(Surface->Seek(0, Y), Mask->Seek(0, Y), Glyph->Seek(0, Y), *Glyph);
    benchmark::ClobberMemory();
  }
  CountPixels(State, S);
}

// The five kernels of one family: the dispatched ones or the scalar reference.
struct TKernelSet {
  const char* Prefix;
  decltype(&Kernels::LuminosityBytes) LuminosityBytes;
  decltype(&Kernels::WhiteAlphaChannelRow) WhiteAlphaChannelRow;
  decltype(&Kernels::ColorChannelRow) ColorChannelRow;
  decltype(&Kernels::AlphaColorChannelRow) AlphaColorChannelRow;
  decltype(&Kernels::ColorAlphaChannelRow) ColorAlphaChannelRow;
};

constexpr TKernelSet Dispatched{"kernel",
                                &Kernels::LuminosityBytes,
                                &Kernels::WhiteAlphaChannelRow,
                                &Kernels::ColorChannelRow,
                                &Kernels::AlphaColorChannelRow,
                                &Kernels::ColorAlphaChannelRow};
constexpr TKernelSet Reference{"scalar",
                               &Kernels::Scalar::LuminosityBytes,
                               &Kernels::Scalar::WhiteAlphaChannelRow,
                               &Kernels::Scalar::ColorChannelRow,
                               &Kernels::Scalar::AlphaColorChannelRow,
                               &Kernels::Scalar::ColorAlphaChannelRow};

void RegisterKernels(const TKernelSet& K, const TSize& S, TMaskKind Kind) {
  const std::string Suffix = CaseSuffix(S, Kind);
  const int W = S.W;
  auto Add = [&](const char* Name, auto Row) {
    benchmark::RegisterBenchmark(
        (K.Prefix + std::string("/") + Name + Suffix).c_str(),
        [=](benchmark::State& State) { BenchKernel(State, S, Kind, Row); });
  };
  // Luminosity takes its amount from the mask's first byte so that both mask kinds differ.
  Add("LuminosityBytes", [W, K](Byte* P, Byte* M, Byte*, TChannel&) {
    K.LuminosityBytes(static_cast<Byte>(M[0] == 128 ? 64 : M[0]), 3 * W, P);
  });
  Add("WhiteAlphaChannelRow",
      [W, K](Byte* P, Byte* M, Byte*, TChannel&) { K.WhiteAlphaChannelRow(W, M, P); });
  Add("ColorChannelRow", [W, K](Byte* P, Byte*, Byte* G, TChannel& Glyph) {
    K.ColorChannelRow(200, W, Glyph.Palette(), G, P);
  });
  Add("AlphaColorChannelRow", [W, K](Byte* P, Byte* M, Byte* G, TChannel& Glyph) {
    K.AlphaColorChannelRow(255, W, Glyph.Palette(), G, M, P);
  });
  Add("ColorAlphaChannelRow", [W, K](Byte* P, Byte* M, Byte*, TChannel&) {
    static const Byte Red[3] = {0, 0, 255};
    K.ColorAlphaChannelRow(255, W, Red, M, P);
  });
}

void RegisterComposites(const TSize& S, TMaskKind Kind) {
  const std::string Suffix = CaseSuffix(S, Kind);
  struct TAlignCase {
    const char* Name;
    TAligns Align;
    int MaskW, MaskH;
  };
  const TAlignCase Aligns[] = {
      {"aCenter", aCenter, S.W, S.H}, {"aTile", aTile, 64, 64}, {"aFrame", aFrame, 32, 32}};
  for (const auto& A : Aligns) {
    benchmark::RegisterBenchmark(
        ("composite/AlphaChannelAlign_" + std::string(A.Name) + Suffix).c_str(),
        [=](benchmark::State& State) {
          auto Surface = MakeSurface(S);
          auto Mask = MakeChannel(cmAlphaChannel, A.MaskW, A.MaskH, Kind);
          for (auto _ : State) {
            Surface->AlphaChannelAlign(Surface->Extents(), Surface->Extents(), Platform::clNone,
                                       Mask.get(), A.Align);
            benchmark::ClobberMemory();
          }
          CountPixels(State, S);
        });
  }
  benchmark::RegisterBenchmark(
      ("composite/ColorChannel" + Suffix).c_str(), [=](benchmark::State& State) {
        auto Surface = MakeSurface(S);
        auto Glyph = Loaded(MakeChannel(cmColorChannel, S.W, S.H, Kind));
        for (auto _ : State) {
          Surface->ColorChannel(Surface->Extents(), {0, 0}, Glyph.get(), 200);
          benchmark::ClobberMemory();
        }
        CountPixels(State, S);
      });
  benchmark::RegisterBenchmark(
      ("composite/AlphaColorChannel" + Suffix).c_str(), [=](benchmark::State& State) {
        auto Surface = MakeSurface(S);
        auto Glyph = Loaded(MakeChannel(cmColorChannel, S.W, S.H, TMaskKind::Random));
        auto Mask = MakeChannel(cmAlphaChannel, S.W, S.H, Kind);
        for (auto _ : State) {
          Surface->AlphaColorChannel(Surface->Extents(), {0, 0}, Glyph.get(), Mask.get(), 255);
          benchmark::ClobberMemory();
        }
        CountPixels(State, S);
      });
}

void RegisterPixman(const TSize& S, TMaskKind Kind, pixman_format_code_t Format, const char* Name) {
  benchmark::RegisterBenchmark(
      ("pixman/over_solid_a8_" + std::string(Name) + CaseSuffix(S, Kind)).c_str(),
      [=](benchmark::State& State) {
        const int Bpp = PIXMAN_FORMAT_BPP(Format) / 8;
        const int Stride = (S.W * Bpp + 3) & ~3;
        std::vector<uint32_t> Dest(static_cast<size_t>(Stride) * S.H / 4 + 1, 0x80808080u);
        auto Mask = MakeChannel(cmAlphaChannel, S.W, S.H, Kind);
        pixman_image_t* D = pixman_image_create_bits(Format, S.W, S.H, Dest.data(), Stride);
        pixman_image_t* M = pixman_image_create_bits(
            PIXMAN_a8, S.W, S.H, reinterpret_cast<uint32_t*>(Mask->Bits()), Mask->View().Stride());
        const pixman_color_t Red{0xFFFF, 0, 0, 0xFFFF};
        pixman_image_t* Src = pixman_image_create_solid_fill(&Red);
        for (auto _ : State) {
          pixman_image_composite32(PIXMAN_OP_OVER, Src, M, D, 0, 0, 0, 0, 0, 0, S.W, S.H);
          benchmark::ClobberMemory();
        }
        pixman_image_unref(Src);
        pixman_image_unref(M);
        pixman_image_unref(D);
        CountPixels(State, S);
      });
}

// The reference copy of a surface's bytes. Two blocks of a surface's size come from the system
// at the same offset within a page, and copying between two such blocks takes the string copy's
// slow path on some machines (ten times slower here); buffers that a program copies between
// rarely line up so, so the destination starts one cache line into its block.
void RegisterMemcpy(const TSize& S) {
  benchmark::RegisterBenchmark(("memcpy/" + S.Name()).c_str(), [=](benchmark::State& State) {
    constexpr std::size_t CacheLine = 64;
    const auto From = MakeSurface(S);
    const auto Size = static_cast<std::size_t>(From->DataSize());
    std::vector<Byte> To(Size + CacheLine);
    for (auto _ : State) {
      std::memcpy(To.data() + CacheLine, From->Bits(), Size);
      benchmark::ClobberMemory();
    }
    CountPixels(State, S);
  });
}

} // namespace

int main(int argc, char** argv) {
  for (const TSize S : {TSize{1920, 1080}, TSize{256, 256}}) {
    for (const TMaskKind Kind : {TMaskKind::Random, TMaskKind::Realistic}) {
      RegisterKernels(Dispatched, S, Kind);
      RegisterKernels(Reference, S, Kind);
      RegisterComposites(S, Kind);
      RegisterPixman(S, Kind, PIXMAN_r8g8b8, "r8g8b8");
      RegisterPixman(S, Kind, PIXMAN_x8r8g8b8, "x8r8g8b8");
    }
    RegisterMemcpy(S);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
