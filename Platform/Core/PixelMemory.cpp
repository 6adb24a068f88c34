/*
 * Keeps a process-wide sum of charged bytes and refuses a charge that would exceed the budget.
 * Each charge object owns its share of the sum: moving hands the share on, and destruction
 * subtracts it. Holders form a per-thread stack, read only to name the culprit in the error.
 */
#include "Platform/Core/PixelMemory.h"

#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Platform {

namespace {

std::atomic<Int64> InUse{0};
thread_local const TPixelMemoryHolder* Innermost = nullptr;

std::string InUnits(Int64 Bytes) {
  if (Bytes < (1 << 20)) return Format("%.1f KB", static_cast<double>(Bytes) / (1 << 10));
  return Format("%.1f MB", static_cast<double>(Bytes) / (1 << 20));
}

} // namespace

Int64 PixelMemoryInUse() {
  return InUse.load(std::memory_order_relaxed);
}

TPixelMemoryCharge::TPixelMemoryCharge(std::size_t Bytes) : FBytes(Bytes) {
  const auto Amount = static_cast<Int64>(Bytes);
  const Int64 Budget = PixelMemoryBudget();
  // Adds first and tests afterwards, so two threads cannot both claim the same remaining bytes.
  // With 180 MB of 192 MB in use, a 20 MB request exceeds the 12 MB left and is taken back out.
  const Int64 Before = InUse.fetch_add(Amount, std::memory_order_relaxed);
  if (Amount <= Budget - Before) return;
  InUse.fetch_sub(Amount, std::memory_order_relaxed);
  FBytes = 0;
  throw EOutOfPixelMemory(Format(
      "%s needs %s of pixel memory, more than the %s left of the budget of %s",
      Innermost != nullptr ? Innermost->Name().c_str() : "a picture", InUnits(Amount).c_str(),
      InUnits(std::max<Int64>(Budget - Before, 0)).c_str(), InUnits(Budget).c_str()));
}

TPixelMemoryCharge::~TPixelMemoryCharge() {
  InUse.fetch_sub(static_cast<Int64>(FBytes), std::memory_order_relaxed);
}

TPixelMemoryCharge::TPixelMemoryCharge(TPixelMemoryCharge&& Other) noexcept
    : FBytes(std::exchange(Other.FBytes, 0)) {}

TPixelMemoryCharge& TPixelMemoryCharge::operator=(TPixelMemoryCharge&& Other) noexcept {
  // The incoming bytes are already in the sum, so only the old share is subtracted. Without this
  // test, self-assignment would subtract bytes still held.
  if (this != &Other) {
    InUse.fetch_sub(static_cast<Int64>(FBytes), std::memory_order_relaxed);
    FBytes = std::exchange(Other.FBytes, 0);
  }
  return *this;
}

TPixelMemoryHolder::TPixelMemoryHolder(std::string Name)
    : FName(std::move(Name)), FOuter(Innermost) {
  Innermost = this;
}

TPixelMemoryHolder::~TPixelMemoryHolder() {
  // Holders must end in reverse order on the thread that made them, or Innermost could point to a
  // destroyed one.
  Innermost = FOuter;
}

} // namespace Platform
