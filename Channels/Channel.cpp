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
  ExpandColors();
  if (FOnChange) FOnChange(this);
}

TChannelView TChannel::ExpandedColors() const {
  if (FColors.empty()) return {};
  return {const_cast<Byte*>(FColors.data()), Width(), Height(), 3};
}

void TChannel::ExpandColors() {
  FColors.clear();
  FColors.shrink_to_fit();
  FColorsCharge = {};
  // While being released the channel is still active but holds no storage.
  if (FMode != cmColorChannel || Bits() == nullptr || !FPalette || Width() <= 0 || Height() <= 0)
    return;
  const TChannelView Indices = View(), Colors{nullptr, Width(), Height(), 3};
  const std::size_t Bytes =
      static_cast<std::size_t>(Colors.Stride()) * static_cast<std::size_t>(Height());
  FColorsCharge = Platform::TPixelMemoryCharge(Bytes);
  FColors.resize(Bytes);
  for (Integer Row = 0; Row < Height(); ++Row) {
    const Byte* Index = Indices.Bits + static_cast<std::ptrdiff_t>(Indices.Stride()) * Row;
    Byte* Out = FColors.data() + static_cast<std::ptrdiff_t>(Colors.Stride()) * Row;
    for (Integer X = 0; X < Width(); ++X, Out += 3)
      std::memcpy(Out, FPalette.get() + 4 * std::size_t{Index[X]}, 3);
  }
}

void TChannel::ReleaseStorage() {
  FBits = nullptr;
  FStorage.reset();
  FPalette.reset();
  FStorageCharge = {};
}

void TChannel::Activate() {
  Platform::TPixelMemoryCharge Charge(AllocationSize() + PaletteBytes);
  Platform::TMemBlock<> Storage = Platform::AllocBlock(AllocationSize());
  FPalette = Platform::AllocBlock(PaletteBytes);
  FStorage = std::move(Storage);
  FStorageCharge = std::move(Charge);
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
