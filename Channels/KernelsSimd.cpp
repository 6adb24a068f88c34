// Vector forms of the row kernels, built once per instruction set by Highway and picked at run
// time. Each gives exactly the bytes of the scalar reference; the exactness test holds them to it
// on every instruction set the machine runs. How they stay exact without branches:
// - Bytes are worked on in pairs inside 16-bit lanes: the even pixel (or byte) in the low half,
//   the odd one in the high half. Splitting and joining a pair is a mask, a shift and an or, so no
//   widening or narrowing shuffles are needed.
// - (X * K) >> 7 with K <= 127 is the high half of X * (K << 9): K << 9 still fits 16 bits and
//   the multiplication by a power of two loses nothing. Lightening is B + that rule on 255 - B.
//   The white-alpha neutral 127 lightens by 0, so it needs no case of its own.
// - MixByte16 is D + floor((S - D) * W / 65536). A signed 16x16 high product gives exactly that
//   floor, but reads W >= 32768 as W - 65536; adding S - D back where the top bit of W is set
//   makes it exact for every W in 0..65535. MixByte8 is the same with W = K * 256.
// - Full coverage copies through a select, and palette entries come from gathers: no per-pixel
//   branch anywhere.
// - The last, partial block of a run goes through local copies, so nothing outside the run is
//   read or written.

// The kernels keep vectors in small structs, which sizeless vector types cannot be.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV)
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Channels/KernelsSimd.cpp"
#include "Channels/Kernels.h"

#include <algorithm>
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

#else

namespace hn = hwy::HWY_NAMESPACE;

using D8 = hn::ScalableTag<std::uint8_t>;
using D16 = hn::Repartition<std::uint16_t, D8>;
using DS16 = hn::Repartition<std::int16_t, D8>;
using D32 = hn::Repartition<std::uint32_t, D8>;
using DS32 = hn::Repartition<std::int32_t, D8>;
using V8 = hn::Vec<D8>;
using V16 = hn::Vec<D16>;
using VS16 = hn::Vec<DS16>;
using V32 = hn::Vec<D32>;

constexpr std::size_t MaxLanes = HWY_MAX_BYTES;

// ---- Byte pairs in 16-bit lanes

// One byte vector as its even and its odd bytes, each in the low half of a 16-bit lane.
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

HWY_INLINE TWeight Weight(V16 Even, V16 Odd) {
  return {LaneWeight(Even), LaneWeight(Odd)};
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

// Mask * Power for the even and the odd pixels.
HWY_INLINE TWeight MaskWeight(V8 Mask, V16 Power) {
  const TPair M = Split(Mask);
  return Weight(hn::Mul(M.Even, Power), hn::Mul(M.Odd, Power));
}

// ---- Palette lookups

// The blue, green and red palette bytes of a block, each as even and odd pixels.
struct TEntries {
  TPair Channel[3];
};

// Lanes 2k and 2k + 1 of each result take the colour byte of lane k of Low and of High.
HWY_INLINE void SplitEntries(V32 Low, V32 High, V16& Blue, V16& Green, V16& Red) {
  const D16 d;
  const V16 BlueGreen = hn::OddEven(hn::BitCast(d, hn::ShiftLeft<16>(High)), hn::BitCast(d, Low));
  const V16 RedSpare = hn::OddEven(hn::BitCast(d, High), hn::BitCast(d, hn::ShiftRight<16>(Low)));
  const V16 LowByte = hn::Set(d, 0x00FF);
  Blue = hn::And(BlueGreen, LowByte);
  Green = hn::ShiftRight<8>(BlueGreen);
  Red = hn::And(RedSpare, LowByte); // the reserved byte never reaches a result
}

// Gathers the entries of the block's glyph indices. Lane k of the 32-bit view holds the indices
// of pixels 4k .. 4k + 3; gathering each of its bytes gives four entry vectors, of which the
// first and third hold the even pixels and the second and fourth the odd ones.
HWY_INLINE TEntries LookUp(const Byte* Palette, V8 Glyph) {
  const D32 d;
  const V32 Indices = hn::BitCast(d, Glyph);
  const V32 IndexByte = hn::Set(d, 0xFF);
  const auto* Base = reinterpret_cast<const std::uint32_t*>(Palette);
  auto Entries = [&](V32 Shifted) {
    return hn::GatherOffset(d, Base,
                            hn::BitCast(DS32(), hn::ShiftLeft<2>(hn::And(Shifted, IndexByte))));
  };
  const V32 E0 = Entries(Indices), E1 = Entries(hn::ShiftRight<8>(Indices));
  const V32 E2 = Entries(hn::ShiftRight<16>(Indices)), E3 = Entries(hn::ShiftRight<24>(Indices));
  TEntries Out;
  SplitEntries(E0, E2, Out.Channel[0].Even, Out.Channel[1].Even, Out.Channel[2].Even);
  SplitEntries(E1, E3, Out.Channel[0].Odd, Out.Channel[1].Odd, Out.Channel[2].Odd);
  return Out;
}

// ---- Walking a run

// Calls Step(Bytes) for each whole vector of the run, then once for the rest through a local copy.
template <class StepFn> HWY_INLINE void WalkBytes(std::int32_t Count, Byte* Bytes, StepFn Step) {
  const std::size_t N = hn::Lanes(D8());
  std::size_t Left = static_cast<std::size_t>(std::max(Count, 0));
  for (; Left >= N; Left -= N, Bytes += N)
    Step(Bytes);
  if (Left == 0) return;
  alignas(64) Byte Rest[MaxLanes] = {};
  std::memcpy(Rest, Bytes, Left);
  Step(Rest);
  std::memcpy(Bytes, Rest, Left);
}

// Calls Step(Pixels, First, Second) for each block of one vector's worth of pixels, with First
// and Second the block's bytes in two per-pixel inputs (a kernel with one input passes it twice),
// then once more for the rest through local copies.
template <class StepFn>
HWY_INLINE void WalkPixels(std::int32_t Count, const Byte* First, const Byte* Second, Byte* Pixels,
                           StepFn Step) {
  const std::size_t N = hn::Lanes(D8());
  std::size_t Left = static_cast<std::size_t>(std::max(Count, 0));
  for (; Left >= N; Left -= N, First += N, Second += N, Pixels += 3 * N)
    Step(Pixels, First, Second);
  if (Left == 0) return;
  alignas(64) Byte RestPixels[3 * MaxLanes] = {};
  alignas(64) Byte RestFirst[MaxLanes] = {};
  alignas(64) Byte RestSecond[MaxLanes] = {};
  std::memcpy(RestPixels, Pixels, 3 * Left);
  std::memcpy(RestFirst, First, Left);
  std::memcpy(RestSecond, Second, Left);
  Step(RestPixels, RestFirst, RestSecond);
  std::memcpy(Pixels, RestPixels, 3 * Left);
}

// ---- The kernels

void LuminosityBytesVector(Byte Amount, std::int32_t Count, Byte* Bytes) {
  if (Amount == 128) return;
  const D8 d;
  const bool Lightens = Amount > 128;
  const V8 Lighten = Lightens ? hn::Set(d, 0xFF) : hn::Zero(d);
  const TScale K = ScaleBy(hn::Set(d, static_cast<Byte>(Lightens ? Amount - 128 : Amount)));
  WalkBytes(Count, Bytes,
            [&](Byte* P) { hn::StoreU(Luminance(hn::LoadU(d, P), Lighten, K), d, P); });
}

void WhiteAlphaChannelRowVector(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  const D8 d;
  WalkPixels(Count, Mask, Mask, Pixels, [&](Byte* P, const Byte* M, const Byte*) {
    const V8 Masks = hn::LoadU(d, M);
    const auto Lightens = Masks > hn::Set(d, 126);
    const V8 Lighten = hn::VecFromMask(d, Lightens);
    const TScale K =
        ScaleBy(hn::IfThenElse(Lightens, hn::SaturatedSub(Masks, hn::Set(d, 128)), Masks));
    V8 Blue, Green, Red;
    hn::LoadInterleaved3(d, P, Blue, Green, Red);
    hn::StoreInterleaved3(Luminance(Blue, Lighten, K), Luminance(Green, Lighten, K),
                          Luminance(Red, Lighten, K), d, P);
  });
}

void ColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                           Byte* Pixels) {
  const D8 d;
  const V16 W = hn::Set(D16(), static_cast<std::uint16_t>(Power << 8));
  const TWeight Weights = Weight(W, W);
  WalkPixels(Count, Glyph, Glyph, Pixels, [&](Byte* P, const Byte* G, const Byte*) {
    const TEntries E = LookUp(Palette, hn::LoadU(d, G));
    V8 Blue, Green, Red;
    hn::LoadInterleaved3(d, P, Blue, Green, Red);
    hn::StoreInterleaved3(Mix(E.Channel[0], Blue, Weights), Mix(E.Channel[1], Green, Weights),
                          Mix(E.Channel[2], Red, Weights), d, P);
  });
}

void AlphaColorChannelRowVector(Byte Power, std::int32_t Count, const Byte* Palette,
                                const Byte* Glyph, const Byte* Mask, Byte* Pixels) {
  const D8 d;
  const V16 Powers = hn::Set(D16(), Power);
  const V8 PowerBytes = hn::Set(d, Power), Full = hn::Set(d, 255);
  WalkPixels(Count, Glyph, Mask, Pixels, [&](Byte* P, const Byte* G, const Byte* M) {
    const V8 Masks = hn::LoadU(d, M);
    const TWeight Weights = MaskWeight(Masks, Powers);
    // Mask and power are both 255 exactly where their bitwise and is.
    const auto Copies = hn::And(Masks, PowerBytes) == Full;
    const TEntries E = LookUp(Palette, hn::LoadU(d, G));
    V8 Channel[3];
    hn::LoadInterleaved3(d, P, Channel[0], Channel[1], Channel[2]);
    for (int C = 0; C < 3; ++C) {
      const TPair& S = E.Channel[C];
      Channel[C] = hn::IfThenElse(Copies, Join(S.Even, S.Odd), Mix(S, Channel[C], Weights));
    }
    hn::StoreInterleaved3(Channel[0], Channel[1], Channel[2], d, P);
  });
}

void ColorAlphaChannelRowVector(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                                Byte* Pixels) {
  const D8 d;
  const D16 dw;
  const V16 Powers = hn::Set(dw, Power);
  const V8 Full = hn::Set(d, 255);
  const V8 Source[3] = {hn::Set(d, Color[0]), hn::Set(d, Color[1]), hn::Set(d, Color[2])};
  const TPair SourcePairs[3] = {{hn::Set(dw, Color[0]), hn::Set(dw, Color[0])},
                                {hn::Set(dw, Color[1]), hn::Set(dw, Color[1])},
                                {hn::Set(dw, Color[2]), hn::Set(dw, Color[2])}};
  WalkPixels(Count, Mask, Mask, Pixels, [&](Byte* P, const Byte* M, const Byte*) {
    const V8 Masks = hn::LoadU(d, M);
    const TWeight Weights = MaskWeight(Masks, Powers);
    const auto Copies = Masks == Full;
    V8 Channel[3];
    hn::LoadInterleaved3(d, P, Channel[0], Channel[1], Channel[2]);
    for (int C = 0; C < 3; ++C)
      Channel[C] = hn::IfThenElse(Copies, Source[C], Mix(SourcePairs[C], Channel[C], Weights));
    hn::StoreInterleaved3(Channel[0], Channel[1], Channel[2], d, P);
  });
}

#endif

} // namespace Channels::Kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include <atomic>
#include <cstdlib>

namespace Channels::Kernels {

HWY_EXPORT(TargetName);
HWY_EXPORT(LuminosityBytesVector);
HWY_EXPORT(WhiteAlphaChannelRowVector);
HWY_EXPORT(ColorChannelRowVector);
HWY_EXPORT(AlphaColorChannelRowVector);
HWY_EXPORT(ColorAlphaChannelRowVector);

namespace {

bool ScalarRequestedByEnvironment() {
  const char* Value = std::getenv("TAVREL_SCALAR_KERNELS");
  return Value != nullptr && *Value != '\0' && std::strcmp(Value, "0") != 0;
}

std::atomic<bool> GScalarForced{ScalarRequestedByEnvironment()};

bool Forced() {
  return GScalarForced.load(std::memory_order_relaxed);
}

} // namespace

void SetScalarKernelsForced(bool Value) {
  GScalarForced.store(Value, std::memory_order_relaxed);
}

bool ScalarKernelsForced() {
  return Forced();
}

std::vector<std::int64_t> AvailableKernelTargets() {
  return hwy::SupportedAndGeneratedTargets();
}

void UseKernelTarget(std::int64_t Target) {
  hwy::SetSupportedTargetsForTest(Target);
}

const char* KernelTargetName() {
  return Forced() ? "scalar" : HWY_DYNAMIC_DISPATCH(TargetName)();
}

void LuminosityBytes(Byte Amount, std::int32_t Count, Byte* Bytes) {
  if (Forced())
    Scalar::LuminosityBytes(Amount, Count, Bytes);
  else
    HWY_DYNAMIC_DISPATCH(LuminosityBytesVector)(Amount, Count, Bytes);
}

void WhiteAlphaChannelRow(std::int32_t Count, const Byte* Mask, Byte* Pixels) {
  if (Forced())
    Scalar::WhiteAlphaChannelRow(Count, Mask, Pixels);
  else
    HWY_DYNAMIC_DISPATCH(WhiteAlphaChannelRowVector)(Count, Mask, Pixels);
}

void ColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                     Byte* Pixels) {
  if (Forced())
    Scalar::ColorChannelRow(Power, Count, Palette, Glyph, Pixels);
  else
    HWY_DYNAMIC_DISPATCH(ColorChannelRowVector)(Power, Count, Palette, Glyph, Pixels);
}

void AlphaColorChannelRow(Byte Power, std::int32_t Count, const Byte* Palette, const Byte* Glyph,
                          const Byte* Mask, Byte* Pixels) {
  if (Forced())
    Scalar::AlphaColorChannelRow(Power, Count, Palette, Glyph, Mask, Pixels);
  else
    HWY_DYNAMIC_DISPATCH(AlphaColorChannelRowVector)(Power, Count, Palette, Glyph, Mask, Pixels);
}

void ColorAlphaChannelRow(Byte Power, std::int32_t Count, const Byte* Color, const Byte* Mask,
                          Byte* Pixels) {
  if (Forced())
    Scalar::ColorAlphaChannelRow(Power, Count, Color, Mask, Pixels);
  else
    HWY_DYNAMIC_DISPATCH(ColorAlphaChannelRowVector)(Power, Count, Color, Mask, Pixels);
}

} // namespace Channels::Kernels

#endif // HWY_ONCE
