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
  FBits = nullptr;
  FStorage.reset();
  FPalette.reset();
}

void TChannel::Activate() {
  Platform::TMemBlock<> Storage = Platform::AllocBlock(AllocationSize());
  FPalette = Platform::AllocBlock(PaletteBytes);
  FStorage = std::move(Storage);
  FBits = FStorage.get();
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
  std::memcpy(Palette(), From->Palette(), PaletteBytes);
  std::memcpy(FBits, From->FBits, static_cast<std::size_t>(DataSize()));
  Changed();
}

} // namespace Channels
