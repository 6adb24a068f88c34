/*
 * Keeps one process-wide set of decoding limits and checks picture sizes against it.
 * SetDecodeLimits validates before it assigns, so a refused set leaves the old one in force. A
 * scope saves the current set and puts it back at its end, so scopes must end in reverse order of
 * creation.
 */
#include "Platform/Core/DecodeLimits.h"

#include "Platform/Core/Exceptions.h"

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
  Current() = Limits;
}

TDecodeLimitsScope::TDecodeLimitsScope(const TDecodeLimits& Limits) : FSaved(DecodeLimits()) {
  SetDecodeLimits(Limits);
}

TDecodeLimitsScope::~TDecodeLimitsScope() {
  // Assigned directly: the saved set was already in force, and a destructor must not throw.
  Current() = FSaved;
}

std::string DecodeSizeProblem(Int64 Width, Int64 Height) {
  const Int64 Budget = DecodeLimits().MaxPixels;
  // Sides up to 2^31 give at most 2^62, which fits Int64.
  if (Width * Height > Budget)
    return Format("size %lld x %lld is %lld pixels, more than the decoding budget of %lld",
                  static_cast<long long>(Width), static_cast<long long>(Height),
                  static_cast<long long>(Width * Height), static_cast<long long>(Budget));
  return {};
}

} // namespace Platform
