#pragma once
// TProChannel: the buffer model shared by every channel. A channel is inactive (no storage, its
// size kept and freely changeable) or active (a pixel block of DataSize bytes in the bottom-up,
// 4-byte-padded row layout). Every transition goes through SetActive, which calls the subclass's
// Activate or Deactivate before the state changes.

#include "Channels/ChannelView.h"
#include "Platform/Core/Persistent.h"

namespace Channels {

using Platform::TPoint;
using Platform::TRect;

class TProChannel : public Platform::TPersistent {
public:
  explicit TProChannel(Byte PixelSize) : FPixelSize(PixelSize) {}
  TProChannel(const TProChannel&) = delete;
  TProChannel& operator=(const TProChannel&) = delete;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const TPoint& Size() const { return FSize; }
  // A new size discards the content: an active channel is recreated, zero-filled.
  void SetSize(const TPoint& Value);
  Byte* Bits() const { return FBits; }
  Byte PixelSize() const { return FPixelSize; }
  Integer Width() const { return FSize.X; }
  Integer Height() const { return FSize.Y; }
  TRect GetExtents() const { return Platform::Bounds(0, 0, FSize.X, FSize.Y); }
  TRect Extents() const { return GetExtents(); }
  Integer DataSize() const;
  // Pixel X of image row Y - 1 (Y is an exclusive bottom edge). No range or state check.
  Byte* Seek(Integer X, Integer Y) const { return View().Seek(X, Y); }
  TChannelView View() const { return {FBits, FSize.X, FSize.Y, FPixelSize}; }

protected:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // DataSize for an allocation: raises EOutOfMemory for a negative size or one beyond 2 GiB.
  std::size_t AllocationSize() const;

  Byte* FBits = nullptr;

private:
  std::int64_t ExactDataSize() const;

  bool FActive = false;
  TPoint FSize;
  Byte FPixelSize;
};

} // namespace Channels
