#include "Channels/ProChannel.h"

#include "Platform/Core/Exceptions.h"

#include <cstdint>

namespace Channels {

void TProChannel::SetActive(bool Value) {
  if (Value == FActive) return;
  if (Value) {
    Activate(); // if it raises, the channel stays inactive
    FActive = true;
    return;
  }
  // Deactivate releases the storage before it reports the change; even if the report raises,
  // the channel must not go on claiming storage it no longer has.
  struct TMarkInactive {
    bool& Active;
    ~TMarkInactive() { Active = false; }
  } MarkInactive{FActive};
  Deactivate();
}

void TProChannel::SetSize(const TPoint& Value) {
  if (Value == FSize) return;
  const bool WasActive = FActive;
  SetActive(false);
  FSize = Value;
  SetActive(WasActive);
}

std::int64_t TProChannel::ExactDataSize() const {
  const std::int64_t Stride = (static_cast<std::int64_t>(FPixelSize) * FSize.X + 3) & ~INT64_C(3);
  return Stride * FSize.Y;
}

// The stored format keeps sizes in signed 32 bits; absurd sizes wrap as they would there.
Integer TProChannel::DataSize() const {
  return static_cast<Integer>(ExactDataSize());
}

std::size_t TProChannel::AllocationSize() const {
  const std::int64_t Size = ExactDataSize();
  if (FSize.X < 0 || FSize.Y < 0 || Size > INT32_MAX)
    throw Platform::EOutOfMemory(Platform::SOutOfMemory);
  return static_cast<std::size_t>(Size);
}

} // namespace Channels
