// The vector kernels against the scalar reference, on every instruction set this machine runs:
// the same seeded inputs, biased to the values where the rules have their edges, must give
// identical bytes, and no byte outside a run may change. Short runs of every length from 1 to 64
// at misaligned starts cover the partial blocks; exhaustive sweeps over a pixel byte and its
// weight cover the arithmetic.

#include "Channels/Compositing.h"
#include "Channels/Kernels.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Channels;
using namespace Channels::Kernels;

constexpr std::array<Byte, 5> EdgeMasks = {0, 127, 128, 254, 255};
constexpr std::array<Byte, 5> EdgePowers = {0, 1, 128, 254, 255};
constexpr Byte Guard = 0xEE;
constexpr std::size_t GuardSize = 80; // more than one vector of the widest instruction set

class TInputs {
public:
  explicit TInputs(unsigned Seed) : FRandom(Seed) {}
  Byte Any() { return static_cast<Byte>(FRandom()); }
  // Half of the values come from Edges.
  Byte Biased(const std::array<Byte, 5>& Edges) {
    return FRandom() % 2 ? Edges[FRandom() % Edges.size()] : Any();
  }
  std::vector<Byte> Bytes(std::size_t Count) {
    std::vector<Byte> Out(Count);
    for (Byte& B : Out)
      B = Any();
    return Out;
  }
  std::vector<Byte> Masks(std::size_t Count) {
    std::vector<Byte> Out(Count);
    for (Byte& B : Out)
      B = Biased(EdgeMasks);
    return Out;
  }
  std::array<Byte, 1024> Palette() {
    std::array<Byte, 1024> Out;
    for (Byte& B : Out)
      B = Any();
    return Out;
  }

private:
  std::mt19937 FRandom;
};

// A run of bytes placed Misalign bytes into a buffer whose other bytes are guards.
class TGuarded {
public:
  TGuarded(const std::vector<Byte>& Run, std::size_t Misalign)
      : FStart(GuardSize + Misalign), FSize(Run.size()),
        FBytes(2 * GuardSize + Misalign + Run.size(), Guard) {
    std::copy(Run.begin(), Run.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(FStart));
  }
  Byte* Run() { return FBytes.data() + FStart; }
  const std::vector<Byte>& All() const { return FBytes; }
  bool GuardsIntact() const {
    for (std::size_t I = 0; I < FBytes.size(); ++I)
      if ((I < FStart || I >= FStart + FSize) && FBytes[I] != Guard) return false;
    return true;
  }

private:
  std::size_t FStart, FSize;
  std::vector<Byte> FBytes;
};

// Runs Kernel(Pixels) once with the scalar kernels forced and once dispatched, over guarded
// copies of the same pixels, and compares every byte of the two buffers.
void ExpectSameAsReference(const std::vector<Byte>& Pixels, std::size_t Misalign,
                           const std::function<void(Byte*)>& Kernel, const std::string& Case) {
  TGuarded Reference(Pixels, Misalign), Vector(Pixels, Misalign);
  SetScalarKernelsForced(true);
  Kernel(Reference.Run());
  SetScalarKernelsForced(false);
  Kernel(Vector.Run());
  ASSERT_TRUE(Vector.GuardsIntact()) << Case;
  ASSERT_TRUE(Reference.GuardsIntact()) << Case;
  if (Vector.All() == Reference.All()) return;
  for (std::size_t I = 0; I < Pixels.size(); ++I)
    ASSERT_EQ(int(Vector.Run()[I]), int(Reference.Run()[I])) << Case << ", byte " << I;
}

std::string Describe(const char* Kernel, std::size_t Count, std::size_t Misalign, int Power) {
  return std::string(Kernel) + " count " + std::to_string(Count) + " misalign " +
         std::to_string(Misalign) + " power " + std::to_string(Power);
}

// Every run length from 1 to 64, and two long runs that take several whole blocks.
std::vector<std::size_t> RunLengths() {
  std::vector<std::size_t> Out;
  for (std::size_t Count = 1; Count <= 64; ++Count)
    Out.push_back(Count);
  Out.push_back(333);
  Out.push_back(1000);
  return Out;
}

class KernelsExactness : public testing::TestWithParam<std::int64_t> {
protected:
  void SetUp() override {
    UseKernelTarget(GetParam());
    SetScalarKernelsForced(false);
    ASSERT_STREQ(KernelTargetName(), hwy::TargetName(GetParam()));
  }
  void TearDown() override {
    SetScalarKernelsForced(false);
    UseKernelTarget(0);
  }
  // Calls Case(Count, Misalign, Power) for each run length, four misalignments and each edge
  // power plus two random ones.
  template <class CaseFn> void ForEachRun(CaseFn Case) {
    TInputs Random(1);
    for (const std::size_t Count : RunLengths())
      for (std::size_t Misalign = 0; Misalign < 4; ++Misalign) {
        std::vector<int> Powers(EdgePowers.begin(), EdgePowers.end());
        Powers.push_back(Random.Any());
        Powers.push_back(Random.Any());
        for (const int Power : Powers)
          Case(Count, Misalign, static_cast<Byte>(Power));
      }
  }
};

TEST_P(KernelsExactness, LuminosityBytes) {
  TInputs Random(2);
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    // The amount takes the edge values of a mask as well as those of a power.
    for (const Byte Amount : {Power, Random.Biased(EdgeMasks)})
      ExpectSameAsReference(
          Random.Bytes(Count), Misalign,
          [&](Byte* Bytes) { LuminosityBytes(Amount, static_cast<std::int32_t>(Count), Bytes); },
          Describe("LuminosityBytes", Count, Misalign, Amount));
  });
}

TEST_P(KernelsExactness, WhiteAlphaChannelRow) {
  TInputs Random(3);
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte) {
    TGuarded Mask(Random.Masks(Count), (Misalign * 3 + 1) % 4);
    ExpectSameAsReference(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* Pixels) {
          WhiteAlphaChannelRow(static_cast<std::int32_t>(Count), Mask.Run(), Pixels);
        },
        Describe("WhiteAlphaChannelRow", Count, Misalign, 0));
    ASSERT_TRUE(Mask.GuardsIntact());
  });
}

TEST_P(KernelsExactness, ColorChannelRow) {
  TInputs Random(4);
  const auto Palette = Random.Palette();
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    TGuarded Glyph(Random.Bytes(Count), (Misalign + 2) % 4);
    ExpectSameAsReference(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* Pixels) {
          ColorChannelRow(Power, static_cast<std::int32_t>(Count), Palette.data(), Glyph.Run(),
                          Pixels);
        },
        Describe("ColorChannelRow", Count, Misalign, Power));
  });
}

TEST_P(KernelsExactness, AlphaColorChannelRow) {
  TInputs Random(5);
  const auto Palette = Random.Palette();
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    TGuarded Glyph(Random.Bytes(Count), (Misalign + 1) % 4);
    TGuarded Mask(Random.Masks(Count), (Misalign + 3) % 4);
    ExpectSameAsReference(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* Pixels) {
          AlphaColorChannelRow(Power, static_cast<std::int32_t>(Count), Palette.data(), Glyph.Run(),
                               Mask.Run(), Pixels);
        },
        Describe("AlphaColorChannelRow", Count, Misalign, Power));
  });
}

TEST_P(KernelsExactness, ColorAlphaChannelRow) {
  TInputs Random(6);
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    const Byte Color[3] = {Random.Biased(EdgeMasks), Random.Any(), Random.Biased(EdgeMasks)};
    TGuarded Mask(Random.Masks(Count), (Misalign + 2) % 4);
    ExpectSameAsReference(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* Pixels) {
          ColorAlphaChannelRow(Power, static_cast<std::int32_t>(Count), Color, Mask.Run(), Pixels);
        },
        Describe("ColorAlphaChannelRow", Count, Misalign, Power));
  });
}

// ---- Exhaustive sweeps: every pixel byte under every mask byte (or every amount). Pixel i of a
// sweep has the mask i >> 8 and the bytes b, 255 - b and b ^ 0x5A with b = i & 255.

constexpr std::size_t SweepPixels = 256 * 256;

std::vector<Byte> SweepBytes() {
  std::vector<Byte> Out(3 * SweepPixels);
  for (std::size_t I = 0; I < SweepPixels; ++I) {
    const auto B = static_cast<Byte>(I);
    Out[3 * I] = B;
    Out[3 * I + 1] = static_cast<Byte>(255 - B);
    Out[3 * I + 2] = B ^ 0x5A;
  }
  return Out;
}

std::vector<Byte> SweepMasks() {
  std::vector<Byte> Out(SweepPixels);
  for (std::size_t I = 0; I < SweepPixels; ++I)
    Out[I] = static_cast<Byte>(I >> 8);
  return Out;
}

// Glyph indices that pair every pixel byte with many palette bytes.
std::vector<Byte> SweepGlyph() {
  std::vector<Byte> Out(SweepPixels);
  for (std::size_t I = 0; I < SweepPixels; ++I)
    Out[I] = static_cast<Byte>(I * 37 + (I >> 8) * 11);
  return Out;
}

constexpr std::int32_t SweepCount = static_cast<std::int32_t>(SweepPixels);

// Powers at the edges and around 128, where the weight's top bit changes.
constexpr std::array<Byte, 9> SweepPowers = {0, 1, 127, 128, 129, 200, 254, 255, 77};

TEST_P(KernelsExactness, LuminosityEveryAmountOnEveryByte) {
  // Every byte value three times over, and a partial block at the end.
  std::vector<Byte> Bytes(3 * 256 + 5);
  for (std::size_t I = 0; I < Bytes.size(); ++I)
    Bytes[I] = static_cast<Byte>(I);
  const auto Count = static_cast<std::int32_t>(Bytes.size());
  for (int Amount = 0; Amount < 256; ++Amount)
    ExpectSameAsReference(
        Bytes, 1, [&](Byte* B) { LuminosityBytes(static_cast<Byte>(Amount), Count, B); },
        Describe("LuminosityBytes sweep", Bytes.size(), 1, Amount));
}

TEST_P(KernelsExactness, WhiteAlphaEveryMaskOnEveryByte) {
  const auto Masks = SweepMasks();
  ExpectSameAsReference(
      SweepBytes(), 0, [&](Byte* P) { WhiteAlphaChannelRow(SweepCount, Masks.data(), P); },
      "WhiteAlphaChannelRow sweep");
}

TEST_P(KernelsExactness, ColorChannelEveryPaletteByteOnEveryByte) {
  // Glyph index i >> 8 selects palette bytes i >> 8, 255 - (i >> 8) and 3 * (i >> 8), so each
  // channel meets every pair of palette byte and pixel byte.
  std::array<Byte, 1024> Palette{};
  for (int I = 0; I < 256; ++I) {
    Palette[4 * I] = static_cast<Byte>(I);
    Palette[4 * I + 1] = static_cast<Byte>(255 - I);
    Palette[4 * I + 2] = static_cast<Byte>(3 * I);
    Palette[4 * I + 3] = 0xA5;
  }
  const auto Glyph = SweepMasks();
  for (const Byte Power : SweepPowers)
    ExpectSameAsReference(
        SweepBytes(), 0,
        [&](Byte* P) { ColorChannelRow(Power, SweepCount, Palette.data(), Glyph.data(), P); },
        Describe("ColorChannelRow sweep", SweepPixels, 0, Power));
}

TEST_P(KernelsExactness, AlphaColorEveryMaskOnEveryByte) {
  const auto Palette = TInputs(7).Palette();
  const auto Masks = SweepMasks(), Glyph = SweepGlyph();
  for (const Byte Power : SweepPowers)
    ExpectSameAsReference(
        SweepBytes(), 0,
        [&](Byte* P) {
          AlphaColorChannelRow(Power, SweepCount, Palette.data(), Glyph.data(), Masks.data(), P);
        },
        Describe("AlphaColorChannelRow sweep", SweepPixels, 0, Power));
}

TEST_P(KernelsExactness, ColorAlphaEveryMaskOnEveryByte) {
  const auto Masks = SweepMasks();
  const Byte Colors[][3] = {{0, 255, 128}, {255, 0, 1}, {127, 254, 77}};
  for (const auto& Color : Colors)
    for (const Byte Power : SweepPowers)
      ExpectSameAsReference(
          SweepBytes(), 0,
          [&](Byte* P) { ColorAlphaChannelRow(Power, SweepCount, Color, Masks.data(), P); },
          Describe("ColorAlphaChannelRow sweep", SweepPixels, 0, Power));
}

// ---- The compositing walks over whole surfaces, row padding included.

// A block of random bytes with the stride of a channel of the given size.
struct TBlock {
  std::vector<Byte> Bytes;
  TChannelView View;
  TBlock(TInputs& Random, Integer W, Integer H, Byte PixelSize, bool AsMask) {
    View = {nullptr, W, H, PixelSize};
    Bytes = AsMask ? Random.Masks(static_cast<std::size_t>(View.Stride() * H))
                   : Random.Bytes(static_cast<std::size_t>(View.Stride() * H));
    View.Bits = Bytes.data();
  }
};

TEST_P(KernelsExactness, CompositingWalks) {
  TInputs Random(8);
  const TBlock Mask(Random, 21, 13, 1, true), Glyph(Random, 21, 13, 1, false);
  const auto Palette = Random.Palette();
  const TBlock Surface(Random, 67, 29, 3, false);
  using TOperation = std::function<void(const TChannelView&)>;
  const TRect All = Surface.View.Extents(), Clip{5, 3, 60, 27};
  const std::pair<const char*, TOperation> Operations[] = {
      {"Luminosity", [&](const TChannelView& S) { Compositing::Luminosity(S, -37); }},
      {"LuminosityRect",
       [&](const TChannelView& S) {
         Compositing::LuminosityRect(S, {-3, 2, 50, 40}, 61);
       }},
      {"WhiteAlphaChannel",
       [&](const TChannelView& S) {
         Compositing::WhiteAlphaChannel(S, Clip, {-4, 20}, Mask.View);
       }},
      {"ColorAlphaChannel",
       [&](const TChannelView& S) {
         Compositing::ColorAlphaChannel(S, All, {50, -2}, 0x3080F0, Mask.View, 200);
       }},
      {"ColorChannel",
       [&](const TChannelView& S) {
         Compositing::ColorChannel(S, Clip, {7, 9}, Glyph.View, Palette.data(), 129);
       }},
      {"AlphaColorChannel",
       [&](const TChannelView& S) {
         Compositing::AlphaColorChannel(S, All, {1, 1}, Glyph.View, Palette.data(), Mask.View, 255);
       }},
      {"AlphaChannelFrame",
       [&](const TChannelView& S) {
         Compositing::AlphaChannelFrame(S, Clip, {-2, -2, 70, 31}, Mask.View);
       }},
      {"AlphaChannelAlign aTile",
       [&](const TChannelView& S) {
         Compositing::AlphaChannelAlign(S, Clip, All, Platform::clNone, Mask.View, aTile);
       }},
      {"AlphaChannelAlign aCenter",
       [&](const TChannelView& S) {
         Compositing::AlphaChannelAlign(S, All, All, 0x00FF00, Mask.View, aCenter);
       }},
  };
  // Each case by reference, not as a structured binding: clang 14 cannot capture bindings.
  for (const auto& Case : Operations)
    ExpectSameAsReference(
        Surface.Bytes, 0,
        [&](Byte* Bits) {
          Case.second({Bits, Surface.View.Width, Surface.View.Height, Surface.View.PixelSize});
        },
        Case.first);
}

// ---- The expanded-colour kernels against the palette reference: the same glyph, its colours
// looked up beforehand, must mix to the bytes the scalar palette kernels give.

std::vector<Byte> Expanded(const std::array<Byte, 1024>& Palette, const std::vector<Byte>& Glyph) {
  std::vector<Byte> Out(3 * Glyph.size());
  for (std::size_t I = 0; I < Glyph.size(); ++I)
    std::memcpy(&Out[3 * I], &Palette[4 * std::size_t{Glyph[I]}], 3);
  return Out;
}

// Runs the scalar palette kernel on one guarded copy of Pixels, and Kernel, dispatched and then
// forced to its scalar form, on two others; all three must agree byte for byte.
void ExpectSameAsPalette(const std::vector<Byte>& Pixels, std::size_t Misalign,
                         const std::function<void(Byte*)>& Palette,
                         const std::function<void(Byte*)>& Kernel, const std::string& Case) {
  TGuarded Reference(Pixels, Misalign), Vector(Pixels, Misalign), Scalar(Pixels, Misalign);
  Palette(Reference.Run());
  Kernel(Vector.Run());
  SetScalarKernelsForced(true);
  Kernel(Scalar.Run());
  SetScalarKernelsForced(false);
  ASSERT_TRUE(Vector.GuardsIntact()) << Case;
  ASSERT_TRUE(Scalar.GuardsIntact()) << Case;
  for (std::size_t I = 0; I < Pixels.size(); ++I) {
    ASSERT_EQ(int(Vector.Run()[I]), int(Reference.Run()[I])) << Case << ", byte " << I;
    ASSERT_EQ(int(Scalar.Run()[I]), int(Reference.Run()[I])) << Case << " (scalar), byte " << I;
  }
}

TEST_P(KernelsExactness, ColorPixelsRowMatchesThePaletteKernel) {
  TInputs Random(8);
  const auto Palette = Random.Palette();
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    const std::vector<Byte> Glyph = Random.Bytes(Count);
    TGuarded Colors(Expanded(Palette, Glyph), (Misalign + 3) % 4);
    const auto N = static_cast<std::int32_t>(Count);
    ExpectSameAsPalette(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* P) { Scalar::ColorChannelRow(Power, N, Palette.data(), Glyph.data(), P); },
        [&](Byte* P) { ColorPixelsRow(Power, N, Colors.Run(), P); },
        Describe("ColorPixelsRow", Count, Misalign, Power));
    ASSERT_TRUE(Colors.GuardsIntact());
  });
}

TEST_P(KernelsExactness, AlphaColorPixelsRowMatchesThePaletteKernel) {
  TInputs Random(9);
  const auto Palette = Random.Palette();
  ForEachRun([&](std::size_t Count, std::size_t Misalign, Byte Power) {
    const std::vector<Byte> Glyph = Random.Bytes(Count), Mask = Random.Masks(Count);
    TGuarded Colors(Expanded(Palette, Glyph), (Misalign + 1) % 4);
    TGuarded Masks(Mask, (Misalign + 2) % 4);
    const auto N = static_cast<std::int32_t>(Count);
    ExpectSameAsPalette(
        Random.Bytes(3 * Count), Misalign,
        [&](Byte* P) {
          Scalar::AlphaColorChannelRow(Power, N, Palette.data(), Glyph.data(), Mask.data(), P);
        },
        [&](Byte* P) { AlphaColorPixelsRow(Power, N, Colors.Run(), Masks.Run(), P); },
        Describe("AlphaColorPixelsRow", Count, Misalign, Power));
    ASSERT_TRUE(Colors.GuardsIntact());
    ASSERT_TRUE(Masks.GuardsIntact());
  });
}

TEST_P(KernelsExactness, PixelsRowsEveryMaskOnEveryByte) {
  const auto Palette = TInputs(10).Palette();
  const auto Masks = SweepMasks(), Glyph = SweepGlyph();
  const std::vector<Byte> Colors = Expanded(Palette, Glyph);
  for (const Byte Power : SweepPowers) {
    ExpectSameAsPalette(
        SweepBytes(), 0,
        [&](Byte* P) {
          Scalar::ColorChannelRow(Power, SweepCount, Palette.data(), Glyph.data(), P);
        },
        [&](Byte* P) { ColorPixelsRow(Power, SweepCount, Colors.data(), P); },
        Describe("ColorPixelsRow sweep", SweepPixels, 0, Power));
    ExpectSameAsPalette(
        SweepBytes(), 0,
        [&](Byte* P) {
          Scalar::AlphaColorChannelRow(Power, SweepCount, Palette.data(), Glyph.data(),
                                       Masks.data(), P);
        },
        [&](Byte* P) { AlphaColorPixelsRow(Power, SweepCount, Colors.data(), Masks.data(), P); },
        Describe("AlphaColorPixelsRow sweep", SweepPixels, 0, Power));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, KernelsExactness, testing::ValuesIn(AvailableKernelTargets()),
                         [](const testing::TestParamInfo<std::int64_t>& Info) {
                           return std::string(hwy::TargetName(Info.param));
                         });

TEST(KernelsDispatch, ForcingTheScalarKernelsIsReported) {
  SetScalarKernelsForced(true);
  EXPECT_TRUE(ScalarKernelsForced());
  EXPECT_STREQ(KernelTargetName(), "scalar");
  SetScalarKernelsForced(false);
  EXPECT_FALSE(ScalarKernelsForced());
  EXPECT_STRNE(KernelTargetName(), "scalar");
}

} // namespace

// Highway's library is loaded when the first kernel runs; on the machines it knows, at least the
// baseline vector set and the scalar fallback are there, and the widest one is chosen.
TEST(KernelDispatch, FindsTheVectorSetsOfThisMachine) {
#if HWY_ARCH_X86_64 || HWY_ARCH_ARM_A64
  const bool WasForced = ScalarKernelsForced();
  SetScalarKernelsForced(false);
  const std::vector<std::int64_t> Targets = AvailableKernelTargets();
  ASSERT_GE(Targets.size(), 2u);
  EXPECT_STREQ(KernelTargetName(), hwy::TargetName(Targets.front()));
  EXPECT_FALSE(ScalarKernelsForced());
  SetScalarKernelsForced(WasForced);
#else
  GTEST_SKIP() << "no vector sets are built for this machine";
#endif
}
