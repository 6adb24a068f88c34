#pragma once
// The decoding budget: how many pixels one decoded picture may have, and how many scans a
// progressive JPEG may take. A file of a few bytes can claim a picture of gigabytes, or make a
// decoder work for minutes; every decoder (bitmaps, JPEG, PNG, icons, channel streams) checks
// the claim against this budget before it allocates the picture, and refuses it with a clear
// error. The defaults suit pictures of a screen or a camera; a program that means to open
// larger ones raises them, up to the hard limits that keep every size in 32 bits.

#include "Platform/Core/SysTypes.h"

#include <string>

namespace Platform {

// No picture is larger than this on a side or in all, whatever the budget.
constexpr Integer MaxPictureSide = 32768;
constexpr Int64 MaxPicturePixels = Int64(1) << 28;

constexpr Int64 DefaultMaxDecodePixels = Int64(1) << 24; // 4096 x 4096
constexpr int DefaultMaxProgressiveScans = 32;
constexpr Int64 PixelMemoryPerDecodePixel = 12;
constexpr Int64 DefaultMaxPixelMemory = PixelMemoryPerDecodePixel * DefaultMaxDecodePixels;
constexpr Int64 MaxPixelMemoryLimit = Int64(1) << 40;

struct TDecodeLimits {
  Int64 MaxPixels = DefaultMaxDecodePixels;
  int MaxProgressiveScans = DefaultMaxProgressiveScans;
  // Bytes; 0 derives it from MaxPixels.
  Int64 MaxPixelMemory = 0;
};

const TDecodeLimits& DecodeLimits();
// Raises EInvalidOperation for a pixel budget outside 1..MaxPicturePixels, a scan limit below 1
// or a pixel memory budget outside 0..MaxPixelMemoryLimit.
void SetDecodeLimits(const TDecodeLimits& Limits);
// The pixel memory budget in bytes that the current limits give.
Int64 PixelMemoryBudget();

// Restores the previous limits when it goes out of scope.
class TDecodeLimitsScope {
public:
  explicit TDecodeLimitsScope(const TDecodeLimits& Limits);
  ~TDecodeLimitsScope();
  TDecodeLimitsScope(const TDecodeLimitsScope&) = delete;
  TDecodeLimitsScope& operator=(const TDecodeLimitsScope&) = delete;

private:
  TDecodeLimits FSaved;
};

// Empty when a Width x Height picture (sides from 0 to 2^31) fits the budget; otherwise what is
// wrong with it, for the decoder's error message ("size 5000 x 5000 is 25000000 pixels, more
// than the decoding budget of 16777216").
std::string DecodeSizeProblem(Int64 Width, Int64 Height);

} // namespace Platform
