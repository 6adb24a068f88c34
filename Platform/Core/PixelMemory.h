#pragma once
// The ledger of pixel memory: every pixel block (a bitmap section, a channel's storage) charges
// its bytes while it lives, and a block that would take the sum past the pixel memory budget
// (DecodeLimits.h) is refused with EOutOfPixelMemory before it is allocated. The error names the
// holder: the innermost TPixelMemoryHolder in scope on this thread says whose block it is (a
// control's cache, the form's client area); without one it is "a picture".

#include "Platform/Core/SysTypes.h"

#include <cstddef>
#include <string>

namespace Platform {

// Bytes that the living pixel blocks hold together.
Int64 PixelMemoryInUse();

// The bytes of one pixel block, charged while the charge lives.
class TPixelMemoryCharge {
public:
  TPixelMemoryCharge() = default;
  // Raises EOutOfPixelMemory when Bytes would pass the budget.
  explicit TPixelMemoryCharge(std::size_t Bytes);
  ~TPixelMemoryCharge();
  TPixelMemoryCharge(TPixelMemoryCharge&& Other) noexcept;
  TPixelMemoryCharge& operator=(TPixelMemoryCharge&& Other) noexcept;
  TPixelMemoryCharge(const TPixelMemoryCharge&) = delete;
  TPixelMemoryCharge& operator=(const TPixelMemoryCharge&) = delete;

private:
  std::size_t FBytes = 0;
};

// Names the holder of the pixel blocks allocated on this thread while it is in scope.
class TPixelMemoryHolder {
public:
  explicit TPixelMemoryHolder(std::string Name);
  ~TPixelMemoryHolder();
  TPixelMemoryHolder(const TPixelMemoryHolder&) = delete;
  TPixelMemoryHolder& operator=(const TPixelMemoryHolder&) = delete;
  const std::string& Name() const { return FName; }

private:
  std::string FName;
  const TPixelMemoryHolder* FOuter;
};

} // namespace Platform
