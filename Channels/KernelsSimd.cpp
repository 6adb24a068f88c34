// Vector forms of the row kernels, built once per instruction set by Highway and picked at run
// time. Each gives exactly the bytes of the scalar reference; the exactness test holds them to it
// on every instruction set the machine runs. How they stay exact and fast:
// - A run of pixels is worked on as the plain bytes it is, three vectors per block of one
//   vector's worth of pixels. Per-pixel inputs (mask bytes, the colour, palette colours) are
//   spread to the same byte layout, so no deinterleaving is needed.
// - Bytes are worked on in pairs inside 16-bit lanes: the even byte in the low half, the odd one
//   in the high half. Splitting and joining a pair is a mask, a shift and an or.
// - (X * K) >> 7 with K <= 127 is the high half of X * (K << 9): K << 9 still fits 16 bits and
//   the multiplication by a power of two loses nothing. Lightening is B + that rule on 255 - B.
//   The white-alpha neutral 127 lightens by 0, so it needs no case of its own.
// - MixByte16 is D + floor((S - D) * W / 65536). A signed 16x16 high product gives exactly that
//   floor, but reads W >= 32768 as W - 65536; adding S - D back where the top bit of W is set
//   makes it exact for every W in 0..65535. MixByte8 needs no such care: its sum fits 16 bits.
// - Full coverage copies through a select: no per-pixel branch anywhere.
// - Palette colours are copied into a small local run of pixel bytes first, one load and one
//   store per pixel; on the machines measured that beats the vector gathers.
// - The last, partial block of a run goes through local copies, so nothing outside the run is
//   read or written.

// The kernels keep vectors in small structs, which sizeless vector types cannot be.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV)
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "KernelsSimd.cpp"
#include "Channels/Kernels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace Channels::Kernels::HWY_NAMESPACE {

const char* TargetName() {
  return hwy::TargetName(HWY_TARGET);
}

#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128

// Without a vector unit the reference itself is the fastest form.
void LuminosityBytesVector(Byte Amount, std::int32_t Count, Byte* Bytes) {
  Scalar::LuminosityBytes(Amount, Count, Bytes);
}
void WhiteAlphaChannelRowVector(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  Scalar::WhiteAlphaChannelRow(Count, Mask, Pixels);
}
void ColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                           Byte* Pixels) {
  Scalar::ColorChannelRow(Power, Count, Palette, Glyph, Pixels);
}
void AlphaColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette,
                                const Byte* Glyph, const Byte* Mask, Byte* Pixels) {
  Scalar::AlphaColorChannelRow(Power, Count, Palette, Glyph, Mask, Pixels);
}
void ColorAlphaChannelRowVector(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                                Byte* Pixels) {
  Scalar::ColorAlphaChannelRow(Power, Count, Color, Mask, Pixels);
}
void ColorPixelsRowVector(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels) {
  Scalar::ColorPixelsRow(Power, Count, Colors, Pixels);
}
void AlphaColorPixelsRowVector(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                               Byte* Pixels) {
  Scalar::AlphaColorPixelsRow(Power, Count, Colors, Mask, Pixels);
}

#else

namespace hn = hwy::HWY_NAMESPACE;

// At most 256 bits: the mask bytes of one vector of pixel bytes then fit one 128-bit window.
using D8 = hn::CappedTag<std::uint8_t, 32>;
using D16 = hn::Repartition<std::uint16_t, D8>;
using DS16 = hn::Repartition<std::int16_t, D8>;
using V8 = hn::Vec<D8>;
using V16 = hn::Vec<D16>;
using VS16 = hn::Vec<DS16>;

// Pixels per block: one vector of mask bytes, three vectors of pixel bytes.
constexpr std::size_t N = hn::MaxLanes(D8());

// The steps handed to the walks below run once per block; they must be inlined into the loop.
#ifndef KERNEL_STEP
#define KERNEL_STEP __attribute__((always_inline))
#endif

// ---- Byte pairs in 16-bit lanes

struct TPair {
  V16 Even, Odd;
};

HWY_INLINE TPair Split(V8 V) {
  const D16 d;
  const V16 Wide = hn::BitCast(d, V);
  return {hn::And(Wide, hn::Set(d, 0x00FF)), hn::ShiftRight<8>(Wide)};
}

// Even and Odd must be bytes (0..255).
HWY_INLINE V8 Join(V16 Even, V16 Odd) {
  return hn::BitCast(D8(), hn::Or(Even, hn::ShiftLeft<8>(Odd)));
}

// ---- The luminosity rule

// A per-byte amount K <= 127 as the multipliers K << 9 of the even and of the odd bytes.
struct TScale {
  V16 Even, Odd;
};

HWY_INLINE TScale ScaleBy(V8 K) {
  const D16 d;
  const V16 Wide = hn::BitCast(d, K);
  // Shifting left by 9 drops the odd byte out of the lane.
  return {hn::ShiftLeft<9>(Wide), hn::ShiftLeft<1>(hn::And(Wide, hn::Set(d, 0xFF00)))};
}

// (X * K) >> 7 for each byte.
HWY_INLINE V8 Scale(V8 X, const TScale& K) {
  const D16 d;
  const V16 Wide = hn::BitCast(d, X);
  const V16 High = hn::Set(d, 0xFF00);
  const V16 Even = hn::MulHigh(hn::And(Wide, hn::Set(d, 0x00FF)), K.Even);
  // The odd byte stays in place: the product's high half is 2 * X * K, whose high byte is the
  // shifted result.
  const V16 Odd = hn::And(hn::MulHigh(hn::And(Wide, High), K.Odd), High);
  return hn::BitCast(D8(), hn::Or(Even, Odd));
}

// Darkens each byte by (B * K) >> 7, or, where Lighten is all ones, lightens it by
// B + (((255 - B) * K) >> 7).
HWY_INLINE V8 Luminance(V8 B, V8 Lighten, const TScale& K) {
  return hn::Add(hn::And(B, Lighten), Scale(hn::Xor(B, Lighten), K));
}

// ---- The mixing rule

// A weight W in 0..65535 per lane, read as signed, with the lanes where it was 32768 or more.
struct TLaneWeight {
  VS16 Signed, TopBit;
};

struct TWeight {
  TLaneWeight Even, Odd;
};

HWY_INLINE TLaneWeight LaneWeight(V16 W) {
  const VS16 Signed = hn::BitCast(DS16(), W);
  return {Signed, hn::ShiftRight<15>(Signed)};
}

// D + floor((S - D) * W / 65536) in each lane, S and D bytes.
HWY_INLINE V16 MixLanes(V16 S, V16 D, const TLaneWeight& W) {
  const DS16 ds;
  const VS16 Difference = hn::BitCast(ds, hn::Sub(S, D));
  const VS16 Product = hn::Add(hn::MulHigh(Difference, W.Signed), hn::And(Difference, W.TopBit));
  return hn::BitCast(D16(), hn::Add(hn::BitCast(ds, D), Product));
}

HWY_INLINE V8 Mix(const TPair& S, V8 D, const TWeight& W) {
  const TPair Destination = Split(D);
  return Join(MixLanes(S.Even, Destination.Even, W.Even), MixLanes(S.Odd, Destination.Odd, W.Odd));
}

HWY_INLINE V8 Mix(V8 S, V8 D, const TWeight& W) {
  return Mix(Split(S), D, W);
}

// Mask * Power for each byte.
HWY_INLINE TWeight MaskWeight(V8 Mask, V16 Power) {
  const TPair M = Split(Mask);
  return {LaneWeight(hn::Mul(M.Even, Power)), LaneWeight(hn::Mul(M.Odd, Power))};
}

// ---- Per-pixel inputs spread over pixel bytes

// Byte I of vector K of a block belongs to pixel (K * N + I) / 3. The mask bytes of a vector's
// pixels lie within the 16 bytes from SpreadBase(K), which a 128-bit broadcast and a byte shuffle
// spread over the vector.
constexpr std::size_t SpreadBase(std::size_t K) {
  return std::min(K * N / 3, N - 16);
}

alignas(32) constexpr std::array<std::array<Byte, N>, 3> SpreadIndex = [] {
  std::array<std::array<Byte, N>, 3> Out{};
  for (std::size_t K = 0; K < 3; ++K)
    for (std::size_t I = 0; I < N; ++I)
      Out[K][I] = static_cast<Byte>((K * N + I) / 3 - SpreadBase(K));
  return Out;
}();

// The mask byte of each byte of vector K of the block whose mask bytes start at Mask.
template <std::size_t K> HWY_INLINE V8 SpreadMask(const Byte* Mask) {
  const D8 d;
  return hn::TableLookupBytes(hn::LoadDup128(d, Mask + SpreadBase(K)),
                              hn::Load(d, SpreadIndex[K].data()));
}

// Which colour byte each byte of a block's vector K takes.
alignas(32) constexpr std::array<std::array<Byte, N>, 3> ColorIndex = [] {
  std::array<std::array<Byte, N>, 3> Out{};
  for (std::size_t K = 0; K < 3; ++K)
    for (std::size_t I = 0; I < N; ++I)
      Out[K][I] = static_cast<Byte>((K * N + I) % 3);
  return Out;
}();

// Vector K of a block all of whose pixels are Color.
template <std::size_t K> HWY_INLINE V8 SpreadColor(const Byte* Color) {
  const D8 d;
  const hn::Repartition<std::uint32_t, D8> d32;
  const V8 Bytes = hn::BitCast(d, hn::Set(d32, Color[0] | Color[1] << 8 | Color[2] << 16));
  return hn::TableLookupBytes(Bytes, hn::Load(d, ColorIndex[K].data()));
}

// ---- Walking a run

// Calls Step(Bytes) for each whole vector of the run, then once for the rest through a local copy.
template <class StepFn> HWY_INLINE void WalkBytes(std::int32_t Count, Byte* Bytes, StepFn Step) {
  std::size_t Left = static_cast<std::size_t>(std::max(Count, 0));
  for (; Left >= N; Left -= N, Bytes += N)
    Step(Bytes);
  if (Left == 0) return;
  alignas(32) Byte Rest[N] = {};
  std::memcpy(Rest, Bytes, Left);
  Step(Rest);
  std::memcpy(Bytes, Rest, Left);
}

// Calls Step(Pixels, Mask, Colors) for each block of N pixels, with Mask the block's mask bytes
// and Colors its source colours as pixel bytes (a kernel may leave either unused and pass any
// readable pointer), then once more for the rest through local copies.
template <class StepFn>
HWY_INLINE void WalkPixels(std::size_t Count, const Byte* Mask, const Byte* Colors, Byte* Pixels,
                           StepFn Step) {
  std::size_t Left = Count;
  for (; Left >= N; Left -= N, Mask += N, Colors += 3 * N, Pixels += 3 * N)
    Step(Pixels, Mask, Colors);
  if (Left == 0) return;
  alignas(32) Byte RestPixels[3 * N] = {};
  alignas(32) Byte RestMask[N] = {};
  alignas(32) Byte RestColors[3 * N] = {};
  std::memcpy(RestPixels, Pixels, 3 * Left);
  std::memcpy(RestMask, Mask, Left);
  std::memcpy(RestColors, Colors, 3 * Left);
  Step(RestPixels, RestMask, RestColors);
  std::memcpy(Pixels, RestPixels, 3 * Left);
}

std::size_t RunLength(std::int32_t Count) {
  return static_cast<std::size_t>(std::max(Count, 0));
}

// Walks a glyph run in chunks whose palette colours are first laid out as pixel bytes in a local
// buffer: each entry is copied whole, and its reserved byte is overwritten by the next pixel's
// blue (the last one's lands in the slack after the chunk), so one load and one store move a
// pixel. The reserved byte never reaches a result.
template <class StepFn>
HWY_INLINE void WalkGlyph(std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels, StepFn Step) {
  constexpr std::size_t Chunk = 256;
  alignas(32) Byte Colors[3 * Chunk + 2];
  for (std::size_t Left = RunLength(Count); Left > 0;) {
    const std::size_t Run = std::min(Left, Chunk);
    auto Entry = [&](std::size_t I) KERNEL_STEP {
      std::uint32_t E;
      std::memcpy(&E, Palette + 4 * std::size_t{Glyph[I]}, 4);
      return std::uint64_t{E};
    };
    // Two pixels per store: the second entry starts at the first one's reserved byte.
    auto CopyPair = [&](std::size_t I) KERNEL_STEP {
      const std::uint64_t Pair = (Entry(I) & 0xFFFFFF) | Entry(I + 1) << 24;
      std::memcpy(Colors + 3 * I, &Pair, 8);
    };
    std::size_t I = 0;
    for (; I + 4 <= Run; I += 4) {
      CopyPair(I);
      CopyPair(I + 2);
    }
    for (; I < Run; ++I) {
      const auto Single = static_cast<std::uint32_t>(Entry(I));
      std::memcpy(Colors + 3 * I, &Single, 4);
    }
    WalkPixels(Run, Mask, Colors, Pixels, Step);
    Left -= Run;
    Glyph += Run;
    Mask += Run;
    Pixels += 3 * Run;
  }
}

// ---- The kernels

void LuminosityBytesVector(Byte Amount, std::int32_t Count, Byte* Bytes) {
  if (Amount == 128) return;
  const D8 d;
  const bool Lightens = Amount > 128;
  const V8 Lighten = Lightens ? hn::Set(d, 0xFF) : hn::Zero(d);
  const TScale K = ScaleBy(hn::Set(d, static_cast<Byte>(Lightens ? Amount - 128 : Amount)));
  WalkBytes(Count, Bytes,
            [&](Byte* P) KERNEL_STEP { hn::StoreU(Luminance(hn::LoadU(d, P), Lighten, K), d, P); });
}

template <std::size_t K> HWY_INLINE void WhiteAlphaVector(Byte* Pixels, const Byte* Mask) {
  const D8 d;
  Byte* const At = Pixels + K * N;
  const V8 Masks = SpreadMask<K>(Mask);
  const auto Lightens = Masks > hn::Set(d, 126);
  const TScale Amounts =
      ScaleBy(hn::IfThenElse(Lightens, hn::SaturatedSub(Masks, hn::Set(d, 128)), Masks));
  hn::StoreU(Luminance(hn::LoadU(d, At), hn::VecFromMask(d, Lightens), Amounts), d, At);
}

void WhiteAlphaChannelRowVector(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  WalkPixels(RunLength(Count), Mask, Pixels, Pixels,
             [](Byte* P, const Byte* M, const Byte*) KERNEL_STEP {
               WhiteAlphaVector<0>(P, M);
               WhiteAlphaVector<1>(P, M);
               WhiteAlphaVector<2>(P, M);
             });
}

// MixByte8 with a constant weight K: S * K + D * (256 - K) is at most 255 * 256, so the sum
// fits a 16-bit lane as it is. The odd bytes' result is the high byte of their sum, in place.
struct TMix8 {
  V16 K, Complement;
};

HWY_INLINE V8 Mix8(V8 S, V8 D, const TMix8& W) {
  const D16 d;
  const TPair Source = Split(S), Destination = Split(D);
  const V16 Even = hn::Add(hn::Mul(Source.Even, W.K), hn::Mul(Destination.Even, W.Complement));
  const V16 Odd = hn::Add(hn::Mul(Source.Odd, W.K), hn::Mul(Destination.Odd, W.Complement));
  return hn::BitCast(D8(), hn::Or(hn::ShiftRight<8>(Even), hn::And(Odd, hn::Set(d, 0xFF00))));
}

template <std::size_t K>
HWY_INLINE void ColorVector(Byte* Pixels, const Byte* Colors, const TMix8& Weight) {
  const D8 d;
  Byte* const At = Pixels + K * N;
  hn::StoreU(Mix8(hn::LoadU(d, Colors + K * N), hn::LoadU(d, At), Weight), d, At);
}

// The step that mixes a block with its colours by power alone.
HWY_INLINE auto ColorStep(Byte Power) {
  const TMix8 Weight = {hn::Set(D16(), Power),
                        hn::Set(D16(), static_cast<std::uint16_t>(256 - Power))};
  return [Weight](Byte* P, const Byte*, const Byte* C) KERNEL_STEP {
    ColorVector<0>(P, C, Weight);
    ColorVector<1>(P, C, Weight);
    ColorVector<2>(P, C, Weight);
  };
}

void ColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                           Byte* Pixels) {
  WalkGlyph(Count, Palette, Glyph, Glyph, Pixels, ColorStep(Power));
}

// The colours are already laid out as pixel bytes; the mask argument of the walk is unused.
void ColorPixelsRowVector(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels) {
  WalkPixels(RunLength(Count), Colors, Colors, Pixels, ColorStep(Power));
}

// Mixes vector K of a block with its colours by mask and power; Copies tells, per mask byte,
// where the colour is copied instead.
template <std::size_t K, class CopiesFn>
HWY_INLINE void MaskedColorVector(Byte* Pixels, const Byte* Mask, V8 Colors, V16 Powers,
                                  CopiesFn Copies) {
  const D8 d;
  Byte* const At = Pixels + K * N;
  const V8 Masks = SpreadMask<K>(Mask);
  const V8 Mixed = Mix(Colors, hn::LoadU(d, At), MaskWeight(Masks, Powers));
  hn::StoreU(hn::IfThenElse(Copies(Masks), Colors, Mixed), d, At);
}

// The step that mixes a block with its colours by mask and power.
HWY_INLINE auto MaskedColorStep(Byte Power) {
  const D8 d;
  const V16 Powers = hn::Set(D16(), Power);
  const V8 PowerBytes = hn::Set(d, Power), Full = hn::Set(d, 255);
  // Mask and power are both 255 exactly where their bitwise and is.
  return [=](Byte* P, const Byte* M, const Byte* C) KERNEL_STEP {
    auto Copies = [&](V8 Masks) KERNEL_STEP { return hn::And(Masks, PowerBytes) == Full; };
    MaskedColorVector<0>(P, M, hn::LoadU(d, C), Powers, Copies);
    MaskedColorVector<1>(P, M, hn::LoadU(d, C + N), Powers, Copies);
    MaskedColorVector<2>(P, M, hn::LoadU(d, C + 2 * N), Powers, Copies);
  };
}

void AlphaColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette,
                                const Byte* Glyph, const Byte* Mask, Byte* Pixels) {
  WalkGlyph(Count, Palette, Glyph, Mask, Pixels, MaskedColorStep(Power));
}

void AlphaColorPixelsRowVector(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                               Byte* Pixels) {
  WalkPixels(RunLength(Count), Mask, Colors, Pixels, MaskedColorStep(Power));
}

void ColorAlphaChannelRowVector(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                                Byte* Pixels) {
  const D8 d;
  const V16 Powers = hn::Set(D16(), Power);
  const V8 Full = hn::Set(d, 255);
  const V8 Colors[3] = {SpreadColor<0>(Color), SpreadColor<1>(Color), SpreadColor<2>(Color)};
  auto Copies = [&](V8 Masks) KERNEL_STEP { return Masks == Full; };
  WalkPixels(RunLength(Count), Mask, Pixels, Pixels,
             [&](Byte* P, const Byte* M, const Byte*) KERNEL_STEP {
               MaskedColorVector<0>(P, M, Colors[0], Powers, Copies);
               MaskedColorVector<1>(P, M, Colors[1], Powers, Copies);
               MaskedColorVector<2>(P, M, Colors[2], Powers, Copies);
             });
}

#endif

} // namespace Channels::Kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>

namespace Channels::Kernels {

// Each kernel's forms, one entry per instruction set in the order of Highway's own dispatch
// tables (whose first entry, which would choose on first use, stays empty: the choice is made
// once, below).
#define TAVREL_KERNEL_TARGETS(Name)                                                                \
  static decltype(&HWY_STATIC_DISPATCH(Name)) const Name##Targets[HWY_MAX_DYNAMIC_TARGETS + 2] = { \
      nullptr, HWY_CHOOSE_TARGET_LIST(Name), HWY_CHOOSE_FALLBACK(Name)}

TAVREL_KERNEL_TARGETS(TargetName);
TAVREL_KERNEL_TARGETS(LuminosityBytesVector);
TAVREL_KERNEL_TARGETS(WhiteAlphaChannelRowVector);
TAVREL_KERNEL_TARGETS(ColorChannelRowVector);
TAVREL_KERNEL_TARGETS(AlphaColorChannelRowVector);
TAVREL_KERNEL_TARGETS(ColorAlphaChannelRowVector);
TAVREL_KERNEL_TARGETS(ColorPixelsRowVector);
TAVREL_KERNEL_TARGETS(AlphaColorPixelsRowVector);

namespace {

bool ScalarRequestedByEnvironment() {
  const char* Value = std::getenv("TAVREL_SCALAR_KERNELS");
  return Value != nullptr && *Value != '\0' && std::strcmp(Value, "0") != 0;
}

std::atomic<bool> GScalarForced{ScalarRequestedByEnvironment()};

// Highway's library tells which instruction sets this machine runs. It is loaded when the first
// kernel runs, not when the program starts: loading it calibrates its benchmark timer, a few
// milliseconds that programs which never composite need not pay. Without it the scalar
// reference runs, which gives the same bytes.
struct THighwayLibrary {
  std::int64_t (*SupportedTargets)() = nullptr;
  void (*SetSupportedTargetsForTest)(std::int64_t) = nullptr;

  THighwayLibrary() {
    void* Library = dlopen("libhwy.so.1", RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) return;
    SupportedTargets =
        reinterpret_cast<std::int64_t (*)()>(dlsym(Library, "_ZN3hwy16SupportedTargetsEv"));
    SetSupportedTargetsForTest = reinterpret_cast<void (*)(std::int64_t)>(
        dlsym(Library, "_ZN3hwy26SetSupportedTargetsForTestEl"));
    if (SupportedTargets == nullptr || SetSupportedTargetsForTest == nullptr)
      SupportedTargets = nullptr;
  }
  bool Loaded() const { return SupportedTargets != nullptr; }
};

const THighwayLibrary& Highway() {
  static const THighwayLibrary Library;
  return Library;
}

constexpr int Unchosen = -1, NoVectors = -2;
std::atomic<int> GTargetIndex{Unchosen};

// The index into the tables above of the widest instruction set this machine runs.
int ChooseTargetIndex() {
  if (!Highway().Loaded()) return NoVectors;
  hwy::ChosenTarget Chosen;
  Chosen.Update(Highway().SupportedTargets());
  return static_cast<int>(Chosen.GetIndex());
}

int TargetIndex() {
  int Index = GTargetIndex.load(std::memory_order_acquire);
  if (Index == Unchosen) {
    Index = ChooseTargetIndex();
    GTargetIndex.store(Index, std::memory_order_release);
  }
  return Index;
}

bool Forced() {
  return GScalarForced.load(std::memory_order_relaxed) || TargetIndex() == NoVectors;
}

} // namespace

void SetScalarKernelsForced(bool Value) {
  GScalarForced.store(Value, std::memory_order_relaxed);
}

bool ScalarKernelsForced() {
  return Forced();
}

std::vector<std::int64_t> AvailableKernelTargets() {
  std::vector<std::int64_t> Targets;
  if (!Highway().Loaded()) return Targets;
  for (std::int64_t Left = Highway().SupportedTargets() & HWY_TARGETS; Left != 0; Left &= Left - 1)
    Targets.push_back(Left & ~(Left - 1));
  return Targets;
}

void UseKernelTarget(std::int64_t Target) {
  if (!Highway().Loaded()) return;
  Highway().SetSupportedTargetsForTest(Target);
  GTargetIndex.store(Unchosen, std::memory_order_release);
}

#define TAVREL_DISPATCH(Name) (*Name##Targets[TargetIndex()])

const char* KernelTargetName() {
  return Forced() ? "scalar" : TAVREL_DISPATCH(TargetName)();
}

void LuminosityBytes(Byte Amount, std::int32_t Count, Byte* Bytes) {
  if (Forced())
    Scalar::LuminosityBytes(Amount, Count, Bytes);
  else
    TAVREL_DISPATCH(LuminosityBytesVector)(Amount, Count, Bytes);
}

void WhiteAlphaChannelRow(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  if (Forced())
    Scalar::WhiteAlphaChannelRow(Count, Mask, Pixels);
  else
    TAVREL_DISPATCH(WhiteAlphaChannelRowVector)(Count, Mask, Pixels);
}

void ColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                     Byte* Pixels) {
  if (Forced())
    Scalar::ColorChannelRow(Power, Count, Palette, Glyph, Pixels);
  else
    TAVREL_DISPATCH(ColorChannelRowVector)(Power, Count, Palette, Glyph, Pixels);
}

void AlphaColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels) {
  if (Forced())
    Scalar::AlphaColorChannelRow(Power, Count, Palette, Glyph, Mask, Pixels);
  else
    TAVREL_DISPATCH(AlphaColorChannelRowVector)(Power, Count, Palette, Glyph, Mask, Pixels);
}

void ColorAlphaChannelRow(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                          Byte* Pixels) {
  if (Forced())
    Scalar::ColorAlphaChannelRow(Power, Count, Color, Mask, Pixels);
  else
    TAVREL_DISPATCH(ColorAlphaChannelRowVector)(Power, Count, Color, Mask, Pixels);
}

void ColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, Byte* Pixels) {
  if (Forced())
    Scalar::ColorPixelsRow(Power, Count, Colors, Pixels);
  else
    TAVREL_DISPATCH(ColorPixelsRowVector)(Power, Count, Colors, Pixels);
}

void AlphaColorPixelsRow(Byte Power, std::int32_t Count, const Byte* Colors, const Byte* Mask,
                         Byte* Pixels) {
  if (Forced())
    Scalar::AlphaColorPixelsRow(Power, Count, Colors, Mask, Pixels);
  else
    TAVREL_DISPATCH(AlphaColorPixelsRowVector)(Power, Count, Colors, Mask, Pixels);
}

} // namespace Channels::Kernels

#endif // HWY_ONCE
