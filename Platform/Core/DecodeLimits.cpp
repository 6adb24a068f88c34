/*
 * Keeps one set of decoding limits for the whole process and answers questions from it. Setting
 * limits validates the whole set before storing it, so a refused set leaves the old one in force.
 * A scope saves the current set, installs its own and puts the saved one back, so scopes must end
 * in reverse order of creation.
 */
#include "Platform/Core/DecodeLimits.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>

namespace Platform {

namespace {

TDecodeLimits& Current() {
  static TDecodeLimits Limits;
  return Limits;
}

} // namespace

const TDecodeLimits& DecodeLimits() {
  return Current();
}

void SetDecodeLimits(const TDecodeLimits& Limits) {
  if (Limits.MaxPixels < 1 || Limits.MaxPixels > MaxPicturePixels)
    throw EInvalidOperation(Format("a decoding budget of %lld pixels is not from 1 to %lld",
                                   static_cast<long long>(Limits.MaxPixels),
                                   static_cast<long long>(MaxPicturePixels)));
  if (Limits.MaxProgressiveScans < 1)
    throw EInvalidOperation(
        Format("a limit of %d progressive scans is not positive", Limits.MaxProgressiveScans));
  if (Limits.MaxPixelMemory < 0 || Limits.MaxPixelMemory > MaxPixelMemoryLimit)
    throw EInvalidOperation(Format("a pixel memory budget of %lld bytes is not from 1 to %lld",
                                   static_cast<long long>(Limits.MaxPixelMemory),
                                   static_cast<long long>(MaxPixelMemoryLimit)));
  Current() = Limits;
}

Int64 PixelMemoryBudget() {
  const TDecodeLimits& L = DecodeLimits();
  if (L.MaxPixelMemory > 0) return L.MaxPixelMemory;
  // The default is a floor: a pixel limit below 2^24 still gives 192 MB, while 2^25 pixels give 12
  // * 2^25 bytes, 384 MB.
  return std::max(DefaultMaxPixelMemory, PixelMemoryPerDecodePixel * L.MaxPixels);
}

// FSaved is copied before the new limits go in. If SetDecodeLimits raises, the destructor does not
// run, and nothing needs restoring.
TDecodeLimitsScope::TDecodeLimitsScope(const TDecodeLimits& Limits) : FSaved(DecodeLimits()) {
  SetDecodeLimits(Limits);
}

TDecodeLimitsScope::~TDecodeLimitsScope() {
  Current() = FSaved;
}

std::string DecodeSizeProblem(Int64 Width, Int64 Height) {
  const Int64 Budget = DecodeLimits().MaxPixels;
  // Sides up to 2^31 give a product of at most 2^62, which fits Int64. A picture of exactly the
  // budget passes.
  if (Width * Height > Budget)
    return Format("size %lld x %lld is %lld pixels, more than the decoding budget of %lld",
                  static_cast<long long>(Width), static_cast<long long>(Height),
                  static_cast<long long>(Width * Height), static_cast<long long>(Budget));
  return {};
}

} // namespace Platform
