#pragma once
// TChannel: an 8-bit channel with a 256-entry palette, used as an alpha mask (cmAlphaChannel:
// bytes are coverage) or as a palette glyph (cmColorChannel: bytes are palette indices). It
// reports every change of its content through OnChange, and reads and writes itself as an 8-bit
// device-independent bitmap stream.

#include "Channels/ProChannel.h"
#include "Platform/Core/Memory.h"
#include "Platform/Core/PixelMemory.h"
#include "Platform/Core/Streams.h"

#include <string>
#include <vector>

namespace Channels {

enum TChannelMode : std::uint8_t { cmColorChannel = 0, cmAlphaChannel = 1 };

constexpr std::size_t PaletteBytes = 1024; // 256 entries of blue, green, red, reserved

class TChannel : public TProChannel {
public:
  explicit TChannel(TChannelMode Mode) : TProChannel(1), FMode(Mode) {}
  ~TChannel() override;

  TChannelMode Mode() const { return FMode; }
  // A glyph's colours laid out per pixel (three bytes blue, green, red, in the channel's row
  // layout), so that compositing mixes them without a palette lookup at every paint. They are
  // made each time the glyph reports a change; pixels or palette entries written directly take
  // effect only through the palette until then. An inactive view for a mask, an inactive or an
  // empty channel, or one written only directly.
  TChannelView ExpandedColors() const;
  Byte* Palette() const { return FPalette.get(); }
  const Platform::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(Platform::TNotifyEvent Handler) { FOnChange = std::move(Handler); }

  // Copies size, palette and pixels of an active TChannel, whatever its mode; any other source
  // (nil included) or an inactive one just empties this channel.
  void Assign(const Platform::TPersistent* Source) override;

  // The channel stream: header (12-byte core form or 40-byte info form, read; 40-byte form
  // written), palette, bottom-up rows; four zero bytes stand for an empty channel.
  void LoadFromStream(Platform::TStream& Stream);
  void SaveToStream(Platform::TStream& Stream) const;
  // A channel file: 14 bytes of file header (skipped on reading; written as a standard bitmap
  // file header, a mask with a grey palette), then the channel stream.
  // Their errors add what a channel file must be and what the file looks like, and LoadFromFile
  // the file's name.
  void LoadFromFileStream(Platform::TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  // Writes beside the target and replaces it only once the whole file is written.
  void SaveToFile(const std::string& FileName) const;
  // A bitmap resource (RT_BITMAP: a channel stream without file header) of the module that holds
  // this unit, by number or by name (Channels/ChannelResources.cpp, in channels_bound).
  void LoadFromResourceID(Integer ResID);
  void LoadFromResourceName(const std::string& ResName);

  // Whether the form writer stores this channel against the inherited value Ancestor: always
  // when there is no ancestor channel and this one is active; otherwise when the two differ.
  bool DataStored(const Platform::TPersistent* Ancestor) const;

protected:
  // The form property "Data": the channel stream, stored where DataStored says so.
  void DefineProperties(Platform::TFiler* Filer) override;
  void Activate() override;
  void Deactivate() override;

private:
  void Changed();
  std::uint32_t StreamSize() const;
  void WriteStream(Platform::TStream& Stream, const Byte* PaletteSource) const;
  void ReleaseStorage();
  void ExpandColors();

  // The pixel block that FBits points into while the channel is active, and the palette.
  Platform::TPixelMemoryCharge FStorageCharge;
  Platform::TMemBlock<> FStorage;
  Platform::TMemBlock<> FPalette;
  Platform::TPixelMemoryCharge FColorsCharge;
  std::vector<Byte> FColors;
  TChannelMode FMode;
  Platform::TNotifyEvent FOnChange;
};

} // namespace Channels
