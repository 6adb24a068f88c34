// Feeds arbitrary bytes to the picture readers (every graphic class, chosen by content as
// TPicture chooses it) and to the channel stream reader, then draws what loaded. Any error must
// be a platform exception; a crash, a hang or an out-of-bounds access is a fault.
#include "Channels/Channel.h"
#include "Channels/RGBCanvas.h"
#include "Channels/RGBChannel.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Pictures/Picture.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace Platform;

TMemoryStream StreamOf(const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream S;
  if (Size != 0) S.WriteBuffer(Data, static_cast<Integer>(Size));
  S.SetPosition(0);
  return S;
}

void LoadPicture(const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream S = StreamOf(Data, Size);
  TPicture Picture;
  try {
    Picture.LoadFromStream(S);
  } catch (const Exception&) {
    return;
  }
  Channels::TRGBChannel Surface;
  Surface.SetSize({24, 24});
  Surface.SetActive(true);
  try {
    Surface.Canvas()->StretchDraw(Bounds(-3, 2, 30, 17), Picture.Graphic());
    Surface.Canvas()->Draw(5, -4, Picture.Graphic());
  } catch (const Exception&) {
  }
}

void LoadChannel(const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream S = StreamOf(Data, Size);
  Channels::TChannel Mask(Channels::cmAlphaChannel);
  try {
    Mask.LoadFromStream(S);
  } catch (const Exception&) {
    return;
  }
  Channels::TRGBChannel Surface;
  Surface.SetSize({16, 16});
  Surface.SetActive(true);
  Surface.AlphaChannelAlign(Surface.Extents(), Bounds(-2, -2, 20, 20), clNone, &Mask,
                            Channels::aFrame);
  Surface.AlphaChannelAlign(Surface.Extents(), Surface.Extents(), clRed, &Mask, Channels::aTile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  LoadPicture(Data, Size);
  // Channel streams start with their header size; standard bitmap files with 14 more bytes.
  LoadChannel(Data, Size);
  if (Size > 14) LoadChannel(Data + 14, Size - 14);
  return 0;
}
