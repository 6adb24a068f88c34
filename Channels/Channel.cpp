#include "Channels/Channel.h"

#include "Platform/Core/Memory.h"

#include <cstring>

namespace Channels {

TChannel::~TChannel() {
  // The base cannot reach Activate/Deactivate any more once this part is gone, so the release
  // (and its change report) happens here.
  SetActive(false);
}

void TChannel::Changed() {
  if (FOnChange) FOnChange(this);
}

void TChannel::ReleaseStorage() {
  Platform::FreeMem(FBits);
  Platform::FreeMem(FPalette);
  FBits = nullptr;
  FPalette = nullptr;
}

void TChannel::Activate() {
  FBits = static_cast<Byte*>(Platform::AllocMem(AllocationSize()));
  try {
    FPalette = static_cast<Byte*>(Platform::AllocMem(PaletteBytes));
  } catch (...) {
    ReleaseStorage();
    throw;
  }
}

void TChannel::Deactivate() {
  ReleaseStorage();
  Changed();
}

void TChannel::Assign(const Platform::TPersistent* Source) {
  // Copying a channel onto itself would first release the very storage it copies from.
  if (Source == this) return;
  SetActive(false);
  const auto* From = dynamic_cast<const TChannel*>(Source);
  if (From == nullptr || !From->Active()) return;
  SetSize(From->Size());
  SetActive(true);
  std::memcpy(FPalette, From->FPalette, PaletteBytes);
  std::memcpy(FBits, From->FBits, static_cast<std::size_t>(DataSize()));
  Changed();
}

} // namespace Channels
